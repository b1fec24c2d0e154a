/*
 * Checks the portable half of the shortcut feature, with no window, shell or file involved.
 * Options are set by control name on a LaunchOptions, then go either through buildCommandLine into
 * shortcutArguments or straight into shortcutFileName. The results are compared with literal text,
 * so a changed default option or list entry can fail these tests too.
 */
#include "ui/modder_aids.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vesk {
namespace {

TEST(ModderAids, ShortcutArgumentsAreTheCommandsWithoutTheProgram) {
  LaunchOptions o;
  EXPECT_EQ(shortcutArguments(buildCommandLine(o)), "+seta g_tips 1 +seta com_showFPS 0 ");
  o.setChecked("Check18", true);
  o.setText("Text1", "my \"mod\"");  // verbatim, as Launch passes it
  EXPECT_EQ(shortcutArguments(buildCommandLine(o)),
            "+seta g_tips 1 +set fs_game my \"mod\" +seta com_showFPS 0 ");
  // The prefix must match "vesk.exe " exactly, space included; any other start throws instead of
  // yielding arguments with a program name in them.
  EXPECT_THROW(shortcutArguments("other.exe +map x "), std::invalid_argument);
}

TEST(ModderAids, EveryOptionAtItsDefaultTextFitsAShortcut) {
  // Far more than anyone ticks: every box checked, every choice on its longest entry, the
  // fields at their default texts.
  LaunchOptions o;
  for (const EntryInfo& e : allEntries()) {
    if (e.kind == EntryKind::Check) o.setChecked(e.name, true);
    if (e.kind == EntryKind::Combo) {
      // Length is counted in bytes, and the first of equally long entries wins.
      std::string_view longest;
      for (std::string_view item : e.list)
        if (item.size() > longest.size()) longest = item;
      o.setText(e.name, std::string(longest));
    }
  }
  const std::string arguments = shortcutArguments(buildCommandLine(o));
  // Stricter than saveShortcut, which accepts 1023 itself. Bytes are counted here and UTF-16 units
  // there; UTF-8 never takes fewer bytes than UTF-16 takes units, so passing here means fitting
  // there.
  EXPECT_LT(arguments.size(), kShortcutArgumentsMax) << arguments;
}

// The name says what the setup starts, from what Launch would send, and holds nothing a file
// name cannot.
TEST(ModderAids, ShortcutFileNameSaysWhatTheSetupStarts) {
  struct Row {
    const char* name;
    std::vector<std::pair<const char*, std::string>> set;  // a box checked ("1"), or a text
    std::string expected;
  };
  const std::string e = "\xC3\xA9";  // é, two bytes
  // 41 characters in 82 bytes: namePart stops at the 41st lead byte, which leaves 40 characters,
  // the 80 bytes expected below. A cut by bytes would give 20.
  std::string fortyOneE;
  for (int i = 0; i < 41; ++i) fortyOneE += e;
  // A row that checks a box without giving its text relies on the default one: "Amber Gate" is
  // Combo1's.
  const std::vector<Row> rows = {
      {"nothing set", {}, "Vesk.lnk"},
      {"texts whose boxes are off", {{"Text1", "mine"}, {"Text2", "game/x"}}, "Vesk.lnk"},
      {"the shipped mod and user map",
       {{"Check18", "1"}, {"Check11", "1"}},
       "Vesk - boltcutter - mptollhouse.lnk"},
      {"a level", {{"Check3", "1"}, {"Combo1", "Tidewater"}}, "Vesk - Tidewater.lnk"},
      {"a level text that sends nothing", {{"Check3", "1"}, {"Combo1", "Tide"}}, "Vesk.lnk"},
      {"mod, map and level, in that order",
       {{"Check3", "1"}, {"Check11", "1"}, {"Check18", "1"}, {"Text1", "m"}},
       "Vesk - m - mptollhouse - Amber Gate.lnk"},
      {"every character a file name cannot hold",
       {{"Check18", "1"}, {"Text1", std::string("a<b>c:d\"e/f\\g|h?i*j\x01k\tl")}},
       "Vesk - a_b_c_d_e_f_g_h_i_j_k_l.lnk"},
      {"spaces and dots around a part",
       {{"Check18", "1"}, {"Text1", " . my mod. "}},
       "Vesk - my mod.lnk"},
      {"a part of spaces and dots only", {{"Check18", "1"}, {"Text1", " .. "}}, "Vesk.lnk"},
      {"a map in folders, either slash, one at the end",
       {{"Check11", "1"}, {"Text2", "maps\\sub/arena/"}},
       "Vesk - arena.lnk"},
      {"a long part, cut to 40 characters, never inside one",
       {{"Check18", "1"}, {"Text1", fortyOneE}},
       "Vesk - " + fortyOneE.substr(0, 80) + ".lnk"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Fresh for each row, so no box or text carries over.
    LaunchOptions o;
    for (const auto& [name, value] : row.set) {
      // The name's prefix alone picks the setter; a box's "1" is not read, so a row cannot uncheck
      // one.
      if (std::string_view(name).rfind("Check", 0) == 0)
        o.setChecked(name, true);
      else
        o.setText(name, value);
    }
    EXPECT_EQ(shortcutFileName(o), row.expected);
  }
}

}  // namespace
}  // namespace vesk
