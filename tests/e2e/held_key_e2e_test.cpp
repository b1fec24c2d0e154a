// Enter held down on each button that asks "Are you sure": the keyboard repeats its key-down
// after about half a second, and the repeats go to whatever has the focus, the question's own
// buttons included. None of it may answer the question with OK or press a button again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "ui/control_table.h"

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
  const std::string stored = settingsWith({{3, "1"}, {8, "100"}});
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
    // question's focus, its default Cancel, and none to OK; then back to the button.
    const KeyTarget button{"VeskLauncherForm", ui::control(b.button).id};
    SCOPED_TRACE(::testing::PrintToString(targets));
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.front(), button);
    EXPECT_NE(std::find(targets.begin(), targets.end(), question), targets.end())
        << "no repeat reached the question";
    EXPECT_EQ(std::count_if(targets.begin(), targets.end(),
                            [](const KeyTarget& t) { return t.window == "#32770"; }),
              1)
        << "a box other than the one question";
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

}  // namespace
}  // namespace vesk::e2e
