// Prints the settings file of the player whose game folder they may not write to, byte for
// byte, from the tests' own fixture: tests/e2e/unprivileged.sh puts it in that folder.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "tests/support/settings_files.h"

int main() {
  _setmode(_fileno(stdout), _O_BINARY);  // its CR LF as they are
  const std::string file = vesk::testing::unwritableFolderSettings();
  return std::fwrite(file.data(), 1, file.size(), stdout) == file.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
