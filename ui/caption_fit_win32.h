#pragma once
// The font every control of the window uses: the system's message font for the window's DPI,
// at the height ui::fittingFontHeight chooses from what the captions measure on the window's
// own device context.
#include <windows.h>

namespace vesk::win32 {

// Measured on `window`, before or after its controls are made.
LOGFONTW captionFont(HWND window, UINT dpi);

}  // namespace vesk::win32
