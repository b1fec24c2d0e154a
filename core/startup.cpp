#include "core/startup.h"

#include <string>

#include "core/failure.h"
#include "core/game.h"
#include "core/settings_file.h"

namespace vesk {

using game::kMissingGameText;
using game::kMissingGameTitle;

void runStartup(LaunchOptions& options, Platform& platform) {
  const std::string game(game::kExecutable);
  try {
    if (!platform.files.FileExists(game)) {
      platform.dialogs.messageBox(kMissingGameText, kMissingGameTitle, Buttons::Ok, Icon::None);
      // The user may have put the game in place while the box was open. If not, the end is a
      // failure's, for whatever started the launcher too.
      if (!platform.files.FileExists(game)) platform.exit.exitNow(kExitFailed);
    }
    // The game must be a normal file; the settings count whatever attributes they were given
    // (a hidden file passed over here would be replaced by the defaults at the next launch).
    if (!platform.files.isAnyFile(std::string(game::kSettingsFile))) return;
    readSettings(options, platform.files);
  } catch (const std::exception& e) {
    reportAndExit(platform, e);
  }
}

}  // namespace vesk
