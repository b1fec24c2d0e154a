/*
 * Runs a table of message texts through fillInserts with one fixed insert, "vesk.exe", and
 * compares each result with the exact text expected.
 */
#include "platform/message_inserts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk {
namespace {

TEST(MessageInserts, EveryInsertIsFilledAndEveryEscapeRead) {
  struct Case {
    std::string text;
    std::string filled;
  };
  // In "%12" both digits belong to the insert, so no stray 2 is left behind; in "%1!format" no
  // second mark closes the format, so only "%1" is replaced.
  const std::vector<Case> cases = {
      {"Bad EXE format for %1.", "Bad EXE format for vesk.exe."},
      {"%1 is not a valid Win32 application.", "vesk.exe is not a valid Win32 application."},
      {"Cannot copy %1 to %2.", "Cannot copy vesk.exe to vesk.exe."},
      {"Insert %12 and %99 here.", "Insert vesk.exe and vesk.exe here."},
      {"Sized %1!10s! and %2!d!.", "Sized vesk.exe and vesk.exe."},
      {"An unclosed %1!format", "An unclosed vesk.exe!format"},
      {"100%% done%.", "100% done."},
      {"Line one%nline two%ttab%r", "Line one line two tab"},
      {"A%!%bspace% end", "A!bspace end"},
      {"Cut here%0 and not this", "Cut here"},
      {"Trailing %", "Trailing %"},
      {"No inserts at all.", "No inserts at all."},
      {"", ""},
  };
  // EXPECT_EQ lets later rows run after a mismatch.
  for (const Case& c : cases) EXPECT_EQ(fillInserts(c.text, "vesk.exe"), c.filled) << c.text;
}

}  // namespace
}  // namespace vesk
