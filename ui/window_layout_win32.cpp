#include "ui/window_layout_win32.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

#include "platform/dpi_win32.h"
#include "resources/resource.h"
#include "ui/window_place.h"

namespace vesk::win32 {
namespace {

int fieldHeight(HWND combo) {
  RECT r{};
  GetWindowRect(combo, &r);
  return r.bottom - r.top;
}

struct ComboFit {
  LRESULT item = -1;  // the item height that gave the field its height; -1: none was set
  bool moved = false;
};

// The field's height follows from its font and can only be set through the item height of the
// field, which systems count with or without its padding, and not always the same way once it
// is set (Wine: 4 px more than the item as the font makes it, 6 px more once set): measure,
// correct, repeat, and keep the nearest it came. `start`, when above 0, is tried first.
ComboFit fitComboHeight(HWND combo, int height, LRESULT start) {
  const int first = fieldHeight(combo);
  int now = first;
  LRESULT bestItem = -1;
  int bestMiss = 0;
  std::array<LRESULT, 4> tried{};
  std::size_t tries = 0;
  while (now != height && tries < tried.size()) {
    // Corrected from what was set last: what the system reports back may count otherwise.
    LRESULT next = start;
    if (tries > 0) {
      next = tried[tries - 1] + (height - now);
    } else if (next <= 0) {
      const LRESULT item = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
      if (item == CB_ERR) break;
      next = item + (height - now);
    }
    const auto triedEnd = tried.begin() + static_cast<std::ptrdiff_t>(tries);
    if (next <= 0 || std::find(tried.begin(), triedEnd, next) != triedEnd) break;
    tried[tries++] = next;
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), next);
    now = fieldHeight(combo);
    const int miss = std::abs(height - now);
    if (bestItem < 0 || miss < bestMiss) {
      bestItem = next;
      bestMiss = miss;
    }
  }
  // A step that led further away is taken back.
  if (bestItem > 0 && std::abs(height - now) > bestMiss) {
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), bestItem);
    now = fieldHeight(combo);
  }
  return {bestItem, now != first};
}

UniqueIcon loadProgramIcon(HINSTANCE instance, int size) {
  // A missing icon (a test program has none) leaves the picture empty rather than failing.
  return UniqueIcon(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(VESK_IDI_PROGRAM),
                                                  IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

// A frame of this size, centred on the monitor with its corner kept in the work area.
ui::Rect centredFrame(HMONITOR monitor, int width, int height) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(monitor, &mi);
  auto rect = [](const RECT& r) {
    return ui::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  const ui::Point at = ui::centredPlace(rect(mi.rcMonitor), rect(mi.rcWork), width, height);
  return {at.x, at.y, width, height};
}

}  // namespace

void ControlFitter::fit(HWND control, std::size_t index) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  const ui::ControlPlace& place = layout_.places[index];
  if (move_)
    SetWindowPos(control, nullptr, place.rect.left, place.rect.top, place.rect.width,
                 place.windowHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  // Every try costs a resize of the field and its list (about 2 ms under Wine), so a field
  // within a pixel of its row's height is left as its font made it, as every place is within
  // a pixel of its twips. The drop-downs share a font and, row by row, a height: what took the
  // first of a height there is tried first on the others, and where the system kept the first
  // at a height of its own, not moving it at all, it keeps the others so too.
  if (ui::controlTable()[index].kind != ui::ControlKind::Combo) return;
  const int height = place.rect.height;
  if (std::abs(fieldHeight(control) - height) <= 1) return;
  LRESULT start = -1;
  if (height == combo_.height) {
    if (combo_.kept) return;
    start = combo_.item;
  }
  const ComboFit fit = fitComboHeight(control, height, start);
  combo_ = {height, fit.item, !fit.moved && fieldHeight(control) != height};
}

void placeControls(std::span<const HWND> controls, const ui::WindowLayout& layout, HFONT font,
                   bool move) {
  ControlFitter fitter(layout, font, move);
  for (std::size_t i = 0; i < controls.size(); ++i) fitter.fit(controls[i], i);
}

void sizeFrame(HWND window, const ui::WindowLayout& layout, int width, int height,
               const std::function<void(int width, int height)>& place) {
  place(width, height);
  // Where the frame is not drawn at the computed metrics, correct by what the client got.
  RECT client{};
  GetClientRect(window, &client);
  if (client.right != layout.clientWidth || client.bottom != layout.clientHeight)
    place(width + layout.clientWidth - client.right, height + layout.clientHeight - client.bottom);
}

ui::Rect centredFrame(HMONITOR monitor, const ui::WindowLayout& layout, DWORD style,
                      DWORD exStyle) {
  const RECT frame = windowRectForClient(layout.clientWidth, layout.clientHeight, style, exStyle,
                                         static_cast<UINT>(layout.dpi));
  return centredFrame(monitor, frame.right - frame.left, frame.bottom - frame.top);
}

void placeCentred(HWND window, const ui::WindowLayout& layout, DWORD style, DWORD exStyle) {
  const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
  const ui::Rect frame = centredFrame(monitor, layout, style, exStyle);
  sizeFrame(window, layout, frame.width, frame.height, [&](int w, int h) {
    const ui::Rect to = centredFrame(monitor, w, h);
    // A window made where it belongs needs no move, and one costs milliseconds under Wine.
    RECT now{};
    GetWindowRect(window, &now);
    if (now.left == to.left && now.top == to.top && now.right - now.left == to.width &&
        now.bottom - now.top == to.height)
      return;
    SetWindowPos(window, nullptr, to.left, to.top, to.width, to.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  });
}

void WindowIcons::show(HWND window, HWND picture, HINSTANCE instance,
                       const ui::WindowLayout& layout) {
  const UINT dpi = static_cast<UINT>(layout.dpi);
  UniqueIcon icon = loadProgramIcon(instance, layout.pictureSize);
  SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
  picture_ = std::move(icon);
  UniqueIcon big = loadProgramIcon(instance, systemMetricForDpi(SM_CXICON, dpi));
  UniqueIcon small = loadProgramIcon(instance, systemMetricForDpi(SM_CXSMICON, dpi));
  // The small one first: given the big one alone, Wine scales a small one from it for the
  // title bar (1.2 ms), only to replace it at once.
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
  big_ = std::move(big);
  small_ = std::move(small);
}

}  // namespace vesk::win32
