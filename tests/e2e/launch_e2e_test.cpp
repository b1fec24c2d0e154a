// Launch and startup through the real program: the typical road from ticking "FOV override" to
// the game's command line and back at the next start, the refusal to run outside the game's
// folder, a damaged settings file, and the launch failures that end the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/known_names.h"
#include "tests/support/links.h"

namespace vesk::e2e {
namespace {

using vesk::testing::kDefaultCommandLine;
using vesk::testing::kDefaultTail;
using vesk::testing::kMissingGameText;
using vesk::testing::kMissingGameTitle;

// One start of the stand-in game, as it recorded it.
struct GameStart {
  std::string commandLine;
  std::string workingDirectory;
  std::string show;
};

std::vector<GameStart> starts(const std::string& record) {
  std::vector<GameStart> out;
  GameStart current;
  std::size_t at = 0;
  while (at < record.size()) {
    std::size_t end = record.find("\r\n", at);
    if (end == std::string::npos) end = record.size();
    const std::string line = record.substr(at, end - at);
    at = end + 2;
    auto value = [&](const char* key, std::string& into) {
      const std::string k = key;
      if (line.compare(0, k.size(), k) == 0) into = line.substr(k.size());
    };
    value("command line: ", current.commandLine);
    value("working directory: ", current.workingDirectory);
    value("show: ", current.show);
    if (line == "---") out.push_back(std::exchange(current, {}));
  }
  return out;
}

// The launcher started the game once, as a player's launch must, and ended normally.
void expectLaunched(Launcher& l, const std::string& commandLine) {
  const auto code = l.waitForExit();
  if (!code)
    if (const auto box = l.findMessageBox()) ADD_FAILURE() << "the launcher says: " << box->text;
  ASSERT_TRUE(code) << "the launcher did not end after launching";
  EXPECT_EQ(*code, 0u);
  const std::vector<GameStart> s = starts(l.waitForGameRecord());
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].commandLine, commandLine);
  EXPECT_EQ(s[0].show, std::to_string(SW_SHOWMINIMIZED));  // minimized, with the focus
  EXPECT_EQ(CompareStringOrdinal(wide(s[0].workingDirectory).c_str(), -1, wide(l.folder()).c_str(),
                                 -1, TRUE),
            CSTR_EQUAL)
      << s[0].workingDirectory;
}

TEST(Launch, TypicalRoadStartsTheGameAndTheNextStartBringsTheChoicesBack) {
  Launcher l;
  // The user ticks "FOV override", Tabs into its field, which selects the "90" it holds, and
  // types over it.
  l.click("Check9");
  ASSERT_TRUE(l.checked("Check9"));
  ASSERT_TRUE(l.enabled("Text3"));
  l.pressTab();
  ASSERT_EQ(l.focused(), "Text3");
  l.type("Text3", "110");
  ASSERT_EQ(l.text("Text3"), "110");
  l.click("Command1");

  expectLaunched(l, "vesk.exe +seta g_fov 110 " + kDefaultTail);
  EXPECT_EQ(l.readFile(kSettingsFile), settingsWith({{"Check9", "1"}, {"Text3", "110"}}));
  EXPECT_FALSE(l.fileExists("VeskLauncher.cfg.tmp"));

  LaunchSetup again;
  again.folder = l.folder();
  Launcher next(again);
  EXPECT_TRUE(next.checked("Check9"));
  EXPECT_TRUE(next.enabled("Text3"));
  EXPECT_EQ(next.text("Text3"), "110");
  EXPECT_FALSE(next.findMessageBox());
  next.closeWindow();
  EXPECT_TRUE(next.waitForExit());
}

// Typed text that the code page does not hold ("日本" in code page 1252) reaches the game, and
// the next start shows and sends it as typed, not as "??".
TEST(Launch, TypedTextOutsideTheCodePageComesBackAtTheNextStart) {
  const std::string typed = "mod \xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9 ";  // "mod 日本 café "
  const std::string text = typed + "boltcutter";                          // typed at the start
  Launcher l;
  l.click("Check18");
  l.type("Text1", typed);
  ASSERT_EQ(l.text("Text1"), text);
  l.click("Command1");
  expectLaunched(l, "vesk.exe +seta g_tips 1 +set fs_game " + text + " +seta com_showFPS 0 ");
  EXPECT_EQ(l.readFile(kSettingsFile), settingsWith({{"Check18", "1"}, {"Text1", text}}));

  LaunchSetup again;
  again.folder = l.folder();
  Launcher next(again);
  EXPECT_TRUE(next.checked("Check18"));
  EXPECT_EQ(next.text("Text1"), text);
  next.closeWindow();
  EXPECT_TRUE(next.waitForExit());
}

