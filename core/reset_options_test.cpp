#include "core/reset_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "platform/files.h"
#include "tests/support/failing_files.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/reasons.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

SystemFiles files;

using testing::RecordingDialogs;
using testing::ShownBox;

const std::string kSettings(game::kSettingsFile);
const ShownBox kConfirm{"Are you sure you want to reset your settings?", ":O oh wut?!",
                        Buttons::OkCancel, Icon::Warning};
const std::string kStored = "1\r\nHigh\r\n0\r\n";

struct ResetOptions : ::testing::Test {
  testing::TempGameDir dir;
  RecordingDialogs dialogs;
};

TEST_F(ResetOptions, CancelKeepsTheSettings) {
  testing::writeBytes(kSettings, kStored);
  dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(resetOptions(dialogs, files));
  EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kConfirm});
  EXPECT_EQ(testing::readBytes(kSettings), kStored);
}

TEST_F(ResetOptions, ConfirmForgetsTheSettingsWithoutAWord) {
  testing::writeBytes(kSettings, kStored);
  EXPECT_TRUE(resetOptions(dialogs, files));
  EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kConfirm});
  EXPECT_FALSE(testing::exists(kSettings));
}

TEST_F(ResetOptions, ConfirmWithoutSettingsStillResets) {
  EXPECT_TRUE(resetOptions(dialogs, files));
  EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kConfirm});
  EXPECT_FALSE(testing::exists(kSettings));
}

// A settings file that stays would bring every option back at the next start: the player is
// told so and the window stays as it is. Where there is no settings file, nothing is told.
TEST(ResetOptionsFailure, ASettingsFileThatCannotBeDeletedIsReportedAndTheWindowStays) {
  using testing::Reason;
  struct Case {
    const char* name;
    void (*arrange)();
    bool reset;         // false: the failure below is shown and the window stays
    Reason reason;      // of that failure
    bool held = false;  // another program holds the file, sharing nothing
  };
  const Case cases[] = {
      {"read-only file",
       [] {
         testing::writeBytes(kSettings, kStored);
         testing::setReadOnly(kSettings, true);
       },
       false, Reason::AccessDenied},
      {"folder of that name: no settings file, reset silently",
       [] {
         testing::makeDir(kSettings);
         testing::writeBytes(kSettings + "\\inside", "x");
       },
       true, Reason::AccessDenied},
      {"file held by another program", [] { testing::writeBytes(kSettings, kStored); }, false,
       Reason::InUse, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempGameDir dir;
    c.arrange();
    const auto before = testing::folderContents();
    RecordingDialogs dialogs;
    testing::HeldFiles held(c.held ? kSettings : std::string());
    EXPECT_EQ(resetOptions(dialogs, held), c.reset);
    std::vector<ShownBox> expected{kConfirm};
    if (!c.reset)
      expected.push_back({"Could not reset the options: " + testing::reasonText(c.reason),
                          testing::kLauncherTitle, Buttons::Ok, Icon::Warning});
    EXPECT_EQ(dialogs.shown, expected);
    EXPECT_EQ(testing::differences(before, testing::folderContents()), "");
    testing::setReadOnly(kSettings, false);
  }
}

// Another launcher's reset, or the player, takes the file away between the look and the
// deletion: what was to be forgotten is gone, so that is a reset like any other.
class GoneAfterTheLook : public SystemFiles {
 public:
  bool isAnyFile(const std::string& path) override {
    const bool found = SystemFiles::isAnyFile(path);
    if (found && path == kSettings) SystemFiles::deleteFile(path);
    return found;
  }
};

TEST(ResetOptionsFailure, ASettingsFileGoneBeforeItsDeletionIsAResetWithoutABox) {
  testing::TempGameDir dir;
  testing::writeBytes("vesk.exe", "MZ");
  testing::writeBytes(kSettings, kStored);
  auto expected = testing::folderContents();
  expected.erase(kSettings);
  RecordingDialogs dialogs;
  GoneAfterTheLook files;
  EXPECT_TRUE(resetOptions(dialogs, files));
  EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kConfirm});
  EXPECT_EQ(testing::differences(expected, testing::folderContents()), "");
}

}  // namespace
}  // namespace vesk
