/*
 * Runs the whole launch against fakes and checks the three things it leaves behind: the settings
 * file, the started process and the dialogs shown. Each test sets up options or files, calls run()
 * once, then reads the results from the fixture's fake and the folder. Settings come before the
 * start: a failed write starts nothing and exits with 1, while a failed start leaves the new
 * settings in place.
 */
#include "core/launch.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/reasons.h"
#include "tests/support/settings_files.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

using vesk::testing::kDefaultCommandLine;
using vesk::testing::kSettingsFile;

using testing::differences;
using testing::endCode;
using testing::exists;
using testing::FakePlatform;
using testing::folderContents;
using testing::makeDir;
using testing::readBytes;
using testing::Reason;
using testing::reasonText;
using testing::setReadOnly;
using testing::TempGameDir;
using testing::writeBytes;

class Launch : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so dir already exists when the relative name is
  // written.
  Launch() { writeBytes("vesk.exe", "MZ"); }

  // Runs the launch; returns the exit code (it always ends the program).
  int run() {
    const int code = endCode([&] { launchGame(options, fake.platform); });
    // Without this check a launch that returned would show up only as an odd exit code; the
    // failure is non-fatal, so the code still reaches the caller.
    if (code == testing::kDidNotEnd) ADD_FAILURE() << "launchGame returned";
    return code;
  }

  void expectReported(const std::string& start) {
    // Fatal, so that shown[0] is not read from an empty list.
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    const testing::ShownBox& box = fake.dialogs.shown[0];
    EXPECT_EQ(box.title, testing::kLauncherTitle);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::Warning);
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    EXPECT_EQ(box.text.rfind(start, 0), 0u) << box.text;
    EXPECT_GT(box.text.size(), start.size()) << "no reason given: " << box.text;
  }

  TempGameDir dir;
  FakePlatform fake;
  LaunchOptions options;
};

TEST_F(Launch, DefaultsStoreStartTheGameOfTheWorkingFolderAndEnd) {
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(readBytes(kSettingsFile), testing::settingsWith());
  ASSERT_EQ(fake.process.started.size(), 1u);
  // Named from the working folder, never by a bare name the system would search for, nor by a
  // full name that a long folder makes too long.
  EXPECT_EQ(fake.process.started[0].program, ".\\vesk.exe");
  EXPECT_EQ(fake.process.started[0].commandLine, kDefaultCommandLine);
  EXPECT_TRUE(fake.dialogs.shown.empty());
  EXPECT_FALSE(exists("VeskLauncher.cfg.tmp"));
}

TEST_F(Launch, TypicalRoad) {
  options.setChecked("Check9", true);
  options.setText("Text3", "110");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(readBytes(kSettingsFile), testing::settingsWith({{"Check9", "1"}, {"Text3", "110"}}));
  ASSERT_EQ(fake.process.started.size(), 1u);
  EXPECT_EQ(fake.process.started[0].commandLine,
            "vesk.exe +seta g_fov 110 " + testing::kDefaultTail);
}

TEST_F(Launch, ReadOnlySettingsAreReportedAndNothingStarts) {
  writeBytes(kSettingsFile, "old");
  setReadOnly(kSettingsFile, true);
  EXPECT_EQ(run(), 1);
  expectReported("Could not write \"VeskLauncher.cfg\": ");
  EXPECT_EQ(fake.dialogs.shown[0].text,
            "Could not write \"VeskLauncher.cfg\": " + reasonText(Reason::AccessDenied));
  EXPECT_TRUE(fake.process.started.empty());
  EXPECT_EQ(readBytes(kSettingsFile), "old");
  EXPECT_FALSE(exists("VeskLauncher.cfg.tmp"));
  // Windows refuses to delete a read-only file, so the attribute comes off before the test ends.
  setReadOnly(kSettingsFile, false);
}

TEST_F(Launch, FolderInTheSettingsPlaceIsReportedAndNothingStarts) {
  makeDir(kSettingsFile);
  // With a file inside, a launch that emptied or replaced the folder would show in the comparison
  // below.
  writeBytes("VeskLauncher.cfg\\inside", "x");
  const auto before = folderContents();
  EXPECT_EQ(run(), 1);
  expectReported("Could not write \"VeskLauncher.cfg\": ");
  EXPECT_EQ(fake.dialogs.shown[0].text,
            "Could not write \"VeskLauncher.cfg\": " + reasonText(Reason::IsAFolder));
  EXPECT_TRUE(fake.process.started.empty());
  EXPECT_EQ(differences(before, folderContents()), "");  // the folder whole, no temp file
}

TEST_F(Launch, FailedStartIsReportedAfterTheSettingsWereWrittenInFull) {
  options.setChecked("Check2", true);
  fake.process.fail = true;
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(readBytes(kSettingsFile), testing::settingsWith({{"Check2", "1"}}));
  expectReported("Could not start \".\\vesk.exe\": ");  // as the fake starter names it
}

}  // namespace
}  // namespace vesk
