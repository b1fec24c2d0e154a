#pragma once
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/launch_options.h"

namespace vesk {

// The single string handed to the system to start the game: "vesk.exe " and the console
// commands of every option, unquoted.
using GameCommandLine = std::string;

GameCommandLine buildCommandLine(const LaunchOptions& options);

// The commands one step adds for the options as they are (empty when it adds nothing).
std::string stepFragment(const game::CommandStep& step, const LaunchOptions& options);

}  // namespace vesk
