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
      {"backup of a held configuration", Op::Backup, kOk, file(kMine), file(kOld),
       backupFailed(inUse), file(kMine), file(kOld), kConfig},
      {"reset of a held configuration", Op::Reset, kOk, file(kMine), file(kOld),
       deleteFailed(inUse), file(kMine), file(kOld), kConfig},
      // Renaming onto a file that is open is refused as access denied, not as sharing.
      {"restore onto a held configuration", Op::Restore, kOk, file(kMine), file(kSaved),
       restoreFailed(denied), file(kMine), file(kSaved), kConfig},
      // Something holds the backup open.
      {"backup onto a held backup", Op::Backup, kOk, file(kMine), file(kOld), backupFailed(denied),
       file(kMine), file(kOld), kBackup},
      {"restore of a held backup", Op::Restore, kOk, file(kMine), file(kSaved),
       restoreFailed(inUse), file(kMine), file(kSaved), kBackup},
      // A hidden backup is no backup to restore, and is not overwritten either.
      {"restore of a hidden backup", Op::Restore, kOk, file(kMine), hidden(kSaved), kNoBackup,
       file(kMine), hidden(kSaved)},
      {"backup onto a hidden backup", Op::Backup, kOk, file(kMine), hidden(kOld),
       backupFailed(denied), file(kMine), hidden(kOld)},
      // A hidden configuration is still the player's configuration.
      {"backup of a hidden configuration", Op::Backup, kOk, hidden(kMine), absent(), kBackedUp,
       hidden(kMine), file(kMine)},
      {"reset of a hidden configuration", Op::Reset, kOk, hidden(kMine), absent(), kDeleted,
       absent(), absent()},
      // Windows renames onto a hidden file (only read-only stops it), so the restore goes on.
      {"restore onto a hidden configuration", Op::Restore, kOk, hidden(kMine), file(kSaved),
       kRestored, file(kSaved), absent()},
  };
  for (const ConfigCase& c : cases) runCase(c);
}

}  // namespace
}  // namespace vesk
