#include "core/startup.h"

#include <string>

#include "core/failure.h"
#include "core/game.h"
#include "core/settings_file.h"
#include "platform/files.h"

namespace vesk {

using game::kMissingGameText;
using game::kMissingGameTitle;

void runStartup(LaunchOptions& options, Platform& platform) {
  const std::string game(game::kExecutable);
  try {
    if (!FileExists(game)) {
      platform.dialogs.messageBox(kMissingGameText, kMissingGameTitle, Buttons::Ok, Icon::None);
      // The user may have put the game in place while the box was open.
      if (!FileExists(game)) platform.exit.exitNow(0);
    }
    // The game must be a normal file; the settings count whatever attributes they were given
    // (a hidden file passed over here would be replaced by the defaults at the next launch).
    if (!isFile(std::string(game::kSettingsFile))) return;
    readSettings(options);
  } catch (const std::exception& e) {
    reportAndExit(platform, e);
  }
}

}  // namespace vesk
