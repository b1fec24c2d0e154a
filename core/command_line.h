#pragma once
#include <string>

#include "core/launch_options.h"

namespace vesk {

// The single string handed to the system to start the game: "vesk.exe " and the console
// commands of every option, unquoted.
using GameCommandLine = std::string;

GameCommandLine buildCommandLine(const LaunchOptions& options);

}  // namespace vesk
