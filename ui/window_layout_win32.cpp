#include "ui/window_layout_win32.h"

#include <cstdlib>

#include "platform/dpi_win32.h"
#include "resources/resource.h"
#include "ui/window_place.h"

namespace vesk::win32 {
namespace {

// Whether the field's height moved at all: a system with a least height of its own keeps it.
bool fitComboHeight(HWND combo, int height) {
  // The field's height follows from its font and can only be set through the item height of
  // the field, which systems count with or without its padding: measure, correct, repeat.
  // A system with a least height of its own (Wine: 19 px items for its 8 pt Tahoma) moves
  // the field no closer; trying again would only cost the work of resizing it.
  RECT r{};
  GetWindowRect(combo, &r);
  const int first = r.bottom - r.top;
  int missedBy = -1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    GetWindowRect(combo, &r);
    const int difference = height - (r.bottom - r.top);
    if (difference == 0 || (missedBy >= 0 && std::abs(difference) >= missedBy)) break;
    missedBy = std::abs(difference);
    const LRESULT item = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    if (item == CB_ERR || item + difference <= 0) break;
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), item + difference);
  }
  GetWindowRect(combo, &r);
  return r.bottom - r.top != first || first == height;
}

// The drop-downs share a font and, row by row, a height. Where the system kept the first of a
// height at a height of its own, not moving it at all, it keeps the others so too: trying them
// would cost a resize each (milliseconds under Wine) and change nothing.
class ComboFitter {
 public:
  void fit(HWND combo, int height) {
    if (height == keptHeight_) return;
    if (!fitComboHeight(combo, height)) keptHeight_ = height;
  }

 private:
  int keptHeight_ = -1;
};

UniqueIcon loadProgramIcon(HINSTANCE instance, int size) {
  // A missing icon (a test program has none) leaves the picture empty rather than failing.
  return UniqueIcon(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(VESK_IDI_PROGRAM),
                                                  IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

}  // namespace

void placeControls(std::span<const HWND> controls, const ui::WindowLayout& layout, HFONT font,
                   bool move) {
  const auto table = ui::controlTable();
  ComboFitter combos;
  for (std::size_t i = 0; i < table.size(); ++i) {
    HWND h = controls[i];
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const ui::ControlPlace& place = layout.places[i];
    if (move)
      SetWindowPos(h, nullptr, place.rect.left, place.rect.top, place.rect.width,
                   place.windowHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (table[i].kind == ui::ControlKind::Combo) combos.fit(h, place.rect.height);
  }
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

void placeCentred(HWND window, const ui::WindowLayout& layout, DWORD style, DWORD exStyle) {
  const RECT frame = windowRectForClient(layout.clientWidth, layout.clientHeight, style, exStyle,
                                         static_cast<UINT>(layout.dpi));
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &mi);
  auto rect = [](const RECT& r) {
    return ui::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  sizeFrame(window, layout, frame.right - frame.left, frame.bottom - frame.top, [&](int w, int h) {
    const ui::Point at = ui::centredPlace(rect(mi.rcMonitor), rect(mi.rcWork), w, h);
    SetWindowPos(window, nullptr, at.x, at.y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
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
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
  big_ = std::move(big);
  small_ = std::move(small);
}

}  // namespace vesk::win32
