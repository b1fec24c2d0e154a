#include "core/reset_options.h"

#include <string>

#include "core/failure.h"
#include "core/game.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace vesk {

bool resetOptions(Dialogs& dialogs) {
  if (dialogs.messageBox("Are you sure you want to reset your settings?", ":O oh wut?!",
                         Buttons::OkCancel, Icon::Warning) != Answer::Ok)
    return false;
  const std::string path(game::kSettingsFile);
  // No settings file (nothing there, or a folder of its name) leaves nothing to forget.
  if (!isFile(path)) return true;
  try {
    deleteFile(path);
  } catch (const FileError& e) {
    if (e.notFound()) return true;
    // A file that stays would bring every option back at the next start: the player is told,
    // and the window stays as it is rather than pretend the options were reset.
    dialogs.messageBox("Could not reset the options: " + e.reason(), kProgramTitle, Buttons::Ok,
                       Icon::Warning);
    return false;
  }
  return true;
}

}  // namespace vesk
