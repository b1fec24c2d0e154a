#include "ui/modder_aids.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/added_rows.h"
#include "tests/support/known_names.h"

namespace vesk {
namespace {

// A field whose row gives it a place in the name is named there, as the launcher's own are:
// only while its box is checked, after the mod, the map and the level.
TEST(ModderAids, AFieldAddedWithAPlaceInTheNameIsNamedThere) {
  LaunchOptions o(testing::kWithBoxAndField);
  o.setText("Text99", "2.2");
  EXPECT_EQ(shortcutFileName(o), "Vesk.lnk");
  o.setChecked("Check99", true);
  EXPECT_EQ(shortcutFileName(o), "Vesk - 2.2.lnk");
  o.setChecked("Check18", true);
  o.setChecked("Check3", true);
  EXPECT_EQ(shortcutFileName(o), "Vesk - boltcutter - Amber Gate - 2.2.lnk");
}

TEST(ModderAids, ShortcutArgumentsAreTheCommandsWithoutTheProgram) {
  LaunchOptions o;
  EXPECT_EQ(shortcutArguments(buildCommandLine(o)), testing::kDefaultTail);
  o.setChecked("Check18", true);
  o.setText("Text1", "my \"mod\"");  // verbatim, as Launch passes it
  EXPECT_EQ(shortcutArguments(buildCommandLine(o)),
            "+seta g_tips 1 +set fs_game my \"mod\" +seta com_showFPS 0 ");
  EXPECT_THROW(shortcutArguments("other.exe +map x "), std::invalid_argument);
}

TEST(ModderAids, EveryOptionAtItsDefaultTextFitsAShortcut) {
  // Far more than anyone ticks: every box checked, every choice on its longest entry, the
  // fields at their default texts.
  LaunchOptions o;
  for (const OptionRow& e : optionRows()) {
    if (e.kind == OptionKind::Check) o.setChecked(e.name, true);
    if (e.kind == OptionKind::Combo) {
      std::string_view longest;
      for (std::string_view item : e.list)
        if (item.size() > longest.size()) longest = item;
      o.setText(e.name, std::string(longest));
    }
  }
  const std::string arguments = shortcutArguments(buildCommandLine(o));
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
  std::string fortyOneE;
  for (int i = 0; i < 41; ++i) fortyOneE += e;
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
      {"a long part, cut to 40 characters, never inside one, and marked",
       {{"Check18", "1"}, {"Text1", fortyOneE}},
       "Vesk - " + fortyOneE.substr(0, 80) + "\xE2\x80\xA6.lnk"},
      {"a part of exactly 40 characters, whole",
       {{"Check18", "1"}, {"Text1", fortyOneE.substr(2)}},
       "Vesk - " + fortyOneE.substr(2) + ".lnk"},
      {"spaces and dots where a part is cut go before the mark",
       {{"Check18", "1"}, {"Text1", std::string(38, 'm') + " .x"}},
       "Vesk - " + std::string(38, 'm') + "\xE2\x80\xA6.lnk"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LaunchOptions o;
    for (const auto& [name, value] : row.set) {
      if (std::string_view(name).rfind("Check", 0) == 0)
        o.setChecked(name, true);
      else
        o.setText(name, value);
    }
    EXPECT_EQ(shortcutFileName(o), row.expected);
  }
}

std::string times(int n, const std::string& character) {
  std::string out;
  for (int i = 0; i < n; ++i) out += character;
  return out;
}

// UTF-16 units of a UTF-8 text: two for a character of four bytes, one for any other.
std::size_t utf16Units(const std::string& text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

// Windows counts 255 UTF-16 units to a name, a Linux file system under Wine 255 bytes of UTF-8:
// a name in wide characters fits both, every part it holds cut alike and marked, never inside
// a character. Before, 45 emoji in the mod and the map made no shortcut at all, and 49 kana
// each one whose temporary file Wine cut short ("File not found.").
TEST(ModderAids, ShortcutFileNameFitsEveryFileSystemInWideCharacters) {
  const std::string emoji = "\xF0\x9F\x98\x80", kana = "\xE3\x82\xA2";
  const std::string otherKana = "\xE3\x82\xA4", mark = "\xE2\x80\xA6";
  struct Row {
    const char* name;
    std::string mod, map;
    bool level;  // "The Warden's Hall", the longest level title
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"45 emoji in the mod and the map", times(45, emoji), times(45, emoji), false,
       "Vesk - " + times(29, emoji) + mark + " - " + times(29, emoji) + mark + ".lnk"},
      {"49 kana in the mod and the map", times(49, kana), times(49, otherKana), false,
       "Vesk - " + times(39, kana) + mark + " - " + times(39, otherKana) + mark + ".lnk"},
      {"a short mod keeps its room for the map", "m", times(90, kana), false,
       "Vesk - m - " + times(40, kana) + mark + ".lnk"},
      {"emoji around a level, which is never cut", times(45, emoji), times(45, emoji), true,
       "Vesk - " + times(26, emoji) + mark + " - " + times(26, emoji) + mark +
           " - The Warden's Hall.lnk"},
      {"a cut that would end in spaces ends in the mark",
       times(25, emoji) + "   " + times(20, emoji), times(45, emoji), true,
       "Vesk - " + times(25, emoji) + mark + " - " + times(28, emoji) + mark +
           " - The Warden's Hall.lnk"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LaunchOptions o;
    o.setChecked("Check18", true);
    o.setText("Text1", row.mod);
    o.setChecked("Check11", true);
    o.setText("Text2", row.map);
    if (row.level) {
      o.setChecked("Check3", true);
      o.setText("Combo1", "The Warden's Hall");
    }
    const std::string name = shortcutFileName(o);
    EXPECT_EQ(name, row.expected);
    EXPECT_LE(name.size(), 255u);
    EXPECT_LE(utf16Units(name), 255u);
  }
}

// Windows opens a device, not a file, for these names, with or without an extension, in any
// case, with spaces before the dot; today's Save dialog took them and the shell answered
// "Invalid handle.".
TEST(ModderAids, DeviceNamesAreTold) {
  std::vector<std::pair<std::string, std::optional<std::string>>> rows = {
      {"con.lnk", "con"},
      {"CON", "CON"},
      {"nul.lnk", "nul"},
      {"Aux.txt.lnk", "Aux"},
      {"prn .lnk", "prn"},
      {"con..lnk", "con"},
      {"conin$.lnk", "conin$"},
      {"CONOUT$.lnk", "CONOUT$"},
      {"com\xC2\xB9.lnk", "com\xC2\xB9"},
      {"LPT\xC2\xB3.lnk", "LPT\xC2\xB3"},
      {"Vesk.lnk", std::nullopt},
      {"console.lnk", std::nullopt},
      {"acon.lnk", std::nullopt},
      {"com.lnk", std::nullopt},
      {"com10.lnk", std::nullopt},
      {"lpt1x.lnk", std::nullopt},
      {" con.lnk", std::nullopt},  // a space before it is part of the name
      {"Vesk - con.lnk", std::nullopt},
      {"com\xC2\xB4.lnk", std::nullopt},
      {"", std::nullopt},
  };
  for (const char* port : {"com", "COM", "lpt", "Lpt"})
    for (char digit = '0'; digit <= '9'; ++digit) {
      const std::string device = port + std::string(1, digit);
      rows.emplace_back(device + ".lnk", device);
      rows.emplace_back(device, device);
    }
  for (const auto& [name, device] : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(reservedDeviceName(name), device);
  }
  EXPECT_EQ(reservedNameReason("con"),
            "Windows reserves the name \"con\" for a device. Choose another name.");
}

}  // namespace
}  // namespace vesk
