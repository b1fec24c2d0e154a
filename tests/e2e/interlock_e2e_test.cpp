// The option rules and "Reset options" through the real window: what clicks enable, disable
// and uncheck, the script-reload warning, a stored quicksave at startup, and the reset that
// recreates the window.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/known_names.h"

namespace vesk::e2e {
namespace {

using Buttons = std::vector<std::string>;

// Everything a user could see change in the option controls.
using Snapshot = std::vector<std::tuple<std::string, bool, bool, std::string>>;
// Holds one entry for each check box, combo and text field in kExpected, in that table's order, so
// two snapshots compare with a plain ==. Controls of other kinds are left out. For a combo or a
// text field the && stops before checked() is asked, and the flag is false.
Snapshot snapshot(const Launcher& l) {
  using testing::K;
  Snapshot s;
  for (const testing::Expected& e : testing::kExpected)
    if (e.kind == K::Check || e.kind == K::Combo || e.kind == K::Text)
      s.emplace_back(e.name, e.kind == K::Check && l.checked(e.name), l.enabled(e.name),
                     l.text(e.name));
  return s;
}

TEST(Interlock, EachOverrideBoxEnablesItsFieldBothWays) {
  const std::pair<const char*, const char*> rules[] = {
      {"Check1", "Combo2"}, {"Check6", "Combo3"}, {"Check26", "Combo4"}, {"Check28", "Combo5"},
      {"Check9", "Text3"},  {"Check11", "Text2"}, {"Check18", "Text1"},  {"Check22", "Text5"},
  };
  Launcher l;
  // One window serves all the pairs, so each round must end as it began: the second click puts the
  // box and its field back before the next pair.
  for (const auto& [box, field] : rules) {
    SCOPED_TRACE(box);
    // A field enabled from the start would make the check after the first click prove nothing.
    ASSERT_FALSE(l.enabled(field));
    l.click(box);
    EXPECT_TRUE(l.checked(box));
    EXPECT_TRUE(l.enabled(field));
    l.click(box);
    EXPECT_FALSE(l.checked(box));
    EXPECT_FALSE(l.enabled(field));
  }
  // A message box stays until it is answered, so one look after the loop covers the clicks of
  // every pair.
  EXPECT_FALSE(l.findMessageBox());
}

TEST(Interlock, StartLevelAndSkipIntroExcludeEachOther) {
  Launcher l;
  l.click("Check4");
  EXPECT_TRUE(l.checked("Check4"));
  // Combo1 follows Check3 alone; checking Check4 does not open the level list.
  EXPECT_FALSE(l.enabled("Combo1"));

  l.click("Check3");  // over a checked Check4; no warning without "Reload scripts"
  EXPECT_TRUE(l.checked("Check3"));
  EXPECT_FALSE(l.checked("Check4"));
  EXPECT_TRUE(l.enabled("Combo1"));
  EXPECT_FALSE(l.findMessageBox());

  l.click("Check4");  // over a checked Check3
  EXPECT_TRUE(l.checked("Check4"));
  EXPECT_FALSE(l.checked("Check3"));
  EXPECT_FALSE(l.enabled("Combo1"));
  EXPECT_FALSE(l.findMessageBox());
}

TEST(Interlock, QuicksaveLocksOutTheLevelAndReleasesTheBoxOnly) {
  Launcher l;
  l.click("Check3");
  // Combo1 must be enabled first, or finding it disabled after Check12 would say nothing about the
  // quicksave rule.
  ASSERT_TRUE(l.enabled("Combo1"));

  l.click("Check12");
  EXPECT_TRUE(l.checked("Check12"));
  EXPECT_FALSE(l.enabled("Combo1"));
  EXPECT_FALSE(l.checked("Check3"));
  EXPECT_FALSE(l.enabled("Check3"));
  EXPECT_FALSE(l.checked("Check4"));  // untouched

  l.click("Check12");
  EXPECT_FALSE(l.checked("Check12"));
  EXPECT_TRUE(l.enabled("Check3"));
  // Releasing the quicksave gives Check3 back as a choice but does not restore its tick, and
  // without that tick Combo1 stays disabled.
  EXPECT_FALSE(l.checked("Check3"));
  EXPECT_FALSE(l.enabled("Combo1"));
  EXPECT_FALSE(l.findMessageBox());
}

// The warning needs both boxes checked, whichever comes last, so both orders are run. It only
// informs: after OK both boxes are still checked.
TEST(Interlock, ScriptReloadWarningOnceForALevelStartWithReloading) {
  for (const auto& [first, second] :
       {std::pair{"Check8", "Check3"}, std::pair{"Check3", "Check8"}}) {
    SCOPED_TRACE(std::string(first) + " then " + second);
    Launcher l;
    l.click(first);
    EXPECT_FALSE(l.findMessageBox());
    l.click(second);
    const auto box = l.waitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "The map will exit once it has loaded to reload scripts.");
    EXPECT_EQ(box->title, "Warning");
    EXPECT_EQ(box->buttons, Buttons{"OK"});
    EXPECT_FALSE(box->hasIcon);
    EXPECT_EQ(box->owner, l.window());
    l.answer(*box, IDOK);
    EXPECT_FALSE(l.findMessageBox()) << "the warning came twice";
    EXPECT_TRUE(l.checked("Check3"));
    EXPECT_TRUE(l.checked("Check8"));

    // Unchecking either one warns of nothing.
    l.click(second);
    l.click(first);
    EXPECT_FALSE(l.findMessageBox());
    EXPECT_FALSE(l.checked("Check3"));
    EXPECT_FALSE(l.checked("Check8"));
  }
}

TEST(Interlock, AStoredQuicksaveLocksOutTheLevelAtStartup) {
  LaunchSetup setup;
  setup.files = {{kSettingsFile, settingsWith({{"Check12", "1"}})}};
  Launcher l(setup);
  EXPECT_TRUE(l.checked("Check12"));
  EXPECT_FALSE(l.checked("Check3"));
  // Check3 would be unchecked by default as well; its being disabled is what shows that the rule
  // ran for the stored value, with no click.
  EXPECT_FALSE(l.enabled("Check3"));
  EXPECT_FALSE(l.enabled("Combo1"));
  EXPECT_FALSE(l.findMessageBox());
}

// Changes in every kind of control, stored ones and unstored ones, without launching. A
// settings file for these tests must leave Check9 unchecked.
void changeOptions(Launcher& l) {
  // A click toggles: with a stored "Check2" of "1" this unchecks the box, without a settings file
  // it checks it. Either way the state differs from the one at startup.
  l.click("Check2");   // stored
  l.click("Check28");  // never stored, with its field
  l.pick("Combo5", 1);
  l.click("Check3");
  l.pick("Combo1", 4);
  l.click("Check18");
  l.type("Text1", "x");
  // Were Check9 already checked, this click would disable Text3, and the Tab below would not land
  // in it.
  l.click("Check9");
  l.pressTab();  // into Text3, selecting what it holds
  // Typing replaces the selection, so the "100" of a stored file, or the default "90", becomes
  // exactly "120" and not a mix of both.
  l.type("Text3", "120");
  l.click("Check17");
  // These assertions leave only this function when they fail; the calling test still goes on.
  ASSERT_EQ(l.text("Combo5"), "16:9");
  ASSERT_EQ(l.text("Combo1"), "Hollow Signal");
  ASSERT_NE(l.text("Text1"), "boltcutter");
  ASSERT_EQ(l.text("Text3"), "120");
}

// Opens the question and checks it, but leaves it open: the caller must answer the returned box.
// The owner is compared here, while the window that asked still exists.
BoxInfo resetConfirmation(Launcher& l) {
  l.click("Command4");
  const auto box = l.waitForMessageBox();
  // ASSERT_TRUE cannot be used in a function that returns a value. GoogleTest reports the
  // exception as a failure of the running test.
  if (!box) throw std::runtime_error("no confirmation for resetting the options");
  EXPECT_EQ(box->text, "Are you sure you want to reset your settings?");
  EXPECT_EQ(box->title, ":O oh wut?!");
  EXPECT_EQ(box->buttons, (Buttons{"OK", "Cancel"}));
  EXPECT_EQ(box->defaultId, IDCANCEL);
  EXPECT_TRUE(box->hasIcon);
  EXPECT_EQ(box->owner, l.window());
  return *box;
}

TEST(ResetOptions, CancelChangesNothing) {
  const std::string stored = settingsWith({{"Check2", "1"}, {"Text3", "100"}});
  LaunchSetup setup;
  setup.files = {{kSettingsFile, stored}};
  Launcher l(setup);
  changeOptions(l);
  const HWND window = l.window();
  // Taken after the changes, so it holds choices that are in the window but not in the file.
  // Cancel must keep both as they are.
  const Snapshot before = snapshot(l);

  l.answer(resetConfirmation(l), IDCANCEL);
  EXPECT_EQ(l.window(), window);
  EXPECT_FALSE(l.findMessageBox());
  EXPECT_EQ(snapshot(l), before);
  EXPECT_EQ(l.readFile(kSettingsFile), stored);
}

TEST(ResetOptions, ConfirmedForgetsEverythingInANewCentredWindow) {
  // The run without a file shows that having nothing to delete is no failure: the reset still
  // gives a new window and no message box.
  for (const bool withSettings : {true, false}) {
    SCOPED_TRACE(withSettings ? "with a settings file" : "without a settings file");
    LaunchSetup setup;
    if (withSettings)
      setup.files = {
          {kSettingsFile, settingsWith({{"Check2", "1"}, {"Text3", "100"}, {"Check11", "1"}})}};
    Launcher l(setup);
    changeOptions(l);
    // Moved away, so that centring shows.
    SetWindowPos(l.window(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(l.windowRect().left, 0);
    // Kept before the answer, because l.window() gives the new window afterwards.
    const HWND old = l.window();

    l.answer(resetConfirmation(l), IDOK);
    ASSERT_TRUE(l.window()) << "no new window";
    EXPECT_NE(l.window(), old);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_FALSE(l.findMessageBox());
    EXPECT_FALSE(l.fileExists(kSettingsFile));
    expectDefaults(l);
    EXPECT_EQ(l.focused(), "Command1");
    const RECT w = l.windowRect();
    // A pixel of tolerance allows for odd sizes: a window 801 wide on a screen of 1920 may sit
    // from 559 to 1360, with its middle at 959.5 instead of 960.
    EXPECT_NEAR((w.left + w.right) / 2.0, GetSystemMetrics(SM_CXSCREEN) / 2.0, 1.0);
    EXPECT_NEAR((w.top + w.bottom) / 2.0, GetSystemMetrics(SM_CYSCREEN) / 2.0, 1.0);

    // The new window works like the first one.
    l.click("Check9");
    EXPECT_TRUE(l.enabled("Text3"));
  }
}

// A settings file that cannot be deleted would bring the options back at the next start: the
// player is told, and the window stays as it was, with every change made in it.
TEST(ResetOptions, ASettingsFileThatCannotBeDeletedIsReportedAndTheWindowStays) {
  // The read-only attribute set below lets the file be read at startup but makes Windows refuse to
  // delete it, with ERROR_ACCESS_DENIED.
  const std::string stored = settingsWith({{"Check2", "1"}, {"Text3", "100"}});
  LaunchSetup setup;
  setup.files = {{kSettingsFile, stored}};
  setup.prepare = [](const Launcher& l) {
    l.setAttributes(kSettingsFile, FILE_ATTRIBUTE_READONLY);
  };
  Launcher l(setup);
  changeOptions(l);
  const HWND window = l.window();
  const Snapshot before = snapshot(l);

  l.answer(resetConfirmation(l), IDOK);
  const auto box = l.waitForMessageBox();
  ASSERT_TRUE(box) << "the failure was not told";
  EXPECT_EQ(box->text, "Could not reset the options: " + systemMessage(ERROR_ACCESS_DENIED));
  EXPECT_EQ(box->title, testing::kLauncherTitle);
  EXPECT_EQ(box->buttons, (Buttons{"OK"}));
  EXPECT_TRUE(box->hasIcon);
  EXPECT_EQ(box->owner, l.window());
  l.answer(*box, IDOK);

  EXPECT_EQ(l.window(), window);
  EXPECT_FALSE(l.findMessageBox());
  // The unsaved changes, such as the "120" in Text3, must survive the failed reset, just as the
  // stored bytes do.
  EXPECT_EQ(snapshot(l), before);
  EXPECT_EQ(l.readFile(kSettingsFile), stored);
  EXPECT_TRUE(l.running());
  l.setAttributes(kSettingsFile, FILE_ATTRIBUTE_NORMAL);
}

// Closing must not store the options: a write at that point would bring back the file that the
// reset has just deleted.
TEST(ResetOptions, ThenClosingLeavesNoSettingsFile) {
  LaunchSetup setup;
  setup.files = {{kSettingsFile, settingsWith({{"Check2", "1"}})}};
  Launcher l(setup);
  l.answer(resetConfirmation(l), IDOK);
  ASSERT_TRUE(l.window());
  l.closeWindow();
  const auto code = l.waitForExit();
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 0u);
  EXPECT_FALSE(l.fileExists(kSettingsFile));
  EXPECT_EQ(l.gameRecord(), "");
}

TEST(ResetOptions, ThenLaunchingStoresAndSendsWhatTheNewWindowShows) {
  LaunchSetup setup;
  setup.files = {{kSettingsFile, settingsWith({{"Check2", "1"}, {"Text3", "100"}})}};
  Launcher l(setup);
  changeOptions(l);
  l.answer(resetConfirmation(l), IDOK);
  ASSERT_TRUE(l.window());
  // The only choice made in the new window. Anything left over from changeOptions would show in
  // the command line, as "+seta g_fov 120" would for Check9 and Text3.
  l.click("Check28");
  l.pick("Combo5", 2);
  l.click("Command1");
  const auto code = l.waitForExit();
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 0u);
  // The search text runs from the record's label to the line's end, so it matches the whole
  // command line: an extra option before, between or after these would fail it.
  EXPECT_NE(l.waitForGameRecord().find("command line: " + testing::kDefaultCommandLine +
                                       "+seta r_aspectratio 2 +vid_restart\r\n"),
            std::string::npos);
  // Check28 and Combo5 are sent to the game but never stored, so the file holds plain defaults
  // although the aspect ratio was changed.
  EXPECT_EQ(l.readFile(kSettingsFile), settingsWith());
}

TEST(ResetOptions, RunsStartupAgainWhichEndsTheProgramWhenTheGameIsGone) {
  Launcher l;
  // Removed only once the window is open, so the first startup found the game and it is the reset
  // that meets its absence.
  l.removeFile("vesk.exe");
  l.answer(resetConfirmation(l), IDOK);
  const auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, testing::kMissingGameText);
  EXPECT_EQ(box->title, testing::kMissingGameTitle);
  // The old window is already gone while the warning is open, and no new one has been made.
  EXPECT_FALSE(l.window());
  l.answer(*box, IDOK);
  // The game is still missing when the box is answered, so startup ends here with exit code 1, as
  // it does at a first start without the game.
  EXPECT_EQ(expectEndsWithoutAWindow(l), 1u);
}

}  // namespace
}  // namespace vesk::e2e
