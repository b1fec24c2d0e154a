// What only Win32 can make: a file the game holds open without sharing, and hidden files.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameconfig/game_config_test_harness.h"
#include "platform/wide_text_win32.h"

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
      // A hidden backup is no backup to restore, and is not overwritten either.
      {.name = "restore of a hidden backup",
       .op = Op::Restore,
       .answer = kOk,
       .config = file(kMine),
       .backup = hidden(kSaved),
       .closing = kNoBackup,
       .configAfter = file(kMine),
       .backupAfter = hidden(kSaved)},
      {.name = "backup onto a hidden backup",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = hidden(kOld),
       .closing = backupFailed(denied),
       .configAfter = file(kMine),
       .backupAfter = hidden(kOld)},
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

}  // namespace
}  // namespace vesk
