#include "gameconfig/game_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameconfig/game_config_test_harness.h"

#ifdef _WIN32
#include "platform/wide_text_win32.h"
#else
#include <cerrno>
#include <cstring>
#endif

namespace vesk {
namespace {

SystemFiles files;

using namespace vesk::testing;

// The system's reason for each refusal, as the platform layer words it.
std::string accessDenied() {
#ifdef _WIN32
  return win32::systemMessage(ERROR_ACCESS_DENIED);
#else
  return std::string(std::strerror(EACCES)) + ".";
#endif
}
std::string isAFolder() {
#ifdef _WIN32
  return win32::systemMessage(ERROR_ACCESS_DENIED);
#else
  return std::string(std::strerror(EISDIR)) + ".";
#endif
}

const std::string kMine = "bind w +forward\r\nseta g_fov 110\r\n";
const std::string kOld = "bind w +back\r\n";
const std::string kSaved = "seta r_mode 5\r\n";

using Op = Operation;
constexpr Answer kOk = Answer::Ok;
constexpr Answer kCancel = Answer::Cancel;

TEST(GameConfig, EachOperationOnRealFiles) {
  const std::vector<ConfigCase> cases = {
      // Backup.
      {"backup", Op::Backup, kOk, file(kMine), absent(), kBackedUp, file(kMine), file(kMine)},
      {"backup replaces the old backup", Op::Backup, kOk, file(kMine), file(kOld), kBackedUp,
       file(kMine), file(kMine)},
      {"backup of a read-only configuration makes a plain backup", Op::Backup, kOk, readOnly(kMine),
       file(kOld), kBackedUp, readOnly(kMine), file(kMine)},
      {"backup cancelled",
       Op::Backup,
       kCancel,
       file(kMine),
       file(kOld),
       {},
       file(kMine),
       file(kOld)},
      {"backup without a configuration", Op::Backup, kOk, absent(), file(kOld), kNothingToBackUp,
       absent(), file(kOld)},
      {"backup onto a read-only backup", Op::Backup, kOk, file(kMine), readOnly(kOld),
       backupFailed(accessDenied()), file(kMine), readOnly(kOld)},
      {"backup onto a folder", Op::Backup, kOk, file(kMine), folder(), backupFailed(isAFolder()),
       file(kMine), folder()},
      {"backup of a folder", Op::Backup, kOk, folder(), file(kOld), backupFailed(isAFolder()),
       folder(), file(kOld)},
      // Reset.
      {"reset", Op::Reset, kOk, file(kMine), file(kOld), kDeleted, absent(), file(kOld)},
      {"reset cancelled", Op::Reset, kCancel, file(kMine), file(kOld), {}, file(kMine), file(kOld)},
      {"reset without a configuration", Op::Reset, kOk, absent(), file(kOld), kDeleted, absent(),
       file(kOld)},
      {"reset of a read-only configuration", Op::Reset, kOk, readOnly(kMine), file(kOld),
       deleteFailed(accessDenied()), readOnly(kMine), file(kOld)},
      {"reset of a folder", Op::Reset, kOk, folder(), absent(), deleteFailed(isAFolder()), folder(),
       absent()},
      // Restore.
      {"restore", Op::Restore, kOk, file(kMine), file(kSaved), kRestored, file(kSaved), absent()},
      {"restore without a configuration", Op::Restore, kOk, absent(), file(kSaved), kRestored,
       file(kSaved), absent()},
      {"restore cancelled",
       Op::Restore,
       kCancel,
       file(kMine),
       file(kSaved),
       {},
       file(kMine),
       file(kSaved)},
      {"restore without a backup", Op::Restore, kOk, file(kMine), absent(), kNoBackup, file(kMine),
       absent()},
      {"restore of a folder", Op::Restore, kOk, file(kMine), folder(), kNoBackup, file(kMine),
       folder()},
      {"restore onto a read-only configuration", Op::Restore, kOk, readOnly(kMine), file(kSaved),
       restoreFailed(accessDenied()), readOnly(kMine), file(kSaved)},
      {"restore onto a folder", Op::Restore, kOk, folder(), file(kSaved),
       restoreFailed(isAFolder()), folder(), file(kSaved)},
  };
  for (const ConfigCase& c : cases) runCase(c);
}

// Without a "base" folder there is nothing to back up, delete or restore, and none is made.
TEST(GameConfig, WithoutTheBaseFolder) {
  const std::vector<std::pair<Operation, ShownBox>> cases = {
      {Op::Backup, kNothingToBackUp}, {Op::Reset, kDeleted}, {Op::Restore, kNoBackup}};
  for (const auto& [op, closing] : cases) {
    TempGameDir dir;
    RecordingDialogs dialogs;
    run(op, dialogs, files);
    EXPECT_EQ(dialogs.shown, (std::vector<ShownBox>{confirmationOf(op), closing}));
    EXPECT_FALSE(exists(std::string(game::kConfigDir)));
  }
}

struct GameConfigSequence : ::testing::Test {
  TempGameDir dir;
  RecordingDialogs dialogs;
  void SetUp() override { makeDir(std::string(game::kConfigDir)); }
  // The closing message of one confirmed operation.
  ShownBox confirmedRun(Operation op) {
    dialogs.shown.clear();
    run(op, dialogs, files);
    EXPECT_EQ(dialogs.shown.size(), 2u) << describe(dialogs.shown);
    EXPECT_EQ(dialogs.shown.front(), confirmationOf(op));
    return dialogs.shown.back();
  }
};

TEST_F(GameConfigSequence, BackupTwiceKeepsTheSecond) {
  writeBytes(kConfig, kOld);
  EXPECT_EQ(confirmedRun(Op::Backup), kBackedUp);
  writeBytes(kConfig, kMine);
  EXPECT_EQ(confirmedRun(Op::Backup), kBackedUp);
  EXPECT_EQ(readBytes(kBackup), kMine);
  EXPECT_EQ(readBytes(kConfig), kMine);
}

TEST_F(GameConfigSequence, BackupThenRestoreUsesTheBackupUp) {
  writeBytes(kConfig, kSaved);
  EXPECT_EQ(confirmedRun(Op::Backup), kBackedUp);
  writeBytes(kConfig, kMine);  // the game changed it since
  EXPECT_EQ(confirmedRun(Op::Restore), kRestored);
  EXPECT_EQ(readBytes(kConfig), kSaved);
  EXPECT_FALSE(exists(kBackup));
  EXPECT_EQ(confirmedRun(Op::Restore), kNoBackup);
  EXPECT_EQ(readBytes(kConfig), kSaved);
}

TEST_F(GameConfigSequence, ResetThenRestorePutsTheBackupInPlace) {
  writeBytes(kConfig, kSaved);
  EXPECT_EQ(confirmedRun(Op::Backup), kBackedUp);
  EXPECT_EQ(confirmedRun(Op::Reset), kDeleted);
  EXPECT_FALSE(exists(kConfig));
  EXPECT_EQ(confirmedRun(Op::Restore), kRestored);
  EXPECT_EQ(readBytes(kConfig), kSaved);
  EXPECT_FALSE(exists(kBackup));
}

}  // namespace
}  // namespace vesk
