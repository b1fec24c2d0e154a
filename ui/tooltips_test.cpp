#include "ui/tooltips.h"

#include <gtest/gtest.h>

#include "core/command_line.h"

namespace vesk {
namespace {

// True when checking `box` adds exactly `added` to the default command line, at some place.
bool checkingAdds(const char* box, const std::string& added) {
  LaunchOptions without;
  LaunchOptions with;
  with.setChecked(box, true);
  const std::string a = buildCommandLine(without);
  const std::string b = buildCommandLine(with);
  if (b.size() != a.size() + added.size()) return false;
  for (std::size_t at = b.find(added); at != std::string::npos; at = b.find(added, at + 1))
    if (std::string(b).erase(at, added.size()) == a) return true;
  return false;
}

TEST(Tooltips, BoxesSayTheCommandsTheyAdd) {
  struct Case {
    const char* box;
    std::string tooltip;
    std::string added;  // what the command line really gains, default field texts in place
  };
  const Case cases[] = {
      {"Check9", "+seta g_fov <field of view>", "+seta g_fov 90 "},
      {"Check18", "+set fs_game <mod folder name>", "+set fs_game boltcutter "},
      {"Check15", "+seta pm_thirdpersonDeath 1\n+seta pm_thirdpersonDeathMP 1",
       "+seta pm_thirdpersonDeath 1 +seta pm_thirdpersonDeathMP 1 "},
      {"Check27", "+seta r_jitter 1", "+seta r_jitter 1 "},
      {"Check12", "+loadGame", "+loadGame "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(boxTooltip(c.box), c.tooltip) << c.box;
    EXPECT_TRUE(checkingAdds(c.box, c.added)) << c.box;
  }
}

TEST(Tooltips, TableBoxListsEveryChoiceAndTheRestart) {
  std::string tip = boxTooltip("Check1");
  EXPECT_EQ(tip,
            "By the quality preset chosen:\n"
            "Low: +exec lowquality.cfg\n"
            "Medium: +exec mediumquality.cfg\n"
            "High: +exec highquality.cfg\n"
            "Ultra: +exec ultraquality.cfg\n"
            "Any other text: nothing\n"
            "Then +vid_restart at the end");
  LaunchOptions o;
  o.setChecked("Check1", true);
  o.setText("Combo2", "Medium");
  EXPECT_NE(buildCommandLine(o).find("+exec mediumquality.cfg +seta g_tips 1"), std::string::npos);
  o.setText("Combo2", "ultra");  // "any other text": the command line gets no +exec at all
  EXPECT_EQ(buildCommandLine(o).find("+exec"), std::string::npos);
  EXPECT_NE(boxTooltip("Check3").find("\nThe Warden's Hall: +map game/wardenhold.map"),
            std::string::npos);
}

TEST(Tooltips, BoxesWithTwoStatesAndBoxesThatAddNothing) {
  EXPECT_EQ(boxTooltip("Check25"), "Checked: +seta g_tips 0\nUnchecked: +seta g_tips 1");
  EXPECT_EQ(boxTooltip("Check23"), "Checked: +seta com_showFPS 1\nUnchecked: +seta com_showFPS 0");
  for (const char* box : {"Check17", "Check24"}) {
    EXPECT_EQ(boxTooltip(box), "Adds no command to the game's command line.") << box;
    EXPECT_TRUE(checkingAdds(box, "")) << box;
  }
  EXPECT_EQ(boxTooltip("Check7"), "+exec lowmemory.cfg\nThen +vid_restart at the end");
}

TEST(Tooltips, LaunchShowsTheCommandLineItWouldStartNow) {
  LaunchOptions o;
  o.setChecked("Check9", true);
  o.setText("Text3", "110");
  // Each command kept on one line: its inner spaces are no-break spaces ("~" here), and only
  // the space after it may end a line.
  const auto keptTogether = [](std::string text) {
    for (std::size_t at; (at = text.find('~')) != std::string::npos;)
      text.replace(at, 1, "\xC2\xA0");
    return text;
  };
  const std::string head =
      "Saves your choices to VeskLauncher.cfg, starts the game with this command line and "
      "closes:\n";
  EXPECT_EQ(buttonTooltip("Command1", o),
            head + keptTogether("vesk.exe +seta~g_fov~110 +seta~g_tips~1 +seta~com_showFPS~0 "));
  // A typed text with spaces and a "+" stays in its command; two commands of one box part;
  // the video restart comes last, without a space after it.
  o.setChecked("Check18", true);
  o.setText("Text1", "my +mod");
  o.setChecked("Check15", true);
  o.setChecked("Check6", true);
  EXPECT_EQ(buttonTooltip("Command1", o),
            head + keptTogether("vesk.exe +seta~r_mode~0 +seta~g_fov~110 +seta~g_tips~1 "
                                "+set~fs_game~my~+mod +seta~com_showFPS~0 "
                                "+seta~pm_thirdpersonDeath~1 +seta~pm_thirdpersonDeathMP~1 "
                                "+vid_restart"));
  EXPECT_EQ(buttonTooltip("Command2", o),
            "Copies base\\veskconfig.cfg to base\\veskbackup.cfg, replacing an older backup.");
  EXPECT_EQ(buttonTooltip("Command3", o),
            "Deletes the game's configuration, base\\veskconfig.cfg.");
  EXPECT_EQ(buttonTooltip("Command4", o),
            "Deletes VeskLauncher.cfg and sets every option back to its default.");
  EXPECT_EQ(buttonTooltip("Command5", o),
            "Puts base\\veskbackup.cfg in place of base\\veskconfig.cfg; the backup is used up.");
  EXPECT_EQ(buttonTooltip("Check9", o), "");
}

TEST(Tooltips, FieldsSayWhatTheyFeed) {
  EXPECT_EQ(fieldTooltip("Text3"),
            "Field of view, used when \"FOV override\" is checked:\n"
            "+seta g_fov <this text>\n"
            "Sent exactly as typed, without quotes.");
  EXPECT_EQ(fieldTooltip("Text2"),
            "User map path, used when \"Start user map\" is checked:\n"
            "+map <this text>\n"
            "Sent exactly as typed, without quotes.");
  EXPECT_EQ(fieldTooltip("Combo1"),
            "Level to start, used when \"Start specific level\" is checked.\n"
            "Only a text from the list adds a command.");
  // A field's text goes in verbatim, with no quotes around it, right after that prefix.
  LaunchOptions o;
  o.setChecked("Check11", true);
  o.setText("Text2", "game/my map");
  EXPECT_NE(buildCommandLine(o).find(" +map game/my map +seta g_tips 1 "), std::string::npos);
  EXPECT_EQ(fieldTooltip("Check9"), "");
}

// A line as wide as its characters (UTF-8 counted as characters), for a width in characters.
int characters(std::string_view line) {
  int n = 0;
  for (const char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The launcher's own line breaks: at plain spaces, as late as the width allows; a command (its
// inner spaces no-break spaces, "~" here) whole where it fits on a line of its own, else at
// those spaces, and a part still too wide between characters, never inside one.
TEST(Tooltips, TipLinesBreakBetweenWordsAndWholeCommands) {
  const auto nbsp = [](std::string text) {
    for (std::size_t at; (at = text.find('~')) != std::string::npos;)
      text.replace(at, 1, "\xC2\xA0");
    return text;
  };
  struct Row {
    const char* what;
    std::string text;
    int width;
    std::string lines;
    int widest;
  };
  const Row rows[] = {
      {"words, as many to a line as fit", "aaa bbb ccc dd", 7, "aaa bbb\nccc dd", 7},
      {"its own line ends kept, an empty line too", "aa\n\nbbbb cc", 7, "aa\n\nbbbb cc", 7},
      {"commands whole, shown with plain spaces", nbsp("x: +map~game/a +seta~g_tips~1 +b"), 17,
       "x: +map game/a\n+seta g_tips 1 +b", 17},
      {"a command wider than a line: at its own spaces", nbsp("+set~fs_game~a~b~c +x"), 8,
       "+set\nfs_game\na b c +x", 8},
      {"a word wider than a line: between characters", "ab abcdefghij", 4, "ab\nabcd\nefgh\nij", 4},
      {"a character is never split", "\xC3\xA9\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80\xC3\xA9", 2,
       "\xC3\xA9\xC3\xA9\n\xC3\xA9\xF0\x9F\x98\x80\n\xC3\xA9", 2},
      {"a space at the end stays on its line", "ab cd ", 5, "ab cd ", 6},
      {"nothing", "", 5, "", 0},
  };
  for (const Row& r : rows) {
    const TipLines got = tipLines(r.text, r.width, characters);
    EXPECT_EQ(got.text, r.lines) << r.what;
    EXPECT_EQ(got.widest, r.widest) << r.what;
  }
}

}  // namespace
}  // namespace vesk
