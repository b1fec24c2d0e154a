#pragma once
// The untrapped failure path: the failing operation stops, a box tells the user what went
// wrong, and the program ends at once.
#include <exception>

#include "platform/platform.h"

namespace vesk {

inline constexpr const char* kProgramTitle = "Vesk Launcher v2.10";

[[noreturn]] void reportAndExit(Platform& platform, const std::exception& error);

}  // namespace vesk
