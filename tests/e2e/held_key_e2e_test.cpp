// Enter held down on each button that asks "Are you sure": the keyboard repeats its key-down
// after about half a second, and the repeats go to whatever has the focus, the question's own
// buttons included. None of it may answer the question with OK or press a button again, nor
// close the failure that Launch tells before the player has read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/clipboard_win32.h"
#include "ui/control_table.h"
#include "ui/modder_aids.h"

namespace vesk::e2e {
namespace {

using testing::kBackupFile;
using testing::kConfigFile;

const std::string kPlayers = "bind F12 \"screenshot\"\r\nseta g_fov \"105\"\r\n";
const std::string kOlder = "seta g_fov \"90\"\r\n";

std::string bytesOf(const Launcher& l, const std::string& file) {
  return l.fileExists(file) ? l.readFile(file) : "(no such file)";
}

void tabTo(Launcher& l, const std::string& name) {
  for (int i = 0; i < 100 && l.focused() != name; ++i) l.pressTab();
  ASSERT_EQ(l.focused(), name);
}

TEST(HeldKey, EnterHeldOnAButtonAsksOnceAndTheRepeatsSayNo) {
  const std::string stored = settingsWith({{"Check2", "1"}, {"Text3", "100"}});
  const KeyTarget question{"#32770", IDCANCEL};
  const struct {
    const char* button;
    const char* name;
  } buttons[] = {
      {"Command2", "Backup config"},
      {"Command3", "Reset config"},
      {"Command5", "Restore backup"},
      {"Command4", "Reset options"},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    LaunchSetup setup;
    setup.files = {{kSettingsFile, stored}, {kConfigFile, kPlayers}, {kBackupFile, kOlder}};
    Launcher l(setup);
    ASSERT_EQ(l.text(b.button), b.name);
    tabTo(l, b.button);
    const HWND window = l.window();
    const std::vector<std::string> names = l.namesIn("");

    const std::vector<KeyTarget> targets = l.holdKey(VK_RETURN);

    // The first key-down reached the button and opened the question; repeats went to the
    // question, and none to its OK; then back to the button. A repeat may reach the box
    // itself before its Cancel has the focus: the box hands it to its focus, Cancel, by the
    // time it reads it (see RepeatThatReachesTheQuestionItselfSaysNo), so it is no second box.
    const KeyTarget button{"VeskLauncherForm", ui::control(b.button).id};
    SCOPED_TRACE(::testing::PrintToString(targets));
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.front(), button);
    EXPECT_NE(std::find(targets.begin(), targets.end(), question), targets.end())
        << "no repeat reached the question";
    auto inBox = [](const KeyTarget& t) { return t.window == "#32770"; };
    const auto first = std::find_if(targets.begin(), targets.end(), inBox);
    const auto after = std::find_if_not(first, targets.end(), inBox);
    EXPECT_EQ(std::find_if(after, targets.end(), inBox), targets.end())
        << "a box after the one question";
    for (auto t = first; t != after; ++t)
      EXPECT_TRUE(t->id == 0 || t->id == IDCANCEL) << "a repeat reached the box's " << t->id;
    EXPECT_EQ(targets.back(), button);

    EXPECT_FALSE(l.findMessageBox());
    ASSERT_TRUE(l.running());
    EXPECT_EQ(l.window(), window) << "the window was recreated";
    EXPECT_EQ(l.focused(), b.button);
    EXPECT_EQ(bytesOf(l, kSettingsFile), stored);
    EXPECT_EQ(bytesOf(l, kConfigFile), kPlayers);
    EXPECT_EQ(bytesOf(l, kBackupFile), kOlder);
    EXPECT_EQ(l.namesIn(""), names);
    EXPECT_EQ(l.namesIn("base"), (std::vector<std::string>{"veskbackup.cfg", "veskconfig.cfg"}));
    EXPECT_EQ(l.gameRecord(), "") << "the game was started";
  }
}

// A repeat of Enter posted to the question box itself, not to its focused button, as a
// keyboard's reaches it while the box is still taking the focus: it says no.
TEST(HeldKey, RepeatThatReachesTheQuestionItselfSaysNo) {
  LaunchSetup setup;
  setup.files = {{kConfigFile, kPlayers}};
  Launcher l(setup);
  l.click("Command3");
  const auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  ASSERT_EQ(box->text, "Are you sure you want to reset your Vesk configuration?");
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC)) << 16;
  // No key-up: the box may be gone before one could be posted to it.
  ASSERT_TRUE(PostMessageW(box->hwnd, WM_KEYDOWN, VK_RETURN, scan | 1 | (LPARAM{1} << 30)));
  l.sync();
  EXPECT_FALSE(l.findMessageBox()) << "the box is still open, or a second one came";
  EXPECT_EQ(bytesOf(l, kConfigFile), kPlayers);
  ASSERT_TRUE(l.running());
}

