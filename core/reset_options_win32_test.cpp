#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/reset_options.h"
#include "platform/wide_text_win32.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/other_process.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

using testing::ShownBox;

// Another program holds the settings file: unless it lets the file be deleted, the player is
// told, and the file and the window stay; otherwise the file goes when it lets go.
TEST(ResetOptionsWin32, SettingsHeldByAnotherProgram) {
  const std::string settings(game::kSettingsFile);
  const ShownBox confirm{"Are you sure you want to reset your settings?", ":O oh wut?!",
                         Buttons::OkCancel, Icon::Warning};
  const ShownBox inUse{
      "Could not reset the options: " + win32::systemMessage(ERROR_SHARING_VIOLATION),
      testing::kLauncherTitle, Buttons::Ok, Icon::Warning};
  struct Row {
    std::string name;
    DWORD share;
    bool reset;
  };
  const std::vector<Row> rows = {
      {"sharing nothing", 0, false},
      {"sharing reading", FILE_SHARE_READ, false},
      {"sharing deletion", FILE_SHARE_DELETE, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::TempGameDir dir;
    testing::writeBytes(settings, "1\r\n");
    auto expected = testing::folderContents();
    if (row.reset) expected.erase(settings);
    testing::RecordingDialogs dialogs;
    {
      testing::HeldByAnotherProcess held(settings, row.share);
      EXPECT_EQ(resetOptions(dialogs), row.reset);
    }
    std::vector<ShownBox> shown{confirm};
    if (!row.reset) shown.push_back(inUse);
    EXPECT_EQ(dialogs.shown, shown);
    EXPECT_EQ(testing::differences(expected, testing::folderContents()), "");
  }
}

// Hidden and system files are the player's settings as much as plain ones.
TEST(ResetOptionsWin32, HiddenOrSystemSettingsAreForgotten) {
  const std::string settings(game::kSettingsFile);
  for (DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                           DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}}) {
    testing::TempGameDir dir;
    testing::writeBytes(settings, "1\r\n");
    SetFileAttributesW(L"VeskLauncher.cfg", attributes);
    testing::RecordingDialogs dialogs;
    EXPECT_TRUE(resetOptions(dialogs)) << attributes;
    EXPECT_EQ(dialogs.shown.size(), 1u) << attributes;
    EXPECT_EQ(GetFileAttributesW(L"VeskLauncher.cfg"), INVALID_FILE_ATTRIBUTES) << attributes;
  }
}

}  // namespace
}  // namespace vesk
