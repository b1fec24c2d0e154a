#pragma once
#include <string>
#include <vector>

#include "core/launch_options.h"

namespace vesk {

// The single string handed to the system to start the game: "vesk.exe " and the console
// commands of every option, unquoted.
using GameCommandLine = std::string;

GameCommandLine buildCommandLine(const LaunchOptions& options);

// The same line as its words: "vesk.exe ", then each console command with its arguments and
// the space after it ("+set fs_game my mod "). Joined, they are buildCommandLine's line.
std::vector<std::string> gameCommands(const LaunchOptions& options);

}  // namespace vesk