// Enter held on Launch when the settings cannot be written: the first key-down launches and the
// failure is told; the repeats, which reach the box's OK, must not close it before the player
// has read it. A fresh press then closes it, and the launcher ends as after any failure.
TEST(HeldKey, EnterHeldOnAFailingLaunchLeavesTheFailureToRead) {
  const std::string stored = settingsWith({{3, "1"}});
  LaunchSetup setup;
  setup.files = {{kSettingsFile, stored}};
  setup.prepare = [](const Launcher& l) {
    l.setAttributes(kSettingsFile, FILE_ATTRIBUTE_READONLY);
  };
  Launcher l(setup);
  tabTo(l, "Command1");

  const std::vector<KeyTarget> targets = l.holdKey(VK_RETURN);
  SCOPED_TRACE(::testing::PrintToString(targets));
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(targets.front(), (KeyTarget{"VeskLauncherForm", ui::control("Command1").id}));

  const auto told = l.findMessageBox();
  ASSERT_TRUE(told) << "the failure was gone before the key was let go";
  EXPECT_EQ(told->text,
            "Could not write \"VeskLauncher.cfg\": " + systemMessage(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(l.running());
  l.pressKey(VK_RETURN);
  EXPECT_EQ(l.waitForExit(), std::optional<DWORD>(1));
  EXPECT_EQ(l.gameRecord(), "") << "the game was started";
  EXPECT_EQ(bytesOf(l, kSettingsFile), stored);
}

// One press is still one click: Enter pressed and let go on Reset config asks, and OK then does
// what it says.
TEST(HeldKey, EnterPressedOnceStillClicksTheButton) {
  LaunchSetup setup;
  setup.files = {{kConfigFile, kPlayers}};
  Launcher l(setup);
  tabTo(l, "Command3");
  l.pressKey(VK_RETURN);
  const auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, "Are you sure you want to reset your Vesk configuration?");
  EXPECT_EQ(box->defaultId, IDCANCEL);
  EXPECT_EQ(box->focusId, IDCANCEL);
  l.answer(*box, IDOK);
  const auto told = l.waitForMessageBox();
  ASSERT_TRUE(told);
  EXPECT_EQ(told->text, "veskconfig.cfg has been deleted.");
  l.answer(*told, IDOK);
  EXPECT_FALSE(l.fileExists(kConfigFile));
}

// A letter of the window menu held down: its first key-down picks the item in the menu, and the
// repeats that follow reach the field with the focus. They must not type there ("mymodppp"
// after Alt+Space P), while a letter held in the field itself still repeats as it does
// anywhere.
TEST(HeldKey, AMenuLetterHeldTypesNothingInTheFieldWithTheFocus) {
  const std::string pasted = "vesk.exe +seta g_tips 1 +set fs_game mymod +seta com_showFPS 0 ";
  const struct {
    char letter;
    const char* item;
    std::string field;  // what the mod field shows after it
  } letters[] = {
      {'P', "Paste setup", "mymod"},
      {'L', "Copy command line", "boltcutter"},
      {'O', "Copy console commands", "boltcutter"},
  };
  for (const auto& row : letters) {
    SCOPED_TRACE(row.item);
    Launcher l;
    l.click("Check18");
    tabTo(l, "Text1");
    ASSERT_TRUE(vesk::testing::putOnClipboard(wide(pasted)));
    PostMessageW(l.window(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    l.sync();
    for (int i = 0; i < 500 && !l.topLevelWindow(L"#32768"); ++i) Sleep(10);
    ASSERT_TRUE(l.topLevelWindow(L"#32768")) << "Alt+Space opened no menu";
    const std::vector<KeyTarget> targets = l.holdKey(static_cast<UINT>(row.letter));
    SCOPED_TRACE(::testing::PrintToString(targets));
    EXPECT_FALSE(l.topLevelWindow(L"#32768"));
    EXPECT_FALSE(l.findMessageBox());
    EXPECT_EQ(l.text("Text1"), row.field);
    l.systemCommand(kCopyCommandLineCommand);
    EXPECT_EQ(vesk::testing::clipboardText(), row.letter == 'P'
                                                  ? pasted
                                                  : "vesk.exe +seta g_tips 1 +set fs_game "
                                                    "boltcutter +seta com_showFPS 0 ");
  }
  // Held in the field, a letter repeats.
  Launcher l;
  l.click("Check18");
  tabTo(l, "Text1");
  SendMessageW(l.control("Text1"), EM_SETSEL, 0, -1);
  l.holdKey('X');
  const std::string typed = l.text("Text1");
  EXPECT_GT(typed.size(), 3u) << typed;
  EXPECT_EQ(typed.find_first_not_of('x'), std::string::npos) << typed;
}

}  // namespace
}  // namespace vesk::e2e