// Code-page bytes of an earlier version's file that only look like UTF-8 ("\xE0\x80\x99", an
// overlong form, is "à€™" in code page 1252) show as that text, reach the game as it, and are
// stored back as they were.
TEST(Launch, CodePageTextThatOnlyLooksLikeUtf8ShowsAsAnEarlierVersionWroteIt) {
  if (GetACP() != 1252) GTEST_SKIP() << "the system code page is " << GetACP() << ", not 1252";
  const std::string stored = settingsWith({{"Check18", "1"}, {"Text1", "\xE0\x80\x99"}});
  const std::string text = "\xC3\xA0\xE2\x82\xAC\xE2\x84\xA2";  // à€™
  LaunchSetup setup;
  setup.files = {{kSettingsFile, stored}};
  Launcher l(setup);
  EXPECT_TRUE(l.checked("Check18"));
  EXPECT_EQ(l.text("Text1"), text);
  l.click("Command1");
  expectLaunched(l, "vesk.exe +seta g_tips 1 +set fs_game " + text + " +seta com_showFPS 0 ");
  EXPECT_EQ(l.readFile(kSettingsFile), stored);
}

TEST(Launch, DefaultsWriteTheDefaultFileAndTheDefaultCommandLine) {
  Launcher l;
  l.click("Command1");
  expectLaunched(l, kDefaultCommandLine);
  EXPECT_EQ(l.readFile(kSettingsFile), settingsWith());
}

// A game folder of 252 characters: "<folder>\\vesk.exe" is 261, past the old limit of 260 on a
// program's full name. The game starts in that folder all the same, and its command line still
// begins with the bare name.
TEST(Launch, AGameFolderWithALongPathStartsTheGame) {
  LaunchSetup setup;
  setup.folderLength = 252;
  Launcher l(setup);
  ASSERT_EQ(l.folder().size(), 252u);
  l.click("Check10");
  l.click("Command1");
  expectLaunched(l, "vesk.exe +seta developer 1 " + kDefaultTail);
  EXPECT_EQ(l.readFile(kSettingsFile), settingsWith({{"Check10", "1"}}));
}

TEST(Startup, WithoutTheGameWarnsAndEndsWithoutAWindow) {
  struct Case {
    const char* name;
    void (*prepare)(const Launcher&);
  };
  const Case cases[] = {
      {"no game", [](const Launcher&) {}},
      {"a folder named vesk.exe", [](const Launcher& l) { l.makeFolder("vesk.exe"); }},
      {"a hidden vesk.exe",
       [](const Launcher& l) {
         l.putGame();
         l.setAttributes("vesk.exe", FILE_ATTRIBUTE_HIDDEN);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchSetup setup;
    setup.withGame = false;
    setup.waitForWindow = false;
    setup.prepare = c.prepare;
    Launcher l(setup);
    const auto box = l.waitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, kMissingGameText);
    EXPECT_EQ(box->title, kMissingGameTitle);
    EXPECT_EQ(box->buttons, (std::vector<std::string>{"OK"}));
    EXPECT_FALSE(box->hasIcon);
    EXPECT_FALSE(l.findWindow());
    l.answer(*box, IDOK);
    EXPECT_EQ(expectEndsWithoutAWindow(l), 1u);  // a failure to whatever started it
    EXPECT_FALSE(l.findMessageBox());
    EXPECT_FALSE(l.fileExists(kSettingsFile));
  }
}

// A system whose common controls cannot be loaded: no window can be made, and the end says so
// to whatever started the launcher. (Its box cannot show under Wine either: the manifest sends
// even the box's own controls to the common controls.)
TEST(Startup, WithoutTheCommonControlsEndsAsAFailureWithoutAWindow) {
  const LauncherDllOverrides without(LauncherDllOverrides::Orders{{"comctl32", ""}});
  LaunchSetup setup;
  setup.waitForWindow = false;
  Launcher l(setup);
  EXPECT_EQ(expectEndsWithoutAWindow(l), 1u);
  EXPECT_FALSE(l.fileExists(kSettingsFile));
}

TEST(Startup, TheGamePutInPlaceWhileTheWarningIsOpenLetsStartupGoOn) {
  LaunchSetup setup;
  setup.withGame = false;
  setup.waitForWindow = false;
  // A stored choice shows that startup went on to read the settings.
  setup.files = {{kSettingsFile, settingsWith({{"Check2", "1"}})}};
  Launcher l(setup);
  const auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, kMissingGameTitle);
  l.putGame();
  l.answer(*box, IDOK);
  ASSERT_TRUE(l.waitForWindow());
  EXPECT_TRUE(l.checked("Check2"));
  EXPECT_FALSE(l.findMessageBox());
}

