#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/reset_options.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "platform/text.h"
#include "tests/support/added_rows.h"
#include "tests/support/failing_files.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/links.h"
#include "tests/support/reasons.h"
#include "tests/support/settings_files.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

SystemFiles files;

using testing::exists;
using testing::makeDir;
using testing::makeSymbolicLink;
using testing::readBytes;
using testing::removeSymbolicLink;
using testing::setReadOnly;
using testing::TempGameDir;
using testing::writeBytes;

using testing::defaultSettingsLines;
using testing::joinLines;
using testing::settingsWith;

const std::string kFile = testing::kSettingsFile;
const std::string kTemp = kFile + ".tmp";
// The temporary file of this process's writes.
std::string ownTemp() { return kFile + "." + std::to_string(currentProcessId()) + ".tmp"; }
// The file of a fresh LaunchOptions.
const std::string kDefaultFile = testing::settingsWith();

// Where each stored box lives (1-based line numbers), as the file's layout has it.
std::map<std::string, int> storedBoxes() {
  std::map<std::string, int> out;
  for (const auto& [option, line] : testing::kStoredLines)
    if (option.starts_with("Check")) out.emplace(option, line);
  return out;
}
const std::map<std::string, int> kBoxLines = storedBoxes();
// Every other box is not stored: a new one is covered here without a word, and one that
// comes with a line of its own changes the format and must say so above.
std::vector<std::string> unstoredBoxes() {
  std::vector<std::string> out;
  for (const OptionRow& e : optionRows())
    if (e.kind == OptionKind::Check && !kBoxLines.contains(std::string(e.name)))
      out.emplace_back(e.name);
  return out;
}
const std::vector<std::string> kUnstoredBoxes = unstoredBoxes();

std::vector<std::string> withLines(std::map<int, std::string> changes) {
  std::vector<std::string> lines = defaultSettingsLines();
  for (const auto& [number, text] : changes) lines.at(number - 1) = text;
  return lines;
}

std::set<std::string> checkedBoxes(const LaunchOptions& o) {
  std::set<std::string> out;
  for (const OptionRow& e : o.rows())
    if (e.kind == OptionKind::Check && o.checked(e.name)) out.emplace(e.name);
  return out;
}

TEST(SettingsFile, DefaultsWriteTheDefaultFileByteForByte) {
  TempGameDir dir;
  LaunchOptions o;
  EXPECT_EQ(formatSettings(o), kDefaultFile);
  writeSettings(o, files);
  EXPECT_EQ(readBytes(kFile), kDefaultFile);
  EXPECT_FALSE(exists(kTemp));
}

TEST(SettingsFile, EachStoredBoxHasItsOwnLineAndReadsBackAlone) {
  for (const auto& [box, line] : kBoxLines) {
    LaunchOptions o;
    o.setChecked(box, true);
    EXPECT_EQ(formatSettings(o), joinLines(withLines({{line, "1"}}))) << box;
    LaunchOptions back;
    ASSERT_TRUE(applySettings(formatSettings(o), back)) << box;
    EXPECT_EQ(checkedBoxes(back), std::set<std::string>{box});
  }
}

TEST(SettingsFile, RoundTripOfEveryStoredEntry) {
  TempGameDir dir;
  LaunchOptions o;
  for (const auto& [box, line] : kBoxLines) o.setChecked(box, true);
  o.setText("Text3", "110");
  o.setText("Text2", "game/my map");
  o.setText("Text1", " my mod ");
  o.setChecked("Check22", true);
  o.setText("Text5", "75");
  writeSettings(o, files);

  std::map<int, std::string> expected = {
      {8, "110"}, {14, "game/my map"}, {22, " my mod "}, {25, "75"}};
  for (const auto& [box, line] : kBoxLines) expected[line] = "1";
  EXPECT_EQ(readBytes(kFile), joinLines(withLines(expected)));

  LaunchOptions back;
  readSettings(back, files);
  EXPECT_TRUE(exists(kFile));  // a complete read keeps the file
  std::set<std::string> stored;
  for (const auto& [box, line] : kBoxLines) stored.insert(box);
  EXPECT_EQ(checkedBoxes(back), stored);  // Check22 itself is not stored
  EXPECT_EQ(back.text("Text3"), "110");
  EXPECT_EQ(back.text("Text2"), "game/my map");
  EXPECT_EQ(back.text("Text1"), " my mod ");
  EXPECT_EQ(back.text("Text5"), "75");
}

