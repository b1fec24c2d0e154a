#pragma once
// The untrapped failure path: the failing operation stops, a box tells the user what went
// wrong, and the program ends at once.
#include <exception>

#include "core/version.h"
#include "platform/platform.h"

namespace vesk {

inline constexpr const char* kProgramTitle = VESK_PROGRAM_TITLE;

[[noreturn]] void reportAndExit(Platform& platform, const std::exception& error);

}  // namespace vesk
