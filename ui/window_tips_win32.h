#pragma once
// Which of the window's controls get a tooltip, and what each one says at this moment.
#include <windows.h>

#include <string>

#include "core/launch_options.h"
#include "ui/control_binding_win32.h"
#include "ui/tooltips_win32.h"

namespace vesk::win32 {

// A tip for every box, button and field; a field's also over its place, since a disabled
// field gets no mouse input of its own.
void addControlTips(ToolTips& tips, const ControlBinding& controls);

// The tip of one of the bound controls, empty for any other window. Launch's shows the command
// line the options make now.
std::wstring controlTipText(const ControlBinding& controls, const LaunchOptions& options,
                            HWND control);

}  // namespace vesk::win32