TEST(SettingsFile, UnstoredBoxesAndChoiceFieldsAreNeverStored) {
  LaunchOptions o;
  for (const std::string& box : kUnstoredBoxes) o.setChecked(box, true);
  o.setText("Combo1", "Mara");
  o.setText("Combo2", "Ultra");
  o.setText("Combo3", "1600x1200");
  o.setText("Combo4", "Trilinear");
  o.setText("Combo5", "16:9");
  // Only Check22 shows at all: it puts the refresh rate on line 25.
  EXPECT_EQ(formatSettings(o), joinLines(withLines({{25, "60"}})));

  // And a file of all ones brings none of them back.
  std::vector<std::string> ones = defaultSettingsLines();
  for (const auto& [box, line] : kBoxLines) ones[line - 1] = "1";
  LaunchOptions back;
  ASSERT_TRUE(applySettings(joinLines(ones), back));
  for (const std::string& box : kUnstoredBoxes) EXPECT_FALSE(back.checked(box)) << box;
  EXPECT_EQ(back.text("Combo1"), "Amber Gate");
  EXPECT_EQ(back.text("Combo2"), "Low");
  EXPECT_EQ(back.text("Combo3"), "320x240");
  EXPECT_EQ(back.text("Combo4"), "Nearest");
  EXPECT_EQ(back.text("Combo5"), "4:3");
}

TEST(SettingsFile, RefreshRateLineFollowsItsBox) {
  LaunchOptions o;
  o.setText("Text5", "75");
  EXPECT_EQ(formatSettings(o), kDefaultFile);  // unchecked: zero in number form
  o.setChecked("Check22", true);
  EXPECT_EQ(formatSettings(o), joinLines(withLines({{25, "75"}})));
  o.setText("Text5", "");
  EXPECT_EQ(formatSettings(o), joinLines(withLines({{25, ""}})));
}

// A text holding a line break would push every later line down a place.
TEST(SettingsFile, TextIsStoredUpToItsFirstLineBreak) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"110\r\nCheck", "110"}, {"110\nx", "110"},    {"110\rx", "110"},
      {"\n110", ""},           {"a b\tc", "a b\tc"},
  };
  for (const auto& [text, stored] : cases) {
    LaunchOptions o;
    o.setText("Text3", text);
    o.setText("Text2", text);
    o.setText("Text1", text);
    o.setChecked("Check22", true);
    o.setText("Text5", text);
    o.setChecked("Check21", true);  // the line right after Text2's
    const std::string bytes = formatSettings(o);
    EXPECT_EQ(
        bytes,
        joinLines(withLines({{8, stored}, {14, stored}, {15, "1"}, {22, stored}, {25, stored}})))
        << text;
    LaunchOptions back;
    ASSERT_TRUE(applySettings(bytes, back)) << text;
    EXPECT_EQ(back.text("Text2"), stored);
    EXPECT_TRUE(back.checked("Check21"));
  }
}

TEST(SettingsFile, NonAsciiTextRoundTrips) {
  TempGameDir dir;
  const std::string text =
      "caf\xC3\xA9 \xC3\x9C"  // "café Ü", in every Western code page
      "ber";
  LaunchOptions o;
  o.setText("Text1", text);
  writeSettings(o, files);
  // Stored in the system's ANSI code page (natively the identity).
  EXPECT_EQ(readBytes(kFile), joinLines(withLines({{22, utf8ToAnsi(text)}})));
  LaunchOptions back;
  readSettings(back, files);
  EXPECT_EQ(back.text("Text1"), text);
}

struct OddFile {
  std::string name;
  std::string bytes;
  bool kept;                                 // false: the read failed and the file is gone
  std::set<std::string> checked;             // boxes checked afterwards
  std::map<std::string, std::string> texts;  // fields that differ from their defaults
};

// The file read at startup: kept byte for byte or deleted, and what the options then hold.
void expectRead(const OddFile& c) {
  SCOPED_TRACE(c.name);
  TempGameDir dir;
  writeBytes(kFile, c.bytes);
  LaunchOptions o;
  readSettings(o, files);
  EXPECT_EQ(exists(kFile), c.kept);
  if (c.kept) {
    EXPECT_EQ(readBytes(kFile), c.bytes);  // a read never rewrites the file
  }
  EXPECT_EQ(checkedBoxes(o), c.checked);
  LaunchOptions defaults;
  for (const OptionRow& e : optionRows()) {
    if (e.kind != OptionKind::Text) continue;
    auto it = c.texts.find(std::string(e.name));
    EXPECT_EQ(o.text(e.name), it != c.texts.end() ? it->second : defaults.text(e.name)) << e.name;
  }
}

// The bytes of `text` (UTF-16) with the mark of its byte order first.
std::string utf16File(std::u16string_view text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  }
  return out;
}

