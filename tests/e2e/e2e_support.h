#pragma once
// What several end-to-end tests expect, written out by hand rather than read from the code.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/support/expected_window.h"
#include "tests/support/known_names.h"
#include "tests/support/settings_files.h"

namespace vesk::e2e {

using vesk::testing::kSettingsFile;
using vesk::testing::settingsWith;

// Every option control as a fresh window shows it: boxes unchecked and enabled, fields
// disabled with their default text.
inline void expectDefaults(const Launcher& l) {
  using testing::K;
  for (const testing::Expected& e : testing::kExpected) {
    if (e.kind != K::Check && e.kind != K::Combo && e.kind != K::Text) continue;
    SCOPED_TRACE(e.name);
    EXPECT_EQ(l.text(e.name), e.text);
    EXPECT_EQ(l.enabled(e.name), e.kind == K::Check);
    if (e.kind == K::Check) {
      EXPECT_FALSE(l.checked(e.name));
    }
  }
}

// The launcher ends within `ms` and, until it has, shows no window of its own. Its exit code,
// or nothing when it did not end so.
inline std::optional<DWORD> expectEndsWithoutAWindow(Launcher& l, DWORD ms = 10000) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    if (const auto code = l.waitForExit(0)) return code;
    if (l.findWindow()) {
      ADD_FAILURE() << "a window appeared";
      return std::nullopt;
    }
    if (GetTickCount64() >= end) {
      ADD_FAILURE() << "the launcher did not end";
      return std::nullopt;
    }
    Sleep(5);
  }
}

// A display starts with the mouse in its middle, over the centred window, where it would bring
// up tips of its own: the tests put it in the corner first.
inline void mouseOutOfTheWay() { SetCursorPos(0, 0); }

// The tip that the mouse resting on a control brings up; then the mouse goes back to the
// corner unless it is to `stay`.
inline std::optional<std::string> hover(Launcher& l, std::string_view name, bool stay = false) {
  RECT r{};
  GetWindowRect(l.control(name), &r);
  SetCursorPos(r.left + 4, r.top + 4);
  Sleep(20);
  SetCursorPos(r.left + 5, r.top + 5);  // a move within it, as a resting hand makes
  std::optional<std::string> tip;
  for (int i = 0; i < 300 && !tip; ++i) {
    Sleep(10);
    tip = l.tooltipShown();
  }
  if (!stay) mouseOutOfTheWay();
  return tip;
}

}  // namespace vesk::e2e
