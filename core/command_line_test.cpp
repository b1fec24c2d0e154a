/*
 * Pins, character by character, the command line that a set of checked boxes and field texts
 * produces. Most tests describe their inputs as Case rows and hand them to runCases, which builds
 * the line twice from equal options: once whole through buildCommandLine and once as the joined
 * words of gameCommands. Both must equal the same expected text, so the two functions cannot drift
 * apart. The expected texts are assembled from a shared head and tail plus the commands under
 * test, and spaces count, since each command carries its own trailing one. The remaining tests set
 * up LaunchOptions directly to check word boundaries, the restart's place, enabled state and
 * overall order.
 */
#include "core/command_line.h"
#include "tests/support/known_names.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vesk {
namespace {

using vesk::testing::kDefaultCommandLine;

// The trailing space belongs to the head: gameCommands returns it as part of its first word, so
// joining needs no separator.
const std::string kHead = "vesk.exe ";
// What untouched options add after the head: the unchecked texts of the g_tips and com_showFPS
// steps. Commands of earlier steps go before it and those of later steps after it; a command that
// falls between the two cannot use it, so such cases spell both out.
const std::string kTail = testing::kDefaultTail;

// One row of input and the full line it must give. A field missing from `texts` keeps the text a
// fresh LaunchOptions holds, which is why checking Check9 alone expects "+seta g_fov 90 ".
struct Case {
  std::string name;
  std::vector<std::string> boxes;                          // checked
  std::vector<std::pair<std::string, std::string>> texts;  // field, text
  std::string expected;
};

// Starts from fresh options on each call, so no case inherits boxes or texts from the one before
// it.
std::string build(const Case& c) {
  LaunchOptions o;
  for (const auto& b : c.boxes) o.setChecked(b, true);
  for (const auto& [field, text] : c.texts) o.setText(field, text);
  return buildCommandLine(o);
}

// Adds nothing between the words; a lost or doubled space in gameCommands therefore shows up as a
// mismatch in runCases.
std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += w;
  return out;
}

// Uses EXPECT rather than ASSERT so that one failing row does not hide the rows after it; the case
// name in the message tells which row failed.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(build(c), c.expected) << c.name;
    // Its words make the very same line.
    LaunchOptions o;
    for (const auto& b : c.boxes) o.setChecked(b, true);
    for (const auto& [field, text] : c.texts) o.setText(field, text);
    EXPECT_EQ(joined(gameCommands(o)), c.expected) << c.name;
  }
}

// Each command with its arguments is one word, also a table's fragment of two commands and a
// typed text that holds spaces or a "+".
TEST(CommandLine, ItsWordsAreTheProgramAndEachCommandWhole) {
  // With nothing checked, two steps still speak, because they have an `unchecked` text; the other
  // steps give an empty fragment, which must not become an empty word.
  LaunchOptions o;
  EXPECT_EQ(gameCommands(o),
            (std::vector<std::string>{kHead, "+seta g_tips 1 ", "+seta com_showFPS 0 "}));
  // Check13 and Check15 each add a fixed text of two commands, which is cut where a "+" follows a
  // space: in Check13's text that is index 23, so the first word is "+seta image_useCache 0 " with
  // its space. Check18 and Check11 bring typed texts, and Check1 a table fragment and the restart.
  for (const char* box : {"Check13", "Check18", "Check11", "Check15", "Check1"})
    o.setChecked(box, true);
  // The "+" after a space is just what the splitter cuts at, so this text stays whole only because
  // gameCommands appends it after splitting the step's fixed part.
  o.setText("Text1", "my +mod");
  o.setText("Text2", "maps/a b");
  // The words follow kCommandSteps, not the order in which the boxes were checked. The restart is
  // the one word without a trailing space.
  EXPECT_EQ(gameCommands(o),
            (std::vector<std::string>{kHead, "+exec lowquality.cfg ", "+seta image_useCache 0 ",
                                      "+seta image_usePrecompressedTextures 0 ", "+map maps/a b ",
                                      "+seta g_tips 1 ", "+set fs_game my +mod ",
                                      "+seta com_showFPS 0 ", "+seta pm_thirdpersonDeath 1 ",
                                      "+seta pm_thirdpersonDeathMP 1 ", "+vid_restart"}));
}

TEST(CommandLine, Defaults) {
  LaunchOptions o;
  EXPECT_EQ(buildCommandLine(o), kDefaultCommandLine);
}

