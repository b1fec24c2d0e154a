#pragma once
// The untrapped failure path: the failing operation stops, a box tells the user what went
// wrong, and the program ends at once.
#include <exception>

#include "core/version.h"
#include "platform/platform.h"

namespace vesk {

inline constexpr const char* kProgramTitle = VESK_PROGRAM_TITLE;

// What the program's end tells whatever started it (a script, a shortcut manager): the game
// was started or the player closed the window; or the launcher told the player of a failure.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;

[[noreturn]] void reportAndExit(Platform& platform, const std::exception& error);

}  // namespace vesk