std::u16string utf16(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// How today's editors save the file, and earlier versions wrote it. An ANSI line is the
// system's code page (natively UTF-8 itself); every other text reads as the characters it holds.
TEST(SettingsFile, ReaderTableOfTextEncodings) {
  const std::string cafe = "caf\xC3\xA9";                // café
  const std::string mod = "\xD0\xBC\xD0\xBE\xD0\xB4";    // мод
  const std::string japan = "\xE6\x97\xA5\xE6\x9C\xAC";  // 日本
  const std::string face = "\xF0\x9F\x98\x80";           // an emoji, beyond 16 bits
  const std::string utf8 = settingsWith({{3, "1"}, {14, mod}, {22, "mod " + japan + " " + cafe}});
  // The same file in UTF-16: header and flags in ASCII, the texts as their characters.
  std::vector<std::string> lines16 = withLines({{3, "1"}});
  std::u16string text16;
  for (std::size_t i = 0; i < lines16.size(); ++i) {
    if (i == 13)
      text16 += u"\u043C\u043E\u0434";
    else if (i == 21)
      text16 += u"mod \u65E5\u672C caf\u00E9 \U0001F600";
    else
      text16 += utf16(lines16[i]);
    text16 += u"\r\n";
  }
  const std::map<std::string, std::string> fromUnicode = {
      {"Text2", mod}, {"Text1", "mod " + japan + " " + cafe + " " + face}, {"Text5", " 0 "}};
  std::u16string damaged16 = text16;
  damaged16[damaged16.find(u"mod ")] = 0xD800;  // a lone surrogate
  // The last characters: their pairs start at the highest high surrogate, DBFF.
  std::u16string last16 = text16;
  last16.replace(last16.find(u"mod "), 4, u"\U0010FC00\U0010FFFF ");
  const std::string lastUtf8 = "\xF4\x8F\xB0\x80\xF4\x8F\xBF\xBF ";
  const std::map<std::string, std::string> fromLast = {
      {"Text2", mod}, {"Text1", lastUtf8 + japan + " " + cafe + " " + face}, {"Text5", " 0 "}};
  // Without its last line end, so that an odd last byte is part of line 25.
  const std::u16string unended16 = text16.substr(0, text16.size() - 2);
  const std::string ansiCafe = "caf\xE9";  // café in the Western code pages

  const std::vector<OddFile> cases = {
      {.name = "ANSI",
       .bytes = settingsWith({{3, "1"}, {22, ansiCafe}}),
       .kept = true,
       .checked = {"Check2"},
       .texts = {{"Text1", ansiToUtf8(ansiCafe)}, {"Text5", " 0 "}}},
      {.name = "UTF-8 without a mark",
       .bytes = utf8,
       .kept = true,
       .checked = {"Check2"},
       .texts = {{"Text2", mod}, {"Text1", "mod " + japan + " " + cafe}, {"Text5", " 0 "}}},
      {.name = "UTF-8 with a mark",
       .bytes = "\xEF\xBB\xBF" + utf8,
       .kept = true,
       .checked = {"Check2"},
       .texts = {{"Text2", mod}, {"Text1", "mod " + japan + " " + cafe}, {"Text5", " 0 "}}},
      {.name = "UTF-16 LE with a mark",
       .bytes = utf16File(text16, false),
       .kept = true,
       .checked = {"Check2"},
       .texts = fromUnicode},
      {.name = "UTF-16 BE with a mark",
       .bytes = utf16File(text16, true),
       .kept = true,
       .checked = {"Check2"},
       .texts = fromUnicode},
      {.name = "UTF-16 with a lone surrogate and an odd last byte",
       .bytes = utf16File(damaged16, false) + "x",
       .kept = true,
       .checked = {"Check2"},
       .texts = {{"Text2", mod},
                 {"Text1", "\xEF\xBF\xBDod " + japan + " " + cafe + " " + face},
                 {"Text5", " 0 "}}},
      {.name = "UTF-16 LE with the last characters",
       .bytes = utf16File(last16, false),
       .kept = true,
       .checked = {"Check2"},
       .texts = fromLast},
      {.name = "UTF-16 BE with the last characters",
       .bytes = utf16File(last16, true),
       .kept = true,
       .checked = {"Check2"},
       .texts = fromLast},
      {.name = "UTF-16 with an odd last byte inside the last line",
       .bytes = utf16File(unended16, false) + "x",
       .kept = true,
       .checked = {"Check2"},
       .texts = {{"Text2", mod},
                 {"Text1", "mod " + japan + " " + cafe + " " + face},
                 {"Text5", " 0 \xEF\xBF\xBD"}}},
      {.name = "UTF-16 cut short",
       .bytes = utf16File(text16.substr(0, 100), false),
       .kept = false,
       .checked = {"Check2"},
       .texts = {{"Text2", mod}}},
      {.name = "a UTF-8 line among ANSI lines",
       .bytes = settingsWith({{14, ansiCafe}, {22, mod}}),
       .kept = true,
       .checked = {},
       .texts = {{"Text2", ansiToUtf8(ansiCafe)}, {"Text1", mod}, {"Text5", " 0 "}}},
      // Code-page text whose bytes happen to form UTF-8 ("Ã©" in code page 1252) reads as UTF-8.
      {.name = "code-page bytes that form UTF-8",
       .bytes = settingsWith(22, "\xC3\xA9"),
       .kept = true,
       .checked = {},
       .texts = {{"Text1", "\xC3\xA9"}, {"Text5", " 0 "}}},
  };
  for (const OddFile& c : cases) expectRead(c);
}

// Whatever the player typed, the next start reads back: in the code page where that holds it
// exactly and reads back the same, in UTF-8 otherwise.
TEST(SettingsFile, EveryTypedTextReadsBackAsTyped) {
  const std::vector<std::string> texts = {
      "plain",
      "caf\xC3\xA9 \xC3\x9C"
      "ber",                                       // café Über
      "mod \xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9",  // mod 日本 café
      "\xD0\xBC\xD0\xBE\xD0\xB4",                  // мод
      "\xC3\x83\xC2\xA9",                          // Ã©: code-page bytes C3 A9
      "\xF0\x9F\x98\x80 \xE2\x82\xAC",             // an emoji and the euro sign
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    TempGameDir dir;
    LaunchOptions o;
    o.setText("Text1", text);
    o.setText("Text2", text);
    writeSettings(o, files);
    const std::string bytes = readBytes(kFile);
    // Header and flag lines as ever.
    EXPECT_TRUE(bytes.starts_with(joinLines(
        {defaultSettingsLines()[0], defaultSettingsLines()[1], "0", "0", "0", "0", "0", "90"})));
    LaunchOptions back;
    readSettings(back, files);
    EXPECT_TRUE(exists(kFile));
    EXPECT_EQ(back.text("Text1"), text);
    EXPECT_EQ(back.text("Text2"), text);
  }
}

TEST(SettingsFile, FlagNumberGrammar) {
  struct Case {
    std::string text;
    std::string separator;
    std::optional<bool> one;  // nothing: not a number
  };
  const std::optional<bool> nan;
  const std::vector<Case> cases = {
      {"1", ".", true},
      {" 1 ", ".", true},
      {"+1", ".", true},
      {"01", ".", true},
      {"1.0", ".", true},
      {"1.", ".", true},
      {"0.1e1", ".", true},
      {"10E-1", ".", true},
      {".1e+1", ".", true},
      {"1e0", ".", true},
      {"1,0", ",", true},
      {"000.00100e3", ".", true},
      {"0", ".", false},
      {"2", ".", false},
      {"-1", ".", false},
      {"-0", ".", false},
      {"1.5", ".", false},
      {"11", ".", false},
      {"10", ".", false},
      {"0.1", ".", false},
      {"1e400", ".", false},
      {"1e-99999999999999999999999", ".", false},
      {"1.0000000000000000001", ".", false},
      {"", ".", nan},
      {"   ", ".", nan},
      {"yes", ".", nan},
      {"1,0", ".", nan},
      {"1.0", ",", nan},
      {"1a", ".", nan},
      {"1 1", ".", nan},
      {".", ".", nan},
      {"e1", ".", nan},
      {"1e", ".", nan},
      {"1e+", ".", nan},
      {"1e ", ".", nan},  // an exponent needs its digits before the trailing spaces too
      {"1e+ ", ".", nan},
      {"1E- ", ".", nan},
      {"--1", ".", nan},
      {"+-1", ".", nan},
      {"1..0", ".", nan},
      {"1.0.0", ".", nan},
      {"\t1", ".", nan},
      {"1\n", ".", nan},
      {"0x1", ".", nan},
      {"1e1.0", ".", nan},
      {"- 1", ".", nan},
  };
  for (const Case& c : cases)
    EXPECT_EQ(flagEqualsOne(c.text, c.separator), c.one)
        << '"' << c.text << "\" with separator '" << c.separator << "'";
}

TEST(SettingsFile, ReaderTableOfOddFiles) {
  const std::string one = "1" + decimalSeparator() + "0";
  std::vector<std::string> lfOnly = withLines({{3, "1"}});
  std::vector<std::string> longer = withLines({{3, "1"}});
  longer.push_back("extra");
  longer.push_back("not a number");
  std::vector<std::string> shorter = withLines({{3, "1"}, {22, "mymod"}, {24, "1"}});
  shorter.pop_back();

  std::string mixed;
  bool lone = false;
  for (const std::string& line : withLines({{3, "1"}})) {
    mixed += line + (lone ? "\r" : "\r\n");
    lone = !lone;
  }
  const std::string lastLineOpen = joinLines(withLines({{25, "75"}}));
  const std::map<std::string, std::string> zero = {{"Text5", " 0 "}};  // line 25 as written

  const std::vector<OddFile> cases = {
      {.name = "line 25 zero in number form",
       .bytes = kDefaultFile,
       .kept = true,
       .checked = {},
       .texts = zero},
      {.name = "flag with spaces",
       .bytes = joinLines(withLines({{3, " 1 "}})),
       .kept = true,
       .checked = {"Check2"},
       .texts = zero},
      {.name = "flag 2",
       .bytes = joinLines(withLines({{3, "2"}})),
       .kept = true,
       .checked = {},
       .texts = zero},
      {.name = "flag 1 with the user's separator",
       .bytes = joinLines(withLines({{7, one}})),
       .kept = true,
       .checked = {"Check9"},
       .texts = zero},
      {.name = "flag that is a word",
       .bytes = joinLines(withLines({{3, "1"}, {8, "120"}, {9, "yes"}, {10, "1"}})),
       .kept = false,
       .checked = {"Check2"},
       .texts = {{"Text3", "120"}}},
      {.name = "empty flag line",
       .bytes = joinLines(withLines({{7, "1"}, {10, ""}, {11, "1"}})),
       .kept = false,
       .checked = {"Check9"},
       .texts = {}},
      {.name = "24 lines",
       .bytes = joinLines(shorter),
       .kept = false,
       .checked = {"Check2", "Check15"},
       .texts = {{"Text1", "mymod"}}},
      {.name = "LF-only lines",
       .bytes = joinLines(lfOnly, "\n"),
       .kept = false,
       .checked = {},
       .texts = {}},
      {.name = "lone CR lines",
       .bytes = joinLines(withLines({{3, "1"}, {25, "75"}}), "\r"),
       .kept = true,
       .checked = {"Check2"},
       .texts = {{"Text5", "75"}}},
      {.name = "CR LF and lone CR mixed",
       .bytes = mixed,
       .kept = true,
       .checked = {"Check2"},
       .texts = zero},
      // A text line is taken up to a NUL or a lone LF, as the next launch stores and sends it;
      // the line still ends at its CR LF, so the later lines keep their places.
      {.name = "lone LF inside a text line",
       .bytes = joinLines(withLines({{14, "a\nb"}, {15, "1"}})),
       .kept = true,
       .checked = {"Check21"},
       .texts = {{"Text2", "a"}, {"Text5", " 0 "}}},
      {.name = "NUL inside a text line",
       .bytes = joinLines(withLines({{21, "1"}, {22, std::string("my\0mod", 6)}, {23, "1"}})),
       .kept = true,
       .checked = {"Check18", "Check23"},
       .texts = {{"Text1", "my"}, {"Text5", " 0 "}}},
      {.name = "text line starting with a NUL or an LF",
       .bytes = joinLines(
           withLines({{8, std::string("\0x", 2)}, {14, "\nmap"}, {25, std::string("75\0", 3)}})),
       .kept = true,
       .checked = {},
       .texts = {{"Text3", ""}, {"Text2", ""}, {"Text5", "75"}}},
      {.name = "extra lines",
       .bytes = joinLines(longer),
       .kept = true,
       .checked = {"Check2"},
       .texts = zero},
      {.name = "last line without CR LF",
       .bytes = lastLineOpen.substr(0, lastLineOpen.size() - 2),
       .kept = true,
       .checked = {},
       .texts = {{"Text5", "75"}}},
      {.name = "headers not checked",
       .bytes = joinLines(withLines({{1, "anything"}, {2, ""}, {3, "1"}})),
       .kept = true,
       .checked = {"Check2"},
       .texts = zero},
      {.name = "empty file", .bytes = "", .kept = false, .checked = {}, .texts = {}},
      {.name = "headers only",
       .bytes = joinLines({"a", "b"}),
       .kept = false,
       .checked = {},
       .texts = {}},
  };
  for (const OddFile& c : cases) expectRead(c);
}

// A stored option that a later version adds takes line 26; the launcher's table with one more
// box stands for that version. A file an earlier version wrote ends before line 26, and what
// followed line 25 there may be anything: neither costs the player the file.
using testing::kWithALaterBox;

TEST(SettingsFile, ALaterOptionsLineIsReadWhenThereAndLeftAtItsDefaultWhenNot) {
  std::vector<std::string> shorter = withLines({{3, "1"}});
  shorter.pop_back();
  const auto plus = [](std::vector<std::string> lines, const std::string& line26) {
    lines.push_back(line26);
    return joinLines(lines);
  };
  struct Case {
    std::string name;
    std::string bytes;
    bool kept;
    std::set<std::string> checked;
  };
  const std::vector<Case> cases = {
      {"an earlier version's 25 lines", settingsWith(3, "1"), true, {"Check2"}},
      {"25 lines, the last without its end",
       settingsWith(3, "1").substr(0, kDefaultFile.size() - 2),
       true,
       {"Check2"}},
      {"line 26 checks the later box",
       plus(withLines({{3, "1"}}), "1"),
       true,
       {"Check2", "Check99"}},
      {"line 26 unchecked", plus(withLines({{3, "1"}}), "0"), true, {"Check2"}},
      {"line 26 is no flag", plus(withLines({{3, "1"}}), "extra"), true, {"Check2"}},
      {"24 lines", joinLines(shorter), false, {"Check2"}},
      {"a word on line 24, which every version writes",
       settingsWith({{3, "1"}, {24, "x"}}),
       false,
       {"Check2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempGameDir dir;
    writeBytes(kFile, c.bytes);
    LaunchOptions o(kWithALaterBox);
    readSettings(o, files);
    EXPECT_EQ(exists(kFile), c.kept);
    EXPECT_EQ(checkedBoxes(o), c.checked);
    if (c.kept && exists(kFile)) {
      EXPECT_EQ(readBytes(kFile), c.bytes);
      EXPECT_EQ(o.text(opt::RefreshRate), " 0 ");  // line 25 read as ever
    }
  }

  LaunchOptions o(kWithALaterBox);
  EXPECT_EQ(formatSettings(o), plus(defaultSettingsLines(), "0"));
  o.setChecked("Check99", true);
  EXPECT_EQ(formatSettings(o), plus(defaultSettingsLines(), "1"));
}

TEST(SettingsFile, ReaderChecksBoxesOneLineAtATimeAsAClickWould) {
  TempGameDir dir;
  writeBytes(kFile, joinLines(withLines({{3, "1"}, {7, "1"}, {8, "120"}, {11, "1"}})));
  LaunchOptions o;
  o.setChecked("Check13", true);  // line 6 says 0: the reader never unchecks
  std::vector<std::string> calls;
  o.setBoxListener([&](LaunchOptions& self, std::string_view box) {
    // What the rule of each box sees: the lines before it applied, the later ones not yet.
    calls.push_back(std::string(box) + " Text3=" + self.text("Text3"));
  });
  readSettings(o, files);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"Check2 Text3=90", "Check9 Text3=90", "Check12 Text3=120"}));
  EXPECT_EQ(checkedBoxes(o), (std::set<std::string>{"Check2", "Check9", "Check12", "Check13"}));
  // Enabling is left to the rules: without any, every flag stays as it was.
  LaunchOptions defaults;
  for (const auto& entry : optionRows())
    EXPECT_EQ(o.enabled(entry.name), defaults.enabled(entry.name)) << entry.name;
}

