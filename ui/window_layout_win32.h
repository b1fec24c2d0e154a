#pragma once
// A layout put on the window: the controls' places, their font and the drop-downs' field
// height; the frame sized so that the client area is exact; the window centred on its
// monitor; the program's icon at the layout's DPI.
#include <windows.h>

#include <functional>
#include <span>

#include "platform/handles_win32.h"
#include "ui/window_layout.h"

namespace vesk::win32 {

// `controls` parallel to ui::controlTable(). They move only when `move` is set: controls made
// in place for this layout are where they belong already.
void placeControls(std::span<const HWND> controls, const ui::WindowLayout& layout, HFONT font,
                   bool move);

// Gives the frame this size through `place(width, height)`, then corrects it by what the
// client got, so that the client is exactly the layout's.
void sizeFrame(HWND window, const ui::WindowLayout& layout, int width, int height,
               const std::function<void(int width, int height)>& place);

// Centred on its monitor, with its corner kept in the work area (ui::centredPlace).
void placeCentred(HWND window, const ui::WindowLayout& layout, DWORD style, DWORD exStyle);

// The program's icon in the picture and in the title bar, at the sizes of the layout's DPI.
class WindowIcons {
 public:
  void show(HWND window, HWND picture, HINSTANCE instance, const ui::WindowLayout& layout);

 private:
  UniqueIcon big_, small_, picture_;
};

}  // namespace vesk::win32
