#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_interface.h"
#include "platform/win32_util.h"
#include "tests/support/fakes.h"
#include "tests/support/temp_dir.h"
#include "ui/reset_options.h"

namespace vesk {
namespace {

TEST(ResetOptionsWin32, SettingsHeldOpenWithoutSharingAreKeptSilently) {
  testing::TempGameDir dir;
  const std::string settings(game::kSettingsFile);
  testing::writeBytes(settings, "1\r\n");
  win32::UniqueHandle held(CreateFileW(win32::wide(settings).c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  testing::RecordingDialogs dialogs;
  EXPECT_TRUE(resetOptions(dialogs));
  EXPECT_EQ(dialogs.shown.size(), 1u);
  held.reset();
  EXPECT_EQ(testing::readBytes(settings), "1\r\n");
}

}  // namespace
}  // namespace vesk
