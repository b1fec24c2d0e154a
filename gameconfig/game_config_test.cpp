/*
 * Checks backup, reset and restore of the game's configuration by running them on files in
 * temporary folders and comparing the message boxes and the files left behind. A table covers
 * single operations, each from a given state of configuration and backup to the expected one.
 * Separate tests cover a missing base folder, a backup that is a symbolic link and a delete that
 * does not take effect. The sequence fixture at the end keeps one folder over several operations,
 * since there the result of one is the starting point of the next.
 */
#include "gameconfig/game_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/failing_files.h"
#include "tests/support/game_config_harness.h"
#include "tests/support/links.h"

#ifdef _WIN32
#include "platform/wide_text_win32.h"
#else
#include <cerrno>
#include <cstring>
#endif

namespace vesk {
namespace {

// Shared by the tests that need no faults; each test makes its own TempGameDir, so no files carry
// over from one to the next.
SystemFiles files;

using namespace vesk::testing;

// The system's reason for each refusal, as the platform layer words it.
std::string accessDenied() {
#ifdef _WIN32
  // Asked of the system at run time, so the expected text follows the wording and language of the
  // machine that runs the test.
  return win32::systemMessage(ERROR_ACCESS_DENIED);
#else
  // strerror gives the text without a full stop, which the expected message has.
  return std::string(std::strerror(EACCES)) + ".";
#endif
}
// Using a folder where a file is expected is refused with another error on each platform: Windows
// reports plain access denied, so both helpers give the same text there, while other systems have
// EISDIR for it.
std::string isAFolder() {
#ifdef _WIN32
  return win32::systemMessage(ERROR_ACCESS_DENIED);
#else
  return std::string(std::strerror(EISDIR)) + ".";
#endif
}

// The three contents differ, so the bytes found after an operation tell which file they came from.
const std::string kMine = "bind w +forward\r\nseta g_fov 110\r\n";
const std::string kOld = "bind w +back\r\n";
const std::string kSaved = "seta r_mode 5\r\n";
// The parentheses matter: they select the constructor that repeats a character, here 1,048,576
// times, where braces would be taken as a list of characters. The text is far longer than the 33
// bytes of kMine, so a new backup written over such a leftover without cutting it would show a
// tail of c.
const std::string kLargeCopy(std::size_t{1} << 20, 'c');

using Op = Operation;
constexpr Answer kOk = Answer::Ok;
constexpr Answer kCancel = Answer::Cancel;

// Each row gives the state before, the answer to the confirmation, the closing box and the state
// after. A cancelled operation has no closing box, hence std::nullopt, and must leave both files
// as they were.
TEST(GameConfig, EachOperationOnRealFiles) {
  // Backup passes on bytes only, so a read-only configuration still yields a plain backup, while
  // restore moves the file itself and leaves no backup. A folder in the backup's place counts as
  // no backup for restore, but is an error when a backup is written onto it. Rows with others but
  // no othersAfter expect the leftover to be gone. In the leftover names, 4294967295 is 2^32 - 1,
  // the largest 32-bit number, so it can be read as a process id; 9999999999 is larger and cannot,
  // so that file has to stay.
  const std::vector<ConfigCase> cases = {
      // Backup.
      {.name = "backup",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = absent(),
       .closing = kBackedUp,
       .configAfter = file(kMine),
       .backupAfter = file(kMine)},
      {.name = "backup replaces the old backup",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kOld),
       .closing = kBackedUp,
       .configAfter = file(kMine),
       .backupAfter = file(kMine)},
      {.name = "backup of a read-only configuration makes a plain backup",
       .op = Op::Backup,
       .answer = kOk,
       .config = readOnly(kMine),
       .backup = file(kOld),
       .closing = kBackedUp,
       .configAfter = readOnly(kMine),
       .backupAfter = file(kMine)},
      {.name = "backup cancelled",
       .op = Op::Backup,
       .answer = kCancel,
       .config = file(kMine),
       .backup = file(kOld),
       .closing = std::nullopt,
       .configAfter = file(kMine),
       .backupAfter = file(kOld)},
      {.name = "backup without a configuration",
       .op = Op::Backup,
       .answer = kOk,
       .config = absent(),
       .backup = file(kOld),
       .closing = kNothingToBackUp,
       .configAfter = absent(),
       .backupAfter = file(kOld)},
      {.name = "backup onto a read-only backup",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = readOnly(kOld),
       .closing = backupFailed(accessDenied()),
       .configAfter = file(kMine),
       .backupAfter = readOnly(kOld)},
      {.name = "backup onto a folder",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = folder(),
       .closing = backupFailed(isAFolder()),
       .configAfter = file(kMine),
       .backupAfter = folder()},
      {.name = "backup of a folder",
       .op = Op::Backup,
       .answer = kOk,
       .config = folder(),
       .backup = file(kOld),
       .closing = backupFailed(isAFolder()),
       .configAfter = folder(),
       .backupAfter = file(kOld)},
      // A backup cut short (a player ends the launcher while it copies a large configuration)
      // leaves its copy behind; the next backup clears it, and a folder of that name is no
      // obstacle.
      {.name = "backup clears the copy of a backup cut short",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kOld),
       .closing = kBackedUp,
       .configAfter = file(kMine),
       .backupAfter = file(kMine),
       .others = {{"veskbackup.cfg.copying", file(kLargeCopy)}}},
      {.name = "backup clears a read-only copy of a backup cut short",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kOld),
       .closing = kBackedUp,
       .configAfter = file(kMine),
       .backupAfter = file(kMine),
       .others = {{"veskbackup.cfg.copying", readOnly(kLargeCopy)}}},
      {.name = "backup beside a folder named like the copy",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kOld),
       .closing = kBackedUp,
       .configAfter = file(kMine),
       .backupAfter = file(kMine),
       .others = {{"veskbackup.cfg.copying", folder()}},
       .othersAfter = {{"veskbackup.cfg.copying", folder()}}},
      // The copy of a launcher that is no longer running (no process has the largest id).
      {.name = "backup clears the copy of an ended launcher",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = absent(),
       .closing = kBackedUp,
       .configAfter = file(kMine),
       .backupAfter = file(kMine),
       .others = {{"veskbackup.cfg.4294967295.tmp", file(kLargeCopy)}}},
      {.name = "backup leaves a name no launcher made",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = absent(),
       .closing = kBackedUp,
       .configAfter = file(kMine),
       .backupAfter = file(kMine),
       .others = {{"veskbackup.cfg.9999999999.tmp", file(kOld)}},
       .othersAfter = {{"veskbackup.cfg.9999999999.tmp", file(kOld)}}},
      // Reset.
      {.name = "reset",
       .op = Op::Reset,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kOld),
       .closing = kDeleted,
       .configAfter = absent(),
       .backupAfter = file(kOld)},
      {.name = "reset cancelled",
       .op = Op::Reset,
       .answer = kCancel,
       .config = file(kMine),
       .backup = file(kOld),
       .closing = std::nullopt,
       .configAfter = file(kMine),
       .backupAfter = file(kOld)},
      {.name = "reset without a configuration",
       .op = Op::Reset,
       .answer = kOk,
       .config = absent(),
       .backup = file(kOld),
       .closing = kDeleted,
       .configAfter = absent(),
       .backupAfter = file(kOld)},
      {.name = "reset of a read-only configuration",
       .op = Op::Reset,
       .answer = kOk,
       .config = readOnly(kMine),
       .backup = file(kOld),
       .closing = deleteFailed(accessDenied()),
       .configAfter = readOnly(kMine),
       .backupAfter = file(kOld)},
      {.name = "reset of a folder",
       .op = Op::Reset,
       .answer = kOk,
       .config = folder(),
       .backup = absent(),
       .closing = deleteFailed(isAFolder()),
       .configAfter = folder(),
       .backupAfter = absent()},
      // Restore.
      {.name = "restore",
       .op = Op::Restore,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kSaved),
       .closing = kRestored,
       .configAfter = file(kSaved),
       .backupAfter = absent()},
      {.name = "restore without a configuration",
       .op = Op::Restore,
       .answer = kOk,
       .config = absent(),
       .backup = file(kSaved),
       .closing = kRestored,
       .configAfter = file(kSaved),
       .backupAfter = absent()},
      {.name = "restore cancelled",
       .op = Op::Restore,
       .answer = kCancel,
       .config = file(kMine),
       .backup = file(kSaved),
       .closing = std::nullopt,
       .configAfter = file(kMine),
       .backupAfter = file(kSaved)},
      {.name = "restore without a backup",
       .op = Op::Restore,
       .answer = kOk,
       .config = file(kMine),
       .backup = absent(),
       .closing = kNoBackup,
       .configAfter = file(kMine),
       .backupAfter = absent()},
      {.name = "restore of a folder",
       .op = Op::Restore,
       .answer = kOk,
       .config = file(kMine),
       .backup = folder(),
       .closing = kNoBackup,
       .configAfter = file(kMine),
       .backupAfter = folder()},
      {.name = "restore onto a read-only configuration",
       .op = Op::Restore,
       .answer = kOk,
       .config = readOnly(kMine),
       .backup = file(kSaved),
       .closing = restoreFailed(accessDenied()),
       .configAfter = readOnly(kMine),
       .backupAfter = file(kSaved)},
      {.name = "restore onto a folder",
       .op = Op::Restore,
       .answer = kOk,
       .config = folder(),
       .backup = file(kSaved),
       .closing = restoreFailed(isAFolder()),
       .configAfter = folder(),
       .backupAfter = file(kSaved)},
  };
  for (const ConfigCase& c : cases) runCase(c);
}