TEST(Startup, ACorruptSettingsFileOpensSilentlyWithTheValuesBeforeTheFault) {
  // Lines 3 and 7 check their boxes, line 8 sets the field of view; line 9 is no number.
  LaunchSetup setup;
  setup.files = {{kSettingsFile, settingsWith({{"Check2", "1"},
                                               {"Check9", "1"},
                                               {"Text3", "75"},
                                               {"Check8", "yes"},
                                               {"Check11", "1"}})}};
  Launcher l(setup);
  EXPECT_FALSE(l.findMessageBox());
  EXPECT_FALSE(l.fileExists(kSettingsFile));
  EXPECT_TRUE(l.checked("Check2"));
  EXPECT_TRUE(l.checked("Check9"));
  EXPECT_TRUE(l.enabled("Text3"));  // its rule ran, as for a click
  EXPECT_EQ(l.text("Text3"), "75");
  // Nothing from the faulty line on.
  EXPECT_FALSE(l.checked("Check8"));
  EXPECT_FALSE(l.checked("Check11"));
  EXPECT_FALSE(l.enabled("Text2"));
}

// "VeskLauncher.cfg" as a link into a synced folder: Reset options, or a damaged file dropped at
// startup, takes the options from the file at its end, and the next launch stores through the
// link again.
TEST(Launch, ALinkedSettingsFileStaysALinkWhenItsOptionsGo) {
  const std::string synced = "synced\\VeskLauncher.cfg";
  for (const bool reset : {true, false}) {
    SCOPED_TRACE(reset ? "Reset options" : "a damaged file dropped");
    LaunchSetup setup;
    // Line 4 that is no number is a damaged file, with line 3 read before it.
    setup.files = {{synced, reset ? settingsWith({{"Check2", "1"}})
                                  : settingsWith({{"Check2", "1"}, {"Check4", "x"}})}};
    setup.prepare = [&](const Launcher& l) {
      testing::makeSymbolicLink(l.path(kSettingsFile), l.path(synced));
    };
    Launcher l(setup);
    EXPECT_TRUE(l.checked("Check2"));
    if (reset) {
      l.click("Command4");
      const auto box = l.waitForMessageBox();
      ASSERT_TRUE(box) << "no confirmation for resetting the options";
      l.answer(*box, IDOK);
      ASSERT_TRUE(l.window()) << "no new window";
      EXPECT_FALSE(l.checked("Check2"));
    }
    EXPECT_FALSE(l.findMessageBox());
    EXPECT_FALSE(l.fileExists(synced));
    l.click("Check10");
    l.click("Command1");
    expectLaunched(l, (reset ? "vesk.exe +seta developer 1 "
                             : "vesk.exe +seta com_AllowConsole 1 +seta developer 1 ") +
                          kDefaultTail);
    EXPECT_EQ(l.fileExists(synced) ? l.readFile(synced) : "(none)",
              reset ? settingsWith({{"Check10", "1"}})
                    : settingsWith({{"Check2", "1"}, {"Check10", "1"}}));
    // Still the link: what is put at its end shows through it.
    l.writeFile(synced, "mark");
    EXPECT_EQ(l.readFile(kSettingsFile), "mark");
    testing::removeSymbolicLink(l.path(kSettingsFile));
  }
}

// A launch failure: the box that reports it, then the end of the program.
void expectFailureReported(Launcher& l, const std::string& text) {
  const auto box = l.waitForMessageBox();
  ASSERT_TRUE(box) << "no failure was reported";
  EXPECT_EQ(box->text, text);
  EXPECT_EQ(box->title, testing::kLauncherTitle);
  EXPECT_EQ(box->buttons, (std::vector<std::string>{"OK"}));
  EXPECT_TRUE(box->hasIcon);
  l.answer(*box, IDOK);
  const auto code = l.waitForExit();
  ASSERT_TRUE(code) << "the launcher did not end after the failure";
  EXPECT_EQ(*code, 1u);
}

