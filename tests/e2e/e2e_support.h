#pragma once
// What several end-to-end tests expect, written out by hand rather than read from the code.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/support/expected_window.h"

namespace vesk::e2e {

inline constexpr char kSettings[] = "VeskLauncher.cfg";

// The 25 lines of the settings file: the defaults, with the lines given replaced (line
// number, content).
inline std::string settingsFile(const std::vector<std::pair<int, std::string>>& changed = {}) {
  std::vector<std::string> lines = {
      "// Vesk Launcher v2.10 configuration file",
      "// Do not modify!",
      "0", "0", "0", "0", "0",  // lines 3-7: Check2, Check4, Check5, Check13, Check9
      "90",                     // line 8: Text3
      "0", "0", "0", "0", "0",  // lines 9-13: Check8, Check10, Check12, Check14, Check11
      "game/mptollhouse",       // line 14: Text2
      "0", "0", "0", "0", "0", "0", "0",  // lines 15-21: Check21 ... Check18
      "boltcutter",             // line 22: Text1
      "0", "0",                 // lines 23-24: Check23, Check15
      " 0 ",                    // line 25: no refresh rate override
  };
  for (const auto& [line, content] : changed) lines.at(static_cast<std::size_t>(line - 1)) = content;
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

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
