// Reset options' one file step, forgetting "VeskLauncher.cfg", against the faults that
// reset_options_test.cpp and reset_options_win32_test.cpp leave out (see docs/faults.md).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/game.h"
#include "core/reset_options.h"
#include "platform/files.h"
#include "tests/support/failing_files.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

SystemFiles files;

using namespace vesk::testing;

const std::string kSettings(game::kSettingsFile);
const ShownBox kConfirm{"Are you sure you want to reset your settings?", ":O oh wut?!",
                        Buttons::OkCancel, Icon::Warning};

TEST(ResetOptionsFaults, TheResetGoesOnSilently) {
  struct Row {
    std::string name;
    std::string folderSuffix;
    std::function<void(const TempGameDir&)> makeFault;  // in a folder with game and settings
  };
  std::vector<Row> rows = {
      {"folder named outside ASCII and the code page",
       " Spiele \xCE\xA9mega \xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9", [](const TempGameDir&) {}},
  };
#ifndef _WIN32
  // Windows refuses to remove a folder that a process works in; POSIX lets it go.
  rows.push_back({"game folder deleted", "", [](const TempGameDir& dir) {
                    ASSERT_EQ(::unlink("vesk.exe"), 0);
                    ASSERT_EQ(::unlink(kSettings.c_str()), 0);
                    ASSERT_EQ(::rmdir(dir.path().c_str()), 0);
                  }});
#endif
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempGameDir dir(row.folderSuffix);
    writeBytes("vesk.exe", "MZ");
    writeBytes(kSettings, "1\r\n");
    row.makeFault(dir);
    auto expected = folderContents();
    expected.erase(kSettings);
    RecordingDialogs dialogs;
    EXPECT_TRUE(resetOptions(dialogs, files));  // the window is recreated all the same
    EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kConfirm});
    EXPECT_EQ(differences(expected, folderContents()), "");
  }
}

// Wine on a read-only file system reports a delete done and keeps the file, which would bring
// every option back: the player is told, and the window stays as it is.
TEST(ResetOptionsFaults, ASettingsFileThatStaysAfterADeleteReportedDoneIsTold) {
  TempGameDir dir;
  writeBytes("vesk.exe", "MZ");
  writeBytes(kSettings, "1\r\n");
  const auto before = folderContents();
  RecordingDialogs dialogs;
  DeleteThatKeepsTheFile keeping;
  EXPECT_FALSE(resetOptions(dialogs, keeping));
  EXPECT_EQ(dialogs.shown,
            (std::vector<ShownBox>{
                kConfirm,
                {"Could not reset the options: The system reported the file deleted, but it is "
                 "still there.",
                 kLauncherTitle, Buttons::Ok, Icon::Warning}}));
  EXPECT_EQ(differences(before, folderContents()), "");
}

}  // namespace
}  // namespace vesk
