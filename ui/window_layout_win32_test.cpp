#include "ui/window_layout_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/dpi_win32.h"
#include "platform/handles_win32.h"
#include "ui/control_table.h"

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

}  // namespace
}  // namespace vesk::win32