TEST(Launch, TheGameRemovedAfterStartupIsReportedWithTheSettingsWrittenInFull) {
  Launcher l;
  l.click("Check2");
  l.removeFile("vesk.exe");
  l.click("Command1");
  expectFailureReported(
      l, "Could not start \"" + l.path("vesk.exe") + "\": " + systemMessage(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(l.readFile(kSettingsFile), settingsWith({{"Check2", "1"}}));
  EXPECT_EQ(l.gameRecord(), "");
}

TEST(Launch, AReadOnlySettingsFileIsReportedAndNothingIsStarted) {
  const std::string before = settingsWith({{"Check9", "1"}, {"Text3", "100"}});
  LaunchSetup setup;
  setup.files = {{kSettingsFile, before}};
  setup.prepare = [](const Launcher& l) {
    l.setAttributes(kSettingsFile, FILE_ATTRIBUTE_READONLY);
  };
  Launcher l(setup);
  ASSERT_EQ(l.text("Text3"), "100");
  l.click("Check2");  // a change that would be stored
  l.click("Command1");
  expectFailureReported(
      l, "Could not write \"VeskLauncher.cfg\": " + systemMessage(ERROR_ACCESS_DENIED));
  EXPECT_EQ(l.readFile(kSettingsFile), before);
  EXPECT_TRUE(l.attributes(kSettingsFile) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(l.namesIn(""),
            (std::vector<std::string>{kSettingsFile, "VeskLauncher.exe", "vesk.exe"}));
  EXPECT_EQ(l.gameRecord(), "");
}

// Settings a player hid, or a tool marked as the system's, are theirs all the same: the window
// shows them, Launch stores and sends the options, and the file keeps its attribute.
TEST(Launch, HiddenOrSystemSettingsAreShownLaunchedAndKeepTheirAttribute) {
  for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                                 DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}}) {
    SCOPED_TRACE(attributes);
    LaunchSetup setup;
    setup.files = {{kSettingsFile, settingsWith({{"Check9", "1"}, {"Text3", "110"}})}};
    setup.prepare = [attributes](const Launcher& l) { l.setAttributes(kSettingsFile, attributes); };
    Launcher l(setup);
    EXPECT_TRUE(l.checked("Check9"));
    EXPECT_EQ(l.text("Text3"), "110");
    l.click("Check10");
    l.click("Command1");
    expectLaunched(l, "vesk.exe +seta g_fov 110 +seta developer 1 " + kDefaultTail);
    EXPECT_EQ(l.readFile(kSettingsFile),
              settingsWith({{"Check9", "1"}, {"Text3", "110"}, {"Check10", "1"}}));
    EXPECT_EQ(l.attributes(kSettingsFile) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              attributes);
    EXPECT_FALSE(l.fileExists("VeskLauncher.cfg.tmp"));
  }
}

// Run by tests/e2e/unprivileged.sh only: Wine as an unprivileged user, in a game folder that
// another user owns, as a game under Program Files is for a standard user.
TEST(UnwritableFolder, LaunchTellsThePlayerWhatToDoAndStartsNothing) {
  const char* folder = std::getenv("VESK_E2E_UNWRITABLE_FOLDER");
  ASSERT_NE(folder, nullptr) << "started without its folder";
  LaunchSetup setup;
  setup.folder = folder;
  setup.copyLauncher = false;
  setup.withGame = false;
  Launcher l(setup);
  const std::string before = l.readFile(kSettingsFile);
  ASSERT_EQ(before, testing::unwritableFolderSettings());
  ASSERT_TRUE(l.checked("Check9"));
  ASSERT_EQ(l.text("Text3"), "100");
  l.click("Check2");  // a change that would be stored
  l.click("Command1");
  expectFailureReported(
      l, "Could not write \"VeskLauncher.cfg\": " + systemMessage(ERROR_ACCESS_DENIED) +
             " The game folder must be one you may write to: move the game out "
             "of Program Files, or start the launcher as administrator.");
  EXPECT_EQ(l.readFile(kSettingsFile), before);
  EXPECT_EQ(l.namesIn(""),
            (std::vector<std::string>{kSettingsFile, "VeskLauncher.exe", "vesk.exe"}));
}

}  // namespace
}  // namespace vesk::e2e