// Checks one box at a time and leaves the fields at their initial texts, so it also pins those:
// "Low", "320x240", "90", "boltcutter" and so on.
TEST(CommandLine, EveryOptionAlone) {
  const std::string vr = "+vid_restart";
  // Where a command stands relative to kTail shows its step's place. Check16, 18, 19, 20 and 27
  // fall between the two default commands, Check15, 22 and 28 after both, and Check23 and Check25
  // replace one default with its checked text. Check17 and Check24 add nothing.
  runCases({
      {"Check1", {"Check1"}, {}, kHead + "+exec lowquality.cfg " + kTail + vr},
      {"Check2", {"Check2"}, {}, kHead + "+seta com_AllowConsole 1 " + kTail},
      {"Check3", {"Check3"}, {}, kHead + "+map game/tollhouse.map " + kTail},
      {"Check4", {"Check4"}, {}, kHead + "+disconnect " + kTail},
      {"Check5", {"Check5"}, {}, kHead + "+seta fs_restrict 0 " + kTail},
      {"Check6", {"Check6"}, {}, kHead + "+seta r_mode 0 " + kTail + vr},
      {"Check7", {"Check7"}, {}, kHead + "+exec lowmemory.cfg " + kTail + vr},
      {"Check8", {"Check8"}, {}, kHead + "+reloadScript " + kTail},
      {"Check9", {"Check9"}, {}, kHead + "+seta g_fov 90 " + kTail},
      {"Check10", {"Check10"}, {}, kHead + "+seta developer 1 " + kTail},
      {"Check11", {"Check11"}, {}, kHead + "+map game/mptollhouse " + kTail},
      {"Check12", {"Check12"}, {}, kHead + "+loadGame " + kTail},
      {"Check13",
       {"Check13"},
       {},
       kHead + "+seta image_useCache 0 +seta image_usePrecompressedTextures 0 " + kTail},
      {"Check14", {"Check14"}, {}, kHead + "+cm_backfaceCull 1 " + kTail},
      {"Check15",
       {"Check15"},
       {},
       kHead + kTail + "+seta pm_thirdpersonDeath 1 +seta pm_thirdpersonDeathMP 1 "},
      {"Check16",
       {"Check16"},
       {},
       kHead + "+seta g_tips 1 +seta g_muzzleflash 0 +seta com_showFPS 0 "},
      {"Check17", {"Check17"}, {}, kHead + kTail},
      {"Check18",
       {"Check18"},
       {},
       kHead + "+seta g_tips 1 +set fs_game boltcutter +seta com_showFPS 0 "},
      {"Check19",
       {"Check19"},
       {},
       kHead + "+seta g_tips 1 +seta g_bloodeffects 0 +seta com_showFPS 0 "},
      {"Check20",
       {"Check20"},
       {},
       kHead + "+seta g_tips 1 +seta net_clientLagOMeter 1 +seta com_showFPS 0 "},
      {"Check21", {"Check21"}, {}, kHead + "+seta pm_thirdperson 1 " + kTail},
      {"Check22", {"Check22"}, {}, kHead + kTail + "+seta r_displayrefresh 60 " + vr},
      {"Check23", {"Check23"}, {}, kHead + "+seta g_tips 1 +seta com_showFPS 1 "},
      {"Check24", {"Check24"}, {}, kHead + kTail},
      {"Check25", {"Check25"}, {}, kHead + "+seta g_tips 0 +seta com_showFPS 0 "},
      {"Check26", {"Check26"}, {}, kHead + "+image_filter GL_NEAREST " + kTail + vr},
      // The jitter command carries its "+" like every other command.
      {"Check27", {"Check27"}, {}, kHead + "+seta g_tips 1 +seta r_jitter 1 +seta com_showFPS 0 "},
      {"Check28", {"Check28"}, {}, kHead + kTail + "+seta r_aspectratio 0 " + vr},
  });
}

