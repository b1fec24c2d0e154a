#include "ui/window_layout_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "platform/dpi_win32.h"
#include "platform/handles_win32.h"
#include "ui/control_table.h"
#include "ui/window_place.h"

namespace vesk::win32 {
namespace {

int fieldHeight(HWND combo) {
  RECT r{};
  GetWindowRect(combo, &r);
  return r.bottom - r.top;
}

LRESULT itemHeight(HWND combo) {
  return SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
}

std::size_t firstDropDownRow() {
  const auto table = ui::controlTable();
  std::size_t i = 0;
  while (table[i].kind != ui::ControlKind::Combo) ++i;
  return i;
}

// A field more than a pixel off its row's height gets the nearest the system allows; one
// within a pixel is left as its font made it.
TEST(ControlFitter, ADropDownFieldOffItsRowsHeightGetsTheNearestTheSystemAllows) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  const UniqueWindow parent(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 400, nullptr,
                                            nullptr, GetModuleHandleW(nullptr), nullptr));
  ASSERT_NE(parent.get(), nullptr);
  LOGFONTW lf = messageFont(96);
  const UniqueFont font(CreateFontIndirectW(&lf));
  auto makeDropDown = [&] {
    HWND combo =
        CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 0, 100, 200,
                        parent.get(), nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    return combo;
  };

  // The heights the system gives the field for the item heights around its own.
  HWND probe = makeDropDown();
  ASSERT_NE(probe, nullptr);
  const int own = fieldHeight(probe);
  const LRESULT ownItem = itemHeight(probe);
  std::vector<int> reachable{own};
  for (LRESULT item = ownItem - 8; item <= ownItem + 8; ++item) {
    if (item <= 0) continue;
    SendMessageW(probe, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), item);
    reachable.push_back(fieldHeight(probe));
  }
  DestroyWindow(probe);

  const std::size_t row = firstDropDownRow();
  for (int want = own - 3; want <= own + 4; ++want) {
    int nearest = own;
    if (std::abs(want - own) > 1) {
      for (const int h : reachable)
        if (std::abs(want - h) < std::abs(want - nearest)) nearest = h;
    }
    ui::WindowLayout layout = ui::windowLayout(96);
    layout.places[row].rect.height = want;
    // Two drop-downs of one window: the second starts from what the first learnt.
    ControlFitter fitter(layout, font.get(), false);
    for (const char* which : {"first", "second"}) {
      HWND combo = makeDropDown();
      fitter.fit(combo, row);
      EXPECT_EQ(fieldHeight(combo) == own, nearest == own)
          << "the " << which << " drop-down, asked for " << want << " px, has "
          << fieldHeight(combo) << " px; its font made it " << own << " px";
      EXPECT_EQ(std::abs(want - fieldHeight(combo)), std::abs(want - nearest))
          << "the " << which << " drop-down, asked for " << want << " px, has "
          << fieldHeight(combo) << " px, but " << nearest << " px can be had";
      DestroyWindow(combo);
    }
  }
}

// A field as some system makes one: an item height gives a field height no step foresaw, and a
// step can lead further away. Each new item height gives the next height of `steps` (the last
// one again once they run out); an item height set again gives what it gave before.
class ScriptedField {
 public:
  ScriptedField(int first, std::vector<int> steps) : steps_(std::move(steps)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ScriptedField::proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VeskScriptedField";
    RegisterClassW(&wc);  // once per process; later calls fail harmlessly
    window_ = CreateWindowExW(0, L"VeskScriptedField", L"", WS_POPUP, 0, 0, 100, first, nullptr,
                              nullptr, GetModuleHandleW(nullptr), this);
  }
  ~ScriptedField() { DestroyWindow(window_); }
  ScriptedField(const ScriptedField&) = delete;
  ScriptedField& operator=(const ScriptedField&) = delete;
  HWND hwnd() const { return window_; }

 private:
  static LRESULT CALLBACK proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrW(
          h, GWLP_USERDATA,
          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<ScriptedField*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (self && message == CB_GETITEMHEIGHT) return self->item_;
    if (self && message == CB_SETITEMHEIGHT) {
      self->item_ = lParam;
      auto given = self->given_.find(lParam);
      if (given == self->given_.end()) {
        const std::size_t step = std::min(self->next_++, self->steps_.size() - 1);
        given = self->given_.emplace(lParam, self->steps_[step]).first;
      }
      SetWindowPos(h, nullptr, 0, 0, 100, given->second,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    return DefWindowProcW(h, message, wParam, lParam);
  }

  std::vector<int> steps_;
  std::map<LRESULT, int> given_;
  LRESULT item_ = 17;
  std::size_t next_ = 0;
  HWND window_ = nullptr;
};

// Where the steps lead past the row's height and then further away, the field ends at the
// nearest height it had on the way.
TEST(ControlFitter, ADropDownStepThatLedFurtherAwayIsTakenBack) {
  const std::size_t row = firstDropDownRow();
  ui::WindowLayout layout = ui::windowLayout(96);
  layout.places[row].rect.height = 21;
  ScriptedField field(23, {20, 24});
  ASSERT_NE(field.hwnd(), nullptr);
  ASSERT_EQ(fieldHeight(field.hwnd()), 23);
  ControlFitter fitter(layout, nullptr, false);
  fitter.fit(field.hwnd(), row);
  EXPECT_EQ(fieldHeight(field.hwnd()), 20) << "heights 23, 20, 24 for a row of 21 px";
}

// A window made where it belongs is not moved, but one made there with another size is: the
// client area ends up exact and the frame centred.
TEST(PlaceCentred, AWindowMadeInPlaceWithAnotherSizeGetsItsOwn) {
  constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  const ui::WindowLayout layout = ui::windowLayout(96);
  const HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  const ui::Rect frame = centredFrame(monitor, layout, kStyle, 0);
  struct Row {
    const char* name;
    int widthOff, heightOff;
  };
  const Row rows[] = {
      {"as it belongs", 0, 0},
      {"taller", 0, 30},
      {"shorter", 0, -30},
      {"wider", 30, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const UniqueWindow window(CreateWindowExW(
        0, L"STATIC", L"", kStyle, frame.left, frame.top, frame.width + r.widthOff,
        frame.height + r.heightOff, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    ASSERT_NE(window.get(), nullptr);
    placeCentred(window.get(), layout, kStyle, 0);
    RECT client{}, now{};
    GetClientRect(window.get(), &client);
    GetWindowRect(window.get(), &now);
    EXPECT_EQ(client.right, layout.clientWidth);
    EXPECT_EQ(client.bottom, layout.clientHeight);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(monitor, &mi);
    const auto rect = [](const RECT& x) {
      return ui::Rect{x.left, x.top, x.right - x.left, x.bottom - x.top};
    };
    const ui::Point centred = ui::centredPlace(rect(mi.rcMonitor), rect(mi.rcWork),
                                               now.right - now.left, now.bottom - now.top);
    EXPECT_EQ(now.left, centred.x);
    EXPECT_EQ(now.top, centred.y);
  }
}

}  // namespace
}  // namespace vesk::win32
