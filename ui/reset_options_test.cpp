/*
 * Runs resetOptions on a settings file in a TempGameDir, with RecordingDialogs standing in for the
 * user. Cancel must return false and leave the file's bytes alone; a confirmed reset must return
 * true whether the file was deleted, missing or impossible to delete. Comparing the whole list of
 * shown boxes makes an added error message fail the test.
 */
#include "ui/reset_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "tests/support/fakes.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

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
  EXPECT_FALSE(resetOptions(dialogs));
  EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kConfirm});
  EXPECT_EQ(testing::readBytes(kSettings), kStored);
}

TEST_F(ResetOptions, ConfirmForgetsTheSettingsWithoutAWord) {
  testing::writeBytes(kSettings, kStored);
  // No answer is set here, so this relies on the fake answering Ok by itself.
  EXPECT_TRUE(resetOptions(dialogs));
  EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kConfirm});
  EXPECT_FALSE(testing::exists(kSettings));
}

TEST_F(ResetOptions, ConfirmWithoutSettingsStillResets) {
  EXPECT_TRUE(resetOptions(dialogs));
  EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kConfirm});
  EXPECT_FALSE(testing::exists(kSettings));
}

TEST(ResetOptionsFailure, AFailedDeleteIsSilentAndTheResetGoesOn) {
  struct Case {
    const char* name;
    void (*arrange)();
  };
  const Case cases[] = {
      {"read-only file", [] {
         testing::writeBytes(kSettings, kStored);
         testing::setReadOnly(kSettings, true);
       }},
      {"folder of that name", [] { testing::makeDir(kSettings); }},
  };
  for (const Case& c : cases) {
    // Made anew for each case and before arrange, so the read-only file of the first case can't
    // block the folder of the second.
    testing::TempGameDir dir;
    c.arrange();
    RecordingDialogs dialogs;
    EXPECT_TRUE(resetOptions(dialogs)) << c.name;
    EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kConfirm}) << c.name;
    // Proves that the delete really failed, without which the silence would show nothing.
    EXPECT_TRUE(testing::exists(kSettings)) << c.name;
  }
}

}  // namespace
}  // namespace vesk