// The lists are written out again here instead of being read from the tables, so that a changed
// text or fragment in core/game_choices.h fails the test. A row added there needs its counterpart
// here. Together they make 42 cases.
TEST(CommandLine, EveryListEntryOfEveryTable) {
  const std::string vr = "+vid_restart";
  std::vector<Case> cases;
  const std::vector<std::pair<std::string, std::string>> quality = {{"Low", "lowquality"},
                                                                    {"Medium", "mediumquality"},
                                                                    {"High", "highquality"},
                                                                    {"Ultra", "ultraquality"}};
  for (const auto& [text, script] : quality)
    cases.push_back({"quality " + text,
                     {"Check1"},
                     {{"Combo2", text}},
                     kHead + "+exec " + script + ".cfg " + kTail + vr});
  const std::vector<std::pair<std::string, std::string>> filters = {
      {"Nearest", "GL_NEAREST"},
      {"Linear", "GL_LINEAR"},
      {"Bilinear", "GL_LINEAR_MIPMAP_NEAREST"},
      {"Trilinear", "GL_LINEAR_MIPMAP_LINEAR"}};
  for (const auto& [text, filter] : filters)
    cases.push_back({"filter " + text,
                     {"Check26"},
                     {{"Combo4", text}},
                     kHead + "+image_filter " + filter + " " + kTail + vr});
  const std::vector<std::string> sizes = {"320x240",  "400x300",   "512x384",
                                          "640x480",  "800x600",   "1024x768",
                                          "1152x864", "1280x1024", "1600x1200"};
  // The mode number is the position in `sizes`, so the order of that list matters: "640x480" at
  // index 3 expects "+seta r_mode 3 ".
  for (std::size_t i = 0; i < sizes.size(); ++i)
    cases.push_back({"size " + sizes[i],
                     {"Check6"},
                     {{"Combo3", sizes[i]}},
                     kHead + "+seta r_mode " + std::to_string(i) + " " + kTail + vr});
  const std::vector<std::pair<std::string, std::string>> aspects = {
      {"4:3", "0"}, {"16:9", "1"}, {"16:10", "2"}};
  for (const auto& [text, n] : aspects)
    cases.push_back({"aspect " + text,
                     {"Check28"},
                     {{"Combo5", text}},
                     kHead + kTail + "+seta r_aspectratio " + n + " " + vr});
  // Map names cannot be derived from the titles or their order: "Copper Line" is cisternb, but
  // cisternc belongs to "Hollow Signal", two places on.
  const std::vector<std::pair<std::string, std::string>> levels = {
      {"Amber Gate", "tollhouse"},
      {"Quiet Lanterns", "cisterna"},
      {"Copper Line", "cisternb"},
      {"The Long Stair", "veldta"},
      {"Hollow Signal", "cisternc"},
      {"Glass Orchard", "cisternd"},
      {"Broken Keel", "wreckyard"},
      {"Tidewater", "wreckyardboss"},
      {"Ninth Bell", "veldtb"},
      {"Ember Road", "ferrya"},
      {"Old Ledger", "ferryb"},
      {"Paper Masks", "foundrya"},
      {"Mara", "foundryb"},
      {"The Grey Mill", "overgate"},
      {"Second Wind", "threshera"},
      {"Under Glass", "thresherb"},
      {"Climb", "spirea"},
      {"Weight of Air", "spireb"},
      {"Loose Threads", "farewellx"},
      {"Ash Promise", "veldtc"},
      {"The Warden's Hall", "wardenhold"},
      {"Last Lullaby", "cupolaboss"}};
  for (const auto& [title, map] : levels)
    cases.push_back({"level " + title,
                     {"Check3"},
                     {{"Combo1", title}},
                     kHead + "+map game/" + map + ".map " + kTail});
  runCases(cases);
}

// A text without a table row adds no command, since the table steps have an empty `checked` text
// to fall back on. The restart still comes for the boxes that ask for one, as it depends on the
// box and not on the text; Check3 asks for none, so its line equals the default one.
TEST(CommandLine, TablesMatchExactlyAndCaseSensitively) {
  const std::string vr = "+vid_restart";
  runCases({
      {"ultra typed lower case", {"Check1"}, {{"Combo2", "ultra"}}, kHead + kTail + vr},
      {"quality with trailing space", {"Check1"}, {{"Combo2", "High "}}, kHead + kTail + vr},
      {"empty quality", {"Check1"}, {{"Combo2", ""}}, kHead + kTail + vr},
      {"level in lower case", {"Check3"}, {{"Combo1", "amber gate"}}, kHead + kTail},
      {"unknown size", {"Check6"}, {{"Combo3", "1920x1080"}}, kHead + kTail + vr},
      {"filter upper case", {"Check26"}, {{"Combo4", "LINEAR"}}, kHead + kTail + vr},
      {"aspect typed", {"Check28"}, {{"Combo5", "21:9"}}, kHead + kTail + vr},
  });
}

// Typed texts are neither trimmed, quoted nor validated, and one space always follows them. So " 0
// " after "+seta r_displayrefresh " gives two spaces on each side of the 0, and an empty text
// leaves two spaces in a row.
TEST(CommandLine, TextsAreInsertedVerbatim) {
  runCases({
      {"empty fov gives two spaces", {"Check9"}, {{"Text3", ""}}, kHead + "+seta g_fov  " + kTail},
      {"fov letters", {"Check9"}, {{"Text3", "wide"}}, kHead + "+seta g_fov wide " + kTail},
      {"mod with two words",
       {"Check18"},
       {{"Text1", "my mod"}},
       kHead + "+seta g_tips 1 +set fs_game my mod +seta com_showFPS 0 "},
      {"empty mod",
       {"Check18"},
       {{"Text1", ""}},
       kHead + "+seta g_tips 1 +set fs_game  +seta com_showFPS 0 "},
      {"map with spaces and quotes",
       {"Check11"},
       {{"Text2", "\"a b\" +quit"}},
       kHead + "+map \"a b\" +quit " + kTail},
      {"refresh typed",
       {"Check22"},
       {{"Text5", " 0 "}},
       kHead + kTail + "+seta r_displayrefresh  0  +vid_restart"},
      {"text of an unchecked box adds nothing",
       {},
       {{"Text3", "110"}, {"Combo2", "Ultra"}},
       kHead + kTail},
  });
}