TEST(SettingsFile, UndeletableDamagedFileThrows) {
  TempGameDir dir;
  writeBytes(kFile, joinLines(withLines({{3, "1"}, {4, "x"}})));
  setReadOnly(kFile, true);
  LaunchOptions o;
  EXPECT_THROW(readSettings(o, files), FileError);
  EXPECT_TRUE(o.checked("Check2"));
  EXPECT_TRUE(exists(kFile));
  setReadOnly(kFile, false);
}

TEST(SettingsFile, FileGoneBeforeTheReadIsNoFailure) {
  TempGameDir dir;  // deleting it was the point; nobody is told
  LaunchOptions o;
  EXPECT_NO_THROW(readSettings(o, files));
  EXPECT_TRUE(checkedBoxes(o).empty());
}

TEST(SettingsFile, SafeWriteReplacesTheOldFileWhole) {
  TempGameDir dir;
  writeBytes(kFile, "old settings");
  writeBytes(kTemp, "left over from a crash");
  LaunchOptions o;
  o.setChecked("Check9", true);
  writeSettings(o, files);
  EXPECT_EQ(readBytes(kFile), joinLines(withLines({{7, "1"}})));
  EXPECT_FALSE(exists(kTemp));
}

// Whichever file of the write fails, the player is told of their own file, never of a
// temporary one they have never heard of.
TEST(SettingsFile, FailedWriteLeavesTheOldFileAndNoTempFile) {
  const std::string old = joinLines(withLines({{3, "1"}}));
  struct Fault {
    std::string name;
    void (*make)();
  };
  const std::vector<Fault> faults = {
      {"read-only settings file", [] { setReadOnly(kFile, true); }},
      {"folder in this process's temp file's place", [] { makeDir(ownTemp()); }},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    TempGameDir dir;
    writeBytes(kFile, old);
    f.make();
    const auto before = testing::folderContents();
    LaunchOptions o;
    try {
      writeSettings(o, files);
      ADD_FAILURE() << "written";
    } catch (const FileError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("Could not write \"VeskLauncher.cfg\": "))
          << e.what();
      EXPECT_EQ(std::string(e.what()).find(".tmp"), std::string::npos) << e.what();
      EXPECT_FALSE(e.reason().empty());
    }
    EXPECT_EQ(testing::differences(before, testing::folderContents()), "");
    setReadOnly(kFile, false);
  }
}

