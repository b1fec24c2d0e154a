#pragma once
// The font every control of the window uses: the system's message font for the window's DPI,
// at the height ui::fittingFontHeight chooses from what the captions measure on the window's
// own device context.
#include <windows.h>

#include <span>
#include <string>

namespace vesk::win32 {

// `controls` are the window's controls, parallel to ui::controlTable(), already made.
LOGFONTW captionFont(HWND window, std::span<const HWND> controls, UINT dpi);

// How far `text` reaches with the font selected into `dc`: its advance, plus what its last
// glyph draws beyond that (an italic's overhang, a negative C width).
int inkWidth(HDC dc, const std::wstring& text);

}  // namespace vesk::win32