// Without a "base" folder (none, or a file of that name) there is nothing to back up, delete or
// restore, and no folder is made.
TEST(GameConfig, WithoutTheBaseFolder) {
  // Reset answers as if it had deleted something, because a file that is not found is as good as a
  // deleted one to it; the other two say that there is nothing to work on.
  const std::vector<std::pair<Operation, ShownBox>> cases = {
      {Op::Backup, kNothingToBackUp}, {Op::Reset, kDeleted}, {Op::Restore, kNoBackup}};
  for (const bool aFile : {false, true}) {
    SCOPED_TRACE(aFile ? "a file named base" : "no base");
    for (const auto& [op, closing] : cases) {
      // A new folder for each operation, so that none of them sees what the one before might have
      // left.
      TempGameDir dir;
      const std::string base(game::kConfigDir);
      // With a plain file in the folder's place, a path below it fails in another way than a
      // missing file does (ENOTDIR on POSIX systems), and this too must count as not found.
      if (aFile) writeBytes(base, kMine);
      RecordingDialogs dialogs;
      run(op, dialogs, files);
      // The whole list is compared, so an extra warning fails the test just as a missing box
      // would.
      EXPECT_EQ(dialogs.shown, (std::vector<ShownBox>{confirmationOf(op), closing}))
          << describe(dialogs.shown);
      if (aFile) {
        EXPECT_EQ(readBytes(base), kMine);
      } else {
        // Backup returns as soon as the configuration cannot be read, before it gets to writing
        // anything, so it has no occasion to make the folder.
        EXPECT_FALSE(exists(base));
      }
    }
  }
}

