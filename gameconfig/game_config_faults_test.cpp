// The configuration buttons against the faults that the tables of game_config_test.cpp and
// game_config_win32_test.cpp leave out (docs/faults.md lists every row and where it is proven).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameconfig/game_config_test_harness.h"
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
      {"backup in a folder named outside ASCII and the code page",
       Op::Backup,
       kOk,
       file(kMine),
       file(kSaved),
       kBackedUp,
       file(kMine),
       file(kMine),
       {},
       kNonAsciiFolder},
      {"reset in a folder named outside ASCII and the code page",
       Op::Reset,
       kOk,
       file(kMine),
       file(kSaved),
       kDeleted,
       absent(),
       file(kSaved),
       {},
       kNonAsciiFolder},
      {"restore in a folder named outside ASCII and the code page",
       Op::Restore,
       kOk,
       file(kMine),
       file(kSaved),
       kRestored,
       file(kSaved),
       absent(),
       {},
       kNonAsciiFolder},
      // A rename keeps the file's attributes: the restored configuration is read-only, as the
      // player had made the backup; nothing is lost.
      {"restore of a read-only backup", Op::Restore, kOk, file(kMine), readOnly(kSaved), kRestored,
       readOnly(kSaved), absent()},
  };
  for (const ConfigCase& c : cases) runCase(c);
}

}  // namespace
}  // namespace vesk
