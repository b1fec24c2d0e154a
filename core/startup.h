#pragma once
#include "core/launch_options.h"
#include "platform/platform.h"

namespace vesk {

// Runs while the window loads, before it is shown: ends the program (with a warning) when the
// game is not in the working directory, then brings back the stored options.
void runStartup(LaunchOptions& options, Platform& platform);

}  // namespace vesk
