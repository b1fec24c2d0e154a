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

// Gives controls their font and, for a drop-down, its field's height, one after another. With
// `move` set, it also puts each in its place.
class ControlFitter {
 public:
  ControlFitter(const ui::WindowLayout& layout, HFONT font, bool move)
      : layout_(layout), font_(font), move_(move) {}
  void fit(HWND control, std::size_t index);  // `index` of its row in ui::controlTable()

 private:
  const ui::WindowLayout& layout_;
  HFONT font_;
  bool move_;
  struct {
    int height = -1;    // the height the last drop-down was fitted to
    LRESULT item = -1;  // the item height that took it there (-1: none set)
    bool kept = false;  // the system kept it at its own height
  } combo_;
};

// The controls, parallel to ui::controlTable(), given the font, moved into the layout's places
// only when `move` is set: controls made in place for this layout are where they belong.
void placeControls(std::span<const HWND> controls, const ui::WindowLayout& layout, HFONT font,
                   bool move);

// Gives the frame this size through `place(width, height)`, then corrects it by what the
// client got, so that the client is exactly the layout's.
void sizeFrame(HWND window, const ui::WindowLayout& layout, int width, int height,
               const std::function<void(int width, int height)>& place);

// The window rectangle that centres the layout's client area on the monitor, with its corner
// kept in the work area (ui::centredPlace): where a new window is made.
ui::Rect centredFrame(HMONITOR monitor, const ui::WindowLayout& layout, DWORD style, DWORD exStyle);

// Centred so on its monitor, with the client area exact; not moved when it is there already.
void placeCentred(HWND window, const ui::WindowLayout& layout, DWORD style, DWORD exStyle);

// The program's icon in the picture and in the title bar, at the sizes of the layout's DPI.
class WindowIcons {
 public:
  void show(HWND window, HWND picture, HINSTANCE instance, const ui::WindowLayout& layout);

 private:
  UniqueIcon big_, small_, picture_;
};

}  // namespace vesk::win32
