#pragma once
// The launcher's operations on the window's events: the startup on load, the interlock rules
// on every change of a box, and the five buttons. The program opens its window with these; a
// window test can too, with recording doubles for the system.
#include "ui/main_window_win32.h"

namespace vesk::win32 {

WindowHooks launcherHooks();

}  // namespace vesk::win32
