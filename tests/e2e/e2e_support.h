#pragma once
// What several end-to-end tests expect, written out by hand rather than read from the code.
#include <gtest/gtest.h>

#include <string>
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

// The launcher ends within `ms` and, until it has, shows no window of its own.
inline void expectEndsWithoutAWindow(Launcher& l, DWORD ms = 10000) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (!l.waitForExit(0)) {
    ASSERT_FALSE(l.findWindow()) << "a window appeared";
    ASSERT_LT(GetTickCount64(), end) << "the launcher did not end";
    Sleep(5);
  }
}

}  // namespace vesk::e2e
