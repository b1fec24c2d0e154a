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
#include "tests/support/fakes.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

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
    EXPECT_TRUE(resetOptions(dialogs));  // the window is recreated all the same
    EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kConfirm});
    EXPECT_EQ(differences(expected, folderContents()), "");
  }
}

}  // namespace
}  // namespace vesk
