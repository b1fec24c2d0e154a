// The program's own wiring of the window's events to the launcher's operations, in this
// process with recording doubles for boxes, process start and program end: the startup on
// load, each button's operation, the interlock rules on a box's change, and an operation that
// ends the program ending the loop with nothing run after it.
#include "ui/launcher_hooks_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/failing_files.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/reasons.h"
#include "tests/support/settings_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fixture_win32.h"

namespace vesk::win32 {
namespace {

using testing::kMissingGameBox;
using testing::ShownBox;

class LauncherHooksTest : public vesk::testing::InProcessWindowTest {
 protected:
  void SetUp() override {
    InProcessWindowTest::SetUp();
    hooks = launcherHooks();  // as the program has them: no stand-in for the untrapped path
    boxes = &dialogs;
  }
  void click(std::string_view name) {
    PostMessageW(control(name), BM_CLICK, 0, 0);
    pump();
  }

  vesk::testing::TempGameDir dir;
  vesk::testing::RecordingDialogs dialogs;
};

TEST_F(LauncherHooksTest, LaunchStoresStartsAndEndsWithNothingAfterIt) {
  vesk::testing::writeBytes("vesk.exe", "MZ");
  open();
  EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{});
  const HWND shown = window().hwnd();
  click("Command1");
  ASSERT_EQ(process.started.size(), 1u);
  EXPECT_EQ(process.started[0].commandLine, vesk::testing::kDefaultCommandLine);
  EXPECT_EQ(vesk::testing::readBytes("VeskLauncher.cfg"), vesk::testing::settingsWith());
  EXPECT_EQ(host->endedWith(), 0);
  EXPECT_TRUE(quit);
  // Ended, the window takes no further click: nothing is started twice.
  PostMessageW(control("Command1"), BM_CLICK, 0, 0);
  pump();
  EXPECT_EQ(process.started.size(), 1u);
  EXPECT_EQ(window().hwnd(), shown);
  EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{});
}

// The window's operations use the files it is given: a disk whose flush fails stops Launch
// with the failure in a box, nothing started and the old settings kept.
TEST_F(LauncherHooksTest, LaunchOnADiskWhoseFlushFailsIsReportedAndStartsNothing) {
  vesk::testing::FailingWriteStep failing(vesk::testing::WriteStep::Flush);
  files = &failing;
  vesk::testing::writeBytes("vesk.exe", "MZ");
  const std::string stored = vesk::testing::settingsWith({{"Check2", "1"}});
  vesk::testing::writeBytes("VeskLauncher.cfg", stored);
  open();
  click("Command1");
  EXPECT_EQ(failing.tries(), 1);
  EXPECT_EQ(
      dialogs.shown,
      (std::vector<ShownBox>{{"Could not write \"VeskLauncher.cfg\": " +
                                  vesk::testing::reasonText(vesk::testing::Reason::WriteFault),
                              vesk::testing::kLauncherTitle, Buttons::Ok, Icon::Warning}}));
  EXPECT_TRUE(process.started.empty());
  EXPECT_EQ(host->endedWith(), 1);
  EXPECT_EQ(vesk::testing::readBytes("VeskLauncher.cfg"), stored);
  host.reset();  // before the files it was given
}

TEST_F(LauncherHooksTest, EachMaintenanceButtonAsksItsOwnQuestion) {
  vesk::testing::writeBytes("vesk.exe", "MZ");
  open();
  const HWND first = window().hwnd();
  struct Row {
    const char* button;
    const char* text;
    const char* title;
  };
  for (const Row& row : {
           Row{"Command2", "Are you sure you want to back up your Vesk configuration?",
               ":O OH LOL!!"},
           Row{"Command3", "Are you sure you want to reset your Vesk configuration?",
               ":O OH SNAPZ!!"},
           Row{"Command5", "Are you sure you want to restore your backed up Vesk configuration?",
               ":O OH LOL!!"},
           Row{"Command4", "Are you sure you want to reset your settings?", ":O oh wut?!"},
       }) {
    SCOPED_TRACE(row.button);
    dialogs.shown.clear();
    dialogs.answers = {Answer::Cancel};
    click(row.button);
    EXPECT_EQ(dialogs.shown,
              (std::vector<ShownBox>{{row.text, row.title, Buttons::OkCancel, Icon::Warning}}));
  }
  EXPECT_EQ(window().hwnd(), first);  // every question said no: nothing changed
  EXPECT_FALSE(host->endedWith());
  EXPECT_TRUE(process.started.empty());
}

TEST_F(LauncherHooksTest, StartupReadsTheStoredOptionsAndResetOptionsForgetsThem) {
  vesk::testing::writeBytes("vesk.exe", "MZ");
  vesk::testing::writeBytes("VeskLauncher.cfg", vesk::testing::settingsWith({{"Check2", "1"}}));
  open();
  EXPECT_TRUE(window().options().checked("Check2"));
  EXPECT_EQ(SendMessageW(control("Check2"), BM_GETCHECK, 0, 0), BST_CHECKED);
  const HWND first = window().hwnd();
  click("Command4");  // answered OK
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(vesk::testing::exists("VeskLauncher.cfg"));
  EXPECT_FALSE(window().options().checked("Check2"));
  EXPECT_TRUE(IsWindowVisible(window().hwnd()));
}

TEST_F(LauncherHooksTest, ABoxChangeRunsItsRule) {
  vesk::testing::writeBytes("vesk.exe", "MZ");
  open();
  click("Check8");
  EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{});
  click("Check3");
  EXPECT_EQ(dialogs.shown,
            (std::vector<ShownBox>{{"The map will exit once it has loaded to reload scripts.",
                                    "Warning", Buttons::Ok, Icon::None}}));
  EXPECT_TRUE(window().options().enabled("Combo1"));
}

TEST_F(LauncherHooksTest, WithoutTheGameTheWindowNeverAppears) {
  open();
  EXPECT_EQ(dialogs.shown, (std::vector<ShownBox>{kMissingGameBox}));
  EXPECT_EQ(host->endedWith(), 1);  // a failure, to whatever started the launcher
  EXPECT_TRUE(quit);
  EXPECT_FALSE(IsWindowVisible(window().hwnd()));
}

}  // namespace
}  // namespace vesk::win32
