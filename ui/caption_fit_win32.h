#pragma once
// The font every control of the window uses: the system's message font for the window's DPI,
// at the height ui::fittingFontHeight chooses from what the captions measure on the window's
// own device context.
#include <windows.h>

#include <span>

namespace vesk::win32 {

// `controls` are the window's controls, parallel to ui::controlTable(), already made.
LOGFONTW captionFont(HWND window, std::span<const HWND> controls, UINT dpi);

}  // namespace vesk::win32