// Another program holding the settings file (a sync client, a virus scanner) is waited for a
// moment, as long on the read as on the move into place, and never longer: one that lets go in
// time is no failure, one that does not leaves the file as it was.
TEST(SettingsFile, AHeldFileIsWaitedForAMomentThenLeftAsItIs) {
  using Clock = std::chrono::steady_clock;
  const std::string stored = settingsWith({{3, "1"}, {8, "120"}});
  struct Row {
    std::string name;
    int refusals;  // before the holder lets go; -1: never
  };
  const std::vector<Row> rows = {{"let go after three tries", 3}, {"never let go", -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const bool lets = row.refusals >= 0;
    {
      SCOPED_TRACE("read");
      TempGameDir dir;
      writeBytes(kFile, stored);
      testing::HeldFiles held(kFile, row.refusals);
      LaunchOptions o;
      const auto start = Clock::now();
      EXPECT_NO_THROW(readSettings(o, held));
      const auto waited = Clock::now() - start;
      EXPECT_EQ(o.checked("Check2"), lets);
      EXPECT_EQ(o.text("Text3"), lets ? "120" : LaunchOptions().text("Text3"));
      EXPECT_EQ(readBytes(kFile), stored);
      if (lets) {
        EXPECT_EQ(held.tries(), 3);
      } else {
        EXPECT_GE(waited, std::chrono::milliseconds(900));
      }
      EXPECT_LT(waited, std::chrono::seconds(2));
    }
    {
      SCOPED_TRACE("write");
      TempGameDir dir;
      writeBytes(kFile, stored);
      testing::HeldFiles held(kFile, row.refusals);
      LaunchOptions o;
      o.setChecked("Check10", true);
      const auto start = Clock::now();
      try {
        writeSettings(o, held);
        EXPECT_TRUE(lets) << "written past a holder that never let go";
      } catch (const FileError& e) {
        EXPECT_FALSE(lets) << e.what();
        EXPECT_EQ(std::string(e.what()), "Could not write \"VeskLauncher.cfg\": " +
                                             testing::reasonText(testing::Reason::InUse));
        EXPECT_TRUE(e.inUse());
      }
      const auto waited = Clock::now() - start;
      EXPECT_EQ(readBytes(kFile), lets ? settingsWith({{10, "1"}}) : stored);
      EXPECT_EQ(testing::folderContents().size(), 1u) << "a temporary file stayed";
      if (lets) {
        EXPECT_EQ(held.tries(), 3);
      } else {
        EXPECT_GE(waited, std::chrono::milliseconds(900));
      }
      EXPECT_LT(waited, std::chrono::seconds(2));
    }
  }
}

// Real files, with a scripted failure of every read of the settings file; counts how often the
// file was read and moved into place.
class CountingFiles : public SystemFiles {
 public:
  std::optional<FileError> readFault;
  int reads = 0, replaces = 0;

  std::string readFile(const std::string& path) override {
    if (path == kFile) {
      ++reads;
      if (readFault) throw *readFault;
    }
    return SystemFiles::readFile(path);
  }
  void replaceFile(const std::string& from, const std::string& to) override {
    ++replaces;
    SystemFiles::replaceFile(from, to);
  }
};

// Only a file held by another program is worth a second try: any other failure is told (or
// passed over) at the first.
TEST(SettingsFile, OnlyAHeldFileIsTriedAgain) {
  const std::string stored = settingsWith({{3, "1"}});
  const std::string reason = "The reason.";
  struct Row {
    std::string name;
    FileError fault;
  };
  const std::vector<Row> rows = {
      {"refused", FileError("Could not open.", reason, false, false, true)},
      {"gone", FileError("Could not open.", reason, true)},
      {"a read fault", FileError("Could not read.", reason, false)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("read: " + row.name);
    TempGameDir dir;
    writeBytes(kFile, stored);
    CountingFiles counting;
    counting.readFault = row.fault;
    LaunchOptions o;
    EXPECT_NO_THROW(readSettings(o, counting));
    EXPECT_EQ(counting.reads, 1);
    EXPECT_FALSE(o.checked("Check2"));
    EXPECT_EQ(readBytes(kFile), stored);
  }
  {
    SCOPED_TRACE("write: a read-only settings file");
    TempGameDir dir;
    writeBytes(kFile, stored);
    setReadOnly(kFile, true);
    CountingFiles counting;
    LaunchOptions o;
    EXPECT_THROW(writeSettings(o, counting), FileError);
    EXPECT_EQ(counting.replaces, 1);
    EXPECT_EQ(readBytes(kFile), stored);
    setReadOnly(kFile, false);
  }
}

// "VeskLauncher.cfg" as a symbolic link into a synced folder: the link stays, and the file at
// its end is replaced the same atomic way, beside itself.
TEST(SettingsFile, ASymbolicLinkIsFollowedToTheFileItNames) {
  struct Row {
    std::string name;
    std::string target;  // what the link names, from the game folder
    bool viaSecondLink;  // a link to a link
  };
  const std::vector<Row> rows = {
      {"relative link", "synced\\VeskLauncher.cfg", false},
      {"absolute link", "", false},
      {"link to a link", "synced\\VeskLauncher.cfg", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempGameDir dir;
    makeDir("synced");
    const std::string old = settingsWith({{3, "1"}});
    writeBytes("synced\\VeskLauncher.cfg", old);
    const std::string target =
        row.target.empty() ? files.absolutePath("synced\\VeskLauncher.cfg") : row.target;
    if (row.viaSecondLink) {
      makeSymbolicLink("synced\\second.cfg", "VeskLauncher.cfg");
      makeSymbolicLink(kFile, "synced\\second.cfg");
    } else {
      makeSymbolicLink(kFile, target);
    }
    LaunchOptions o;
    readSettings(o, files);
    EXPECT_TRUE(o.checked("Check2"));
    o.setChecked("Check10", true);
    writeSettings(o, files);
    const std::string written = settingsWith({{3, "1"}, {10, "1"}});
    EXPECT_EQ(readBytes("synced\\VeskLauncher.cfg"), written);  // a plain copy would leave it old
    EXPECT_EQ(readBytes(kFile), written);
    o.setChecked("Check12", true);
    writeSettings(o, files);  // and again through the same link
    EXPECT_EQ(readBytes("synced\\VeskLauncher.cfg"),
              settingsWith({{3, "1"}, {10, "1"}, {11, "1"}}));
    const auto names = testing::folderContents();
    for (const auto& [name, bytes] : names) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    // The links go first: Wine shows a link to nothing to no Win32 call, so the folder could
    // not be removed around it.
    removeSymbolicLink(kFile);
    if (row.viaSecondLink) removeSymbolicLink("synced\\second.cfg");
    EXPECT_TRUE(exists("synced\\VeskLauncher.cfg"));  // a link went, not its file
  }
}

// What a file holds, or "(none)" when it is not there.
std::string bytesOrNone(const std::string& path) {
  return exists(path) ? readBytes(path) : std::string("(none)");
}

// Whether `kFile` is still the link to "synced\VeskLauncher.cfg": what is put there shows
// through it. Wine shows a link to nothing to no call, so it is given a file first.
bool stillLinksToSynced() {
  makeDir("synced");
  writeBytes("synced\\VeskLauncher.cfg", "mark");
  return bytesOrNone(kFile) == "mark";
}

// A link whose file is gone (deleted by another tool, or by an earlier launcher's Reset
// options): the next launch stores through it, making the file it names again; a link into a
// folder that is gone too is a failure to write, and the link stays.
TEST(SettingsFile, ALinkToNothingIsStoredThrough) {
  struct Row {
    std::string name;
    bool absolute;    // the link holds the file's absolute path
    bool folderGone;  // "synced" itself is gone
  };
  const std::vector<Row> rows = {
      {"relative link", false, false},
      {"absolute link", true, false},
      {"the link's folder gone", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempGameDir dir;
    makeDir("synced");
    // Made to a file that is there and only then left without it: Wine's side shows a link to
    // nothing to no Win32 call, not even to the test's wait for the new link.
    writeBytes("synced\\VeskLauncher.cfg", "old");
    makeSymbolicLink(kFile, row.absolute ? files.absolutePath("synced\\VeskLauncher.cfg")
                                         : "synced\\VeskLauncher.cfg");
    if (row.folderGone) {
      testing::removeTree("synced");
    } else {
      ASSERT_TRUE(files.isAnyFile("synced\\VeskLauncher.cfg"));
      files.deleteFile("synced\\VeskLauncher.cfg");
    }
    LaunchOptions o;
    o.setChecked("Check2", true);
    if (row.folderGone) {
      EXPECT_THROW(writeSettings(o, files), FileError);
    } else {
      writeSettings(o, files);
      EXPECT_EQ(bytesOrNone("synced\\VeskLauncher.cfg"), settingsWith({{3, "1"}}));
    }
    EXPECT_TRUE(stillLinksToSynced());
    for (const auto& [name, bytes] : testing::folderContents())
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    removeSymbolicLink(kFile);
  }
}

// The stored options go from the file at the end of the link, and the link stays for the next
// launch to store through: Windows' delete would remove the link itself, Wine's its file.
TEST(SettingsFile, ALinkedSettingsFileStaysALinkWhenItsOptionsGo) {
  struct Row {
    std::string name;
    bool reset;          // "Reset options"; otherwise a damaged file dropped at startup
    bool viaSecondLink;  // a link to a link
  };
  const std::vector<Row> rows = {
      {"Reset options", true, false},
      {"Reset options, link to a link", true, true},
      {"a damaged file dropped", false, false},
      {"a damaged file dropped, link to a link", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempGameDir dir;
    makeDir("synced");
    writeBytes("synced\\VeskLauncher.cfg",
               row.reset ? settingsWith({{3, "1"}}) : settingsWith({{3, "1"}, {4, "yes"}}));
    if (row.viaSecondLink) {
      makeSymbolicLink("synced\\second.cfg", "VeskLauncher.cfg");
      makeSymbolicLink(kFile, "synced\\second.cfg");
    } else {
      makeSymbolicLink(kFile, "synced\\VeskLauncher.cfg");
    }
    LaunchOptions o;
    if (row.reset) {
      testing::RecordingDialogs dialogs;
      EXPECT_TRUE(resetOptions(dialogs, files));
      EXPECT_EQ(dialogs.shown.size(), 1u);  // the confirmation alone
    } else {
      readSettings(o, files);
      EXPECT_TRUE(o.checked("Check2"));  // the values before the fault
    }
    EXPECT_FALSE(exists("synced\\VeskLauncher.cfg"));
    o.setChecked("Check10", true);
    writeSettings(o, files);  // the next launch
    EXPECT_EQ(bytesOrNone("synced\\VeskLauncher.cfg"),
              row.reset ? settingsWith({{10, "1"}}) : settingsWith({{3, "1"}, {10, "1"}}));
    EXPECT_TRUE(stillLinksToSynced());
    removeSymbolicLink(kFile);
    if (row.viaSecondLink) removeSymbolicLink("synced\\second.cfg");
  }
}

TEST(SettingsFile, FolderInTheSettingsFilesPlaceIsRefused) {
  TempGameDir dir;
  makeDir(kFile);
  LaunchOptions o;
  EXPECT_THROW(writeSettings(o, files), FileError);
  EXPECT_FALSE(exists(kTemp));
}

}  // namespace
}  // namespace vesk
