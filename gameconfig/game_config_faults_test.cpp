// The configuration buttons against the faults that the tables of game_config_test.cpp and
// game_config_win32_test.cpp leave out (docs/faults.md lists every row and where it is proven).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_config_harness.h"
#include "tests/support/known_names.h"

namespace vesk {
namespace {

using namespace vesk::testing;

const std::string kMine = "bind w +forward\r\nseta g_fov 110\r\n";
const std::string kSaved = "seta r_mode 5\r\n";

using Op = Operation;
constexpr Answer kOk = Answer::Ok;

TEST(GameConfigFaults, UnusualFolderNamesAndAReadOnlyBackup) {
  const std::vector<ConfigCase> cases = {
      {.name = "backup in a folder named outside ASCII and the code page",
       .op = Op::Backup,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kSaved),
       .closing = kBackedUp,
       .configAfter = file(kMine),
       .backupAfter = file(kMine),
       .folderSuffix = kNonAsciiFolder},
      {.name = "reset in a folder named outside ASCII and the code page",
       .op = Op::Reset,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kSaved),
       .closing = kDeleted,
       .configAfter = absent(),
       .backupAfter = file(kSaved),
       .folderSuffix = kNonAsciiFolder},
      {.name = "restore in a folder named outside ASCII and the code page",
       .op = Op::Restore,
       .answer = kOk,
       .config = file(kMine),
       .backup = file(kSaved),
       .closing = kRestored,
       .configAfter = file(kSaved),
       .backupAfter = absent(),
       .folderSuffix = kNonAsciiFolder},
      // A rename keeps the file's attributes: the restored configuration is read-only, as the
      // player had made the backup; nothing is lost.
      {.name = "restore of a read-only backup",
       .op = Op::Restore,
       .answer = kOk,
       .config = file(kMine),
       .backup = readOnly(kSaved),
       .closing = kRestored,
       .configAfter = readOnly(kSaved),
       .backupAfter = absent()},
  };
  for (const ConfigCase& c : cases) runCase(c);
}

}  // namespace
}  // namespace vesk
