#include "core/launch.h"

#include <cstdlib>
#include <string>

#include "core/command_line.h"
#include "core/failure.h"
#include "core/game.h"
#include "core/settings_file.h"

namespace vesk {

void launchGame(const LaunchOptions& options, Platform& platform) {
  try {
    // The settings are complete on disk before the game starts; if they cannot be written,
    // the game is not started at all.
    writeSettings(options, platform.files);
    const GameCommandLine commandLine = buildCommandLine(options);
    // The very file that startup found, named from the working folder: a bare name would be
    // searched for in the launcher's own folder and the system's folders first, and could start
    // another program; a full name may be too long for the system (a folder of 252 characters
    // makes it 261). The game still sees the bare name as the first word of its command line.
    const std::string program = ".\\" + std::string(game::kExecutable);
    platform.process.start(program, commandLine);
  } catch (const std::exception& e) {
    reportAndExit(platform, e);
  }
  platform.exit.exitNow(kExitDone);
  std::abort();  // exitNow never returns; compilers do not trust that through a virtual call
}

}  // namespace vesk