// A backup that is a symbolic link (into a synced folder, say) is written through it: the file
// at its end is replaced beside itself, twice, and the link stays.
TEST(GameConfig, ALinkedBackupIsWrittenThroughItsLink) {
  TempGameDir dir;
  makeDir(std::string(game::kConfigDir));
  makeDir("synced");
  writeBytes("synced\\veskbackup.cfg", kOld);
  // The target is made absolute because a relative one would be resolved from the folder that
  // holds the link, not from the working directory.
  makeSymbolicLink(kBackup, files.absolutePath("synced\\veskbackup.cfg"));
  RecordingDialogs dialogs;
  // The second round shows that the link survived the first: had the first backup put an ordinary
  // file in its place, the synced copy would stay at kMine while kSaved is expected.
  for (const std::string& bytes : {kMine, kSaved}) {
    writeBytes(kConfig, bytes);
    backupConfig(dialogs, files);
    EXPECT_EQ(readBytes("synced\\veskbackup.cfg"), bytes);  // a plain copy would leave it old
    EXPECT_EQ(readBytes(kBackup), bytes);
  }
  EXPECT_EQ(dialogs.shown,
            (std::vector<ShownBox>{kConfirmBackup, kBackedUp, kConfirmBackup, kBackedUp}));
  // Both names are expected and nothing else, so no temporary copy is left beside the link.
  EXPECT_EQ(namesInBase(), (std::vector<std::string>{"veskbackup.cfg", "veskconfig.cfg"}));
  const auto names = folderContents();
  // The copy is made beside the file at the link's end, in the synced folder, so looking into base
  // alone would not reveal one left behind.
  for (const auto& [name, bytes] : names) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  removeSymbolicLink(kBackup);
  EXPECT_EQ(readBytes("synced\\veskbackup.cfg"), kSaved);  // a link went, not its file
}

