#pragma once
#include "core/launch_options.h"
#include "platform/platform.h"

namespace vesk {

// Stores the options, starts the game with their command line, and ends the program. Any
// failure is reported and also ends the program; it never returns.
[[noreturn]] void launchGame(const LaunchOptions& options, Platform& platform);

}  // namespace vesk
