/*
 * Drives runStartup through the cases that decide whether the launcher's window opens: the game
 * missing or present, and the settings file absent, complete, damaged or impossible to delete.
 * Each test lays out files in a temporary game folder, runs the startup with fake dialogs and a
 * fake exit, then checks the end code, the boxes shown, the options and what is left on disk.
 * Observers and listeners are attached before the run, because they have to see the changes that
 * the read makes.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/failure.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/reasons.h"
#include "tests/support/settings_files.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

using vesk::testing::kSettingsFile;

using vesk::testing::settingsWith;

using testing::differences;
using testing::endCode;
using testing::exists;
using testing::FakePlatform;
using testing::folderContents;
using testing::kMissingGameBox;
using testing::makeDir;
using testing::Reason;
using testing::reasonText;
using testing::setReadOnly;
using testing::ShownBox;
using testing::TempGameDir;
using testing::writeBytes;

// GoogleTest builds a new fixture for each test, so folder, fakes and options start fresh every
// time.
class Startup : public ::testing::Test {
 protected:
  // Runs the startup; returns the exit code, or -1 when it returned to show the window.
  int run() {
    return endCode([&] { runStartup(options, fake.platform); });
  }

  // Declared first, so the folder exists before the other members are built and outlives them.
  TempGameDir dir;
  FakePlatform fake;
  LaunchOptions options;
};

// The end after the warning is a failure's to whatever started the launcher.
TEST_F(Startup, NoGameWarnsThenEnds) {
  // This file would check Check2 if it were read, which gives the last expectation something to
  // detect.
  writeBytes(kSettingsFile, settingsWith("Check2", "1"));
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(fake.dialogs.shown, std::vector<ShownBox>{kMissingGameBox});
  EXPECT_FALSE(options.checked("Check2"));  // never got as far as the settings
}

TEST_F(Startup, FolderNamedLikeTheGameDoesNotCount) {
  makeDir("vesk.exe");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(fake.dialogs.shown, std::vector<ShownBox>{kMissingGameBox});
}

TEST_F(Startup, GameAppearingWhileTheWarningIsOpenLetsItGoOn) {
  writeBytes(kSettingsFile, settingsWith("Check2", "1"));
  // The callback creates the game while the box is up, so the run goes on only if the startup
  // looks for it again afterwards.
  fake.dialogs.onShow = [](const ShownBox&) { writeBytes("vesk.exe", "MZ"); };
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(fake.dialogs.shown, std::vector<ShownBox>{kMissingGameBox});
  EXPECT_TRUE(options.checked("Check2"));
}

TEST_F(Startup, NoSettingsFileKeepsTheDefaultsSilently) {
  writeBytes("vesk.exe", "MZ");
  std::vector<std::string> changes;
  // Even a default written again as a change would be recorded here, so an empty list shows the
  // options were left alone.
  options.setChangeObserver(
      [&](std::string_view name, LaunchOptions::Property) { changes.emplace_back(name); });
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(fake.dialogs.shown.empty());
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(exists(kSettingsFile));
}

TEST_F(Startup, StoredSettingsComeBackThroughTheListener) {
  writeBytes("vesk.exe", "MZ");
  writeBytes(kSettingsFile, settingsWith("Check12", "1"));
  std::vector<std::string> rules;
  options.setBoxListener([&](LaunchOptions&, std::string_view box) { rules.emplace_back(box); });
  EXPECT_EQ(run(), -1);
  // Exactly one entry: the listener runs for the box that the file checks and for no other.
  EXPECT_EQ(rules, std::vector<std::string>{"Check12"});
  EXPECT_TRUE(fake.dialogs.shown.empty());
  EXPECT_TRUE(exists(kSettingsFile));
}

TEST_F(Startup, CorruptSettingsAreDroppedSilently) {
  writeBytes("vesk.exe", "MZ");
  std::string bytes = settingsWith("Check2", "1");
  bytes.replace(bytes.find("\r\n90\r\n"), 6, "\r\n90\r\nbad\r\n");  // line 9 is a word
  writeBytes(kSettingsFile, bytes);
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(fake.dialogs.shown.empty());
  EXPECT_FALSE(exists(kSettingsFile));
  // Check2 is stored before the bad line, and what was read up to there stays in force: a failed
  // read is not rolled back.
  EXPECT_TRUE(options.checked("Check2"));
}

// Another launcher's reset, or the player, takes the damaged file away between the read and its
// deletion: it is gone, as deleting it was meant to make it.
class GoneBeforeTheDeletion : public SystemFiles {
 public:
  // The caller sees only the outcome of the second call, so it must take a missing file for a
  // deleted one.
  void deleteFile(const std::string& path) override {
    SystemFiles::deleteFile(path);  // the other one's
    SystemFiles::deleteFile(path);  // the launcher's, which finds nothing there
  }
};

TEST_F(Startup, DamagedSettingsGoneBeforeTheirDeletionOpenTheWindowSilently) {
  writeBytes("vesk.exe", "MZ");
  writeBytes(kSettingsFile, settingsWith({{"Check2", "1"}, {"Check8", "bad"}}));
  GoneBeforeTheDeletion gone;
  // Only the files differ from the fixture's platform; run() always uses fake.platform, so the
  // startup is called directly here.
  Platform platform{fake.dialogs, fake.process, fake.exit, gone};
  EXPECT_EQ(endCode([&] { runStartup(options, platform); }), -1);
  EXPECT_EQ(fake.dialogs.shown, std::vector<ShownBox>{});
  EXPECT_FALSE(exists(kSettingsFile));
  EXPECT_TRUE(options.checked("Check2"));
}

TEST_F(Startup, SettingsThatCannotBeDeletedAreReportedAndEnd) {
  writeBytes("vesk.exe", "MZ");
  writeBytes(kSettingsFile, settingsWith("Check5", "five"));
  setReadOnly(kSettingsFile, true);
  // Taken after the setup, so an empty difference means the startup itself changed nothing.
  const auto before = folderContents();
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(differences(before, folderContents()), "");
  // An ASSERT, because the next line reads the first element.
  ASSERT_EQ(fake.dialogs.shown.size(), 1u);
  const ShownBox& box = fake.dialogs.shown[0];
  EXPECT_EQ(box.title, testing::kLauncherTitle);
  EXPECT_EQ(box.buttons, Buttons::Ok);
  EXPECT_EQ(box.icon, Icon::Warning);
  EXPECT_EQ(box.text, "Could not delete \"VeskLauncher.cfg\": " + reasonText(Reason::AccessDenied));
  setReadOnly(kSettingsFile, false);
}

}  // namespace
}  // namespace vesk
