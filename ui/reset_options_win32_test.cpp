/*
 * Confirms a reset while another process holds the settings file, and expects one box and an
 * unchanged folder.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "tests/support/fakes.h"
#include "tests/support/other_process.h"
#include "tests/support/temp_dir.h"
#include "ui/reset_options.h"

namespace vesk {
namespace {

TEST(ResetOptionsWin32, SettingsHeldOpenWithoutSharingAreKeptSilently) {
  testing::TempGameDir dir;
  const std::string settings(game::kSettingsFile);
  testing::writeBytes(settings, "1\r\n");
  const auto before = testing::folderContents();
  testing::RecordingDialogs dialogs;
  {
    // The hold ends with this block, before the folder is looked at again, so it can't disturb the
    // comparison.
    testing::HeldByAnotherProcess held(settings);
    EXPECT_TRUE(resetOptions(dialogs));
  }
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(testing::differences(before, testing::folderContents()), "");
}

}  // namespace
}  // namespace vesk
