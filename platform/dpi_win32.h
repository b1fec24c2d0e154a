#pragma once
// DPI awareness and DPI-dependent metrics, with fallbacks for systems that lack the newer
// calls (they are looked up at run time, so the program still starts where they are missing).
#include <windows.h>

namespace vesk::win32 {

// Per-monitor v2 awareness, else per-monitor, else system awareness. Does nothing when the
// manifest (or anything else) has already made the process aware.
void enableDpiAwareness();

UINT dpiForWindow(HWND window);
// The system's DPI: what a new window on the primary monitor most likely gets.
UINT systemDpi();

// The system's message font ("the default font") at this DPI.
LOGFONTW messageFont(UINT dpi);
// The same with the system's SystemParametersInfoForDpi, or with null for a system that lacks
// it (Windows 8.1, Windows 10 before 1607).
using SystemParametersForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
LOGFONTW messageFont(UINT dpi, SystemParametersForDpiFn forDpi);

// The window rectangle whose client area is `width` x `height` pixels at this DPI, placed at
// the origin (the frame's edges are negative).
RECT windowRectForClient(int width, int height, DWORD style, DWORD exStyle, UINT dpi);

int systemMetricForDpi(int index, UINT dpi);

}  // namespace vesk::win32