TEST(CommandLine, VideoRestartComesLastForEachOfItsBoxes) {
  for (const char* box : {"Check1", "Check22", "Check6", "Check7", "Check26", "Check28"}) {
    LaunchOptions o;
    o.setChecked(box, true);
    std::string line = buildCommandLine(o);
    // 12 is the length of "+vid_restart". The check must stop the test here, because size() is
    // unsigned and subtracting 12 from a shorter length would wrap around.
    ASSERT_GE(line.size(), 12u) << box;
    EXPECT_EQ(line.substr(line.size() - 12), "+vid_restart") << box;
    // The first occurrence is also the one at the end, so the command appears nowhere earlier in
    // the line.
    EXPECT_EQ(line.find("+vid_restart"), line.size() - 12) << box;
  }
  // Six boxes ask for the restart at once, yet it is added after the steps by a single any_of
  // test, not by each box's step.
  LaunchOptions all;
  for (const char* box : {"Check1", "Check22", "Check6", "Check7", "Check26", "Check28"})
    all.setChecked(box, true);
  std::string line = buildCommandLine(all);
  EXPECT_EQ(line.find("+vid_restart"), line.rfind("+vid_restart"));  // only once
}

TEST(CommandLine, ReadsCheckedAndTextNeverEnabled) {
  LaunchOptions o;
  o.setChecked("Check9", true);
  o.setText("Text3", "120");
  // Greying out the field, and then the box itself, must not drop the command: the line depends on
  // checked state and text alone.
  o.setEnabled("Text3", false);
  o.setEnabled("Check9", false);
  EXPECT_EQ(buildCommandLine(o), kHead + "+seta g_fov 120 " + kTail);
}

TEST(CommandLine, ManyBoxesTogetherPinTheWholeOrder) {
  LaunchOptions o;
  // Takes the boxes from the option rows, so a new box joins this test by itself and its command
  // must then be added to the expected text.
  for (const OptionRow& e : optionRows())
    if (e.kind == OptionKind::Check) o.setChecked(e.name, true);
  // Each text differs from the field's initial one, so a step that ignored its field would show.
  o.setText("Combo2", "High");
  o.setText("Combo1", "Mara");
  o.setText("Combo4", "Trilinear");
  o.setText("Combo3", "1600x1200");
  o.setText("Text3", "110");
  o.setText("Text2", "game/mymap");
  o.setText("Text1", "mymod");
  o.setText("Text5", "144");
  o.setText("Combo5", "16:10");
  // Written as one literal, without kHead and kTail, to fix the place of each step. The level's
  // "+map" comes before the typed one, the quality script before lowmemory.cfg, and g_tips and
  // com_showFPS keep their places with their checked values.
  EXPECT_EQ(buildCommandLine(o),
            "vesk.exe "
            "+seta com_AllowConsole 1 "
            "+disconnect "
            "+exec highquality.cfg "
            "+map game/foundryb.map "
            "+seta fs_restrict 0 "
            "+exec lowmemory.cfg "
            "+image_filter GL_LINEAR_MIPMAP_LINEAR "
            "+seta image_useCache 0 +seta image_usePrecompressedTextures 0 "
            "+seta r_mode 8 "
            "+seta g_fov 110 "
            "+reloadScript "
            "+seta developer 1 "
            "+loadGame "
            "+cm_backfaceCull 1 "
            "+map game/mymap "
            "+seta pm_thirdperson 1 "
            "+seta g_tips 0 "
            "+seta r_jitter 1 "
            "+seta g_muzzleflash 0 "
            "+seta g_bloodeffects 0 "
            "+seta net_clientLagOMeter 1 "
            "+set fs_game mymod "
            "+seta com_showFPS 1 "
            "+seta pm_thirdpersonDeath 1 +seta pm_thirdpersonDeathMP 1 "
            "+seta r_displayrefresh 144 "
            "+seta r_aspectratio 2 "
            "+vid_restart");
}

}  // namespace
}  // namespace vesk
