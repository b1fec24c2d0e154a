// What only Win32 can make: a file the game holds open without sharing, and hidden files.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wide_text_win32.h"
#include "tests/support/game_config_harness.h"
#include "tests/support/read_only_mount.h"

namespace vesk {
namespace {

using namespace vesk::testing;

const std::string kMine = "bind w +forward\r\nseta g_fov 110\r\n";
const std::string kOld = "bind w +back\r\n";
const std::string kSaved = "seta r_mode 5\r\n";

std::string reason(DWORD code) { return win32::systemMessage(code); }

using Op = Operation;
constexpr Answer kOk = Answer::Ok;

TEST(GameConfigWin32, HeldOpenAndHiddenFiles) {
  const std::string inUse = reason(ERROR_SHARING_VIOLATION);
  const std::string denied = reason(ERROR_ACCESS_DENIED);
  const std::vector<ConfigCase> cases = {
      // The game holds its configuration open.
      {.name = "backup of a held configuration",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kOld),
       .closing = backupFailed(inUse),
       .configAfter = file(kMine),
       .backupAfter = file(kOld),
       .holdOpen = kConfig},
      {.name = "reset of a held configuration",
       .op = Op::Reset,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kOld),
       .closing = deleteFailed(inUse),
       .configAfter = file(kMine),
       .backupAfter = file(kOld),
       .holdOpen = kConfig},
      // Renaming onto a file that is open is refused as access denied, not as sharing.
      {.name = "restore onto a held configuration",
       .op = Op::Restore,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kSaved),
       .closing = restoreFailed(denied),
       .configAfter = file(kMine),
       .backupAfter = file(kSaved),
       .holdOpen = kConfig},
      // Something holds the backup open.
      {.name = "backup onto a held backup",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kOld),
       .closing = backupFailed(denied),
       .configAfter = file(kMine),
       .backupAfter = file(kOld),
       .holdOpen = kBackup},
      {.name = "restore of a held backup",
       .op = Op::Restore,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kSaved),
       .closing = restoreFailed(inUse),
       .configAfter = file(kMine),
       .backupAfter = file(kSaved),
       .holdOpen = kBackup},
      // A hidden or system backup is the backup all the same: restored, and replaced by the next
      // backup, which keeps the attributes.
      {.name = "restore of a hidden backup",
       .op = Op::Restore,
       .answer = kOk,
       .config = file(kMine),
       .backup = hidden(kSaved),
       .closing = kRestored,
       .configAfter = hidden(kSaved),
       .backupAfter = absent()},
      {.name = "restore of a system backup",
       .op = Op::Restore,
       .answer = kOk,
       .config = file(kMine),
       .backup = systemFile(kSaved),
       .closing = kRestored,
       .configAfter = systemFile(kSaved),
       .backupAfter = absent()},
      {.name = "backup onto a hidden backup",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = hidden(kOld),
       .closing = kBackedUp,
       .configAfter = file(kMine),
       .backupAfter = hidden(kMine)},
      {.name = "backup onto a system backup",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = systemFile(kOld),
       .closing = kBackedUp,
       .configAfter = file(kMine),
       .backupAfter = systemFile(kMine)},
      {.name = "backup clears a hidden copy of a backup cut short",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kOld),
       .closing = kBackedUp,
       .configAfter = file(kMine),
       .backupAfter = file(kMine),
       .others = {{"veskbackup.cfg.copying", hidden(kOld)}}},
      // A hidden configuration is still the player's configuration.
      {.name = "backup of a hidden configuration",
       .op = Op::Backup,
       .answer = kOk,
       .config = hidden(kMine),
       .backup = absent(),
       .closing = kBackedUp,
       .configAfter = hidden(kMine),
       .backupAfter = file(kMine)},
      {.name = "reset of a hidden configuration",
       .op = Op::Reset,
       .answer = kOk,
       .config = hidden(kMine),
       .backup = absent(),
       .closing = kDeleted,
       .configAfter = absent(),
       .backupAfter = absent()},
      // Windows renames onto a hidden file (only read-only stops it), so the restore goes on.
      {.name = "restore onto a hidden configuration",
       .op = Op::Restore,
       .answer = kOk,
       .config = hidden(kMine),
       .backup = file(kSaved),
       .closing = kRestored,
       .configAfter = file(kSaved),
       .backupAfter = absent()},
  };
  for (const ConfigCase& c : cases) runCase(c);
}

// On a read-only file system Wine reports a delete done and keeps the file: each button tells
// what it could not do, and every file stays as it was.
TEST(GameConfigWin32, OnAReadOnlyFileSystemEachButtonSaysWhatItCouldNotDo) {
  TempGameDir dir;
  ReadOnlyMount mount("game", [] {
    makeDir("game\\base");
    writeBytes("game\\base\\veskconfig.cfg", kMine);
    writeBytes("game\\base\\veskbackup.cfg", kSaved);
  });
  if (!mount.mounted()) GTEST_SKIP() << "no read-only file system can be mounted here";
  ASSERT_TRUE(SetCurrentDirectoryW(L"game"));
  const std::string denied = reason(ERROR_ACCESS_DENIED);
  RecordingDialogs dialogs;
  SystemFiles files;
  resetConfig(dialogs, files);
  backupConfig(dialogs, files);
  restoreBackup(dialogs, files);
  EXPECT_EQ(dialogs.shown,
            (std::vector<ShownBox>{
                kConfirmReset,
                deleteFailed("The system reported the file deleted, but it is still there."),
                kConfirmBackup, backupFailed(denied), kConfirmRestore, restoreFailed(denied)}))
      << describe(dialogs.shown);
  EXPECT_EQ(readBytes(kConfig), kMine);
  EXPECT_EQ(readBytes(kBackup), kSaved);
  EXPECT_EQ(namesInBase(), (std::vector<std::string>{"veskbackup.cfg", "veskconfig.cfg"}));
  SetCurrentDirectoryW(win32::wide(dir.path()).c_str());
}

}  // namespace
}  // namespace vesk