// Wine on a read-only file system reports a delete done and keeps the file: "Reset config" then
// says that it could not delete it, as for any delete that fails.
TEST(GameConfig, AResetThatLeavesTheConfigurationSaysSo) {
  TempGameDir dir;
  makeDir(std::string(game::kConfigDir));
  writeBytes(kConfig, kMine);
  RecordingDialogs dialogs;
  // resetConfig does not look for the file after deleting it. It relies on deleteFile to throw a
  // FileError when the file is still there, and puts the reason of that error into the warning.
  DeleteThatKeepsTheFile keeping;
  resetConfig(dialogs, keeping);
  EXPECT_EQ(dialogs.shown,
            (std::vector<ShownBox>{
                kConfirmReset,
                deleteFailed("The system reported the file deleted, but it is still there.")}))
      << describe(dialogs.shown);
  EXPECT_EQ(readBytes(kConfig), kMine);
}

// Fixture for operations that build on each other: folder and dialogs last for the whole test, so
// the files that one operation leaves are what the next one finds.
struct GameConfigSequence : ::testing::Test {
  TempGameDir dir;
  RecordingDialogs dialogs;
  // Runs after the members are built, so the base folder is made inside the temporary one. The
  // tests write the configuration into it straight away.
  void SetUp() override { makeDir(std::string(game::kConfigDir)); }
  // The closing message of one confirmed operation.
  ShownBox confirmedRun(Operation op) {
    // Cleared first, so that the count of two below covers this operation alone: its confirmation,
    // then its closing box.
    dialogs.shown.clear();
    run(op, dialogs, files);
    EXPECT_EQ(dialogs.shown.size(), 2u) << describe(dialogs.shown);
    EXPECT_EQ(dialogs.shown.front(), confirmationOf(op));
    return dialogs.shown.back();
  }
};

// The second backup has to replace the first. The configuration changes in between, from kOld to
// kMine, so a backup that kept the first copy would still hold kOld.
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
  // Restore moves the backup over the configuration, which gives kSaved back and discards the
  // kMine written since.
  EXPECT_EQ(confirmedRun(Op::Restore), kRestored);
  EXPECT_EQ(readBytes(kConfig), kSaved);
  EXPECT_FALSE(exists(kBackup));
  // The first restore used up the backup, so the second stops at its check for one and never
  // touches the configuration, which still holds kSaved.
  EXPECT_EQ(confirmedRun(Op::Restore), kNoBackup);
  EXPECT_EQ(readBytes(kConfig), kSaved);
}

// Reset removes the configuration but not the backup, so the restore after it has no file to
// replace and must still put the backup in place.
TEST_F(GameConfigSequence, ResetThenRestorePutsTheBackupInPlace) {
  writeBytes(kConfig, kSaved);
  EXPECT_EQ(confirmedRun(Op::Backup), kBackedUp);
  EXPECT_EQ(confirmedRun(Op::Reset), kDeleted);
  // Checked before the restore, since afterwards a configuration is there again and a reset that
  // did nothing could go unnoticed.
  EXPECT_FALSE(exists(kConfig));
  EXPECT_EQ(confirmedRun(Op::Restore), kRestored);
  EXPECT_EQ(readBytes(kConfig), kSaved);
  EXPECT_FALSE(exists(kBackup));
}

}  // namespace
}  // namespace vesk
