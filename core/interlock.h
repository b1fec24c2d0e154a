#pragma once
// The rules that keep the options consistent, run after every real change of a box.
#include <string_view>

#include "core/launch_options.h"
#include "platform/platform.h"

namespace vesk {

void applyInterlock(LaunchOptions& options, std::string_view box, Dialogs& dialogs);

}  // namespace vesk
