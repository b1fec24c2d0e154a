#include "core/reset_options.h"

#include <string>

#include "core/failure.h"
#include "core/game.h"
#include "core/settings_file.h"
#include "platform/errors.h"

namespace vesk {

bool resetOptions(Dialogs& dialogs, Files& files) {
  if (dialogs.messageBox("Are you sure you want to reset your settings?", ":O oh wut?!",
                         Buttons::OkCancel, Icon::Warning) != Answer::Ok)
    return false;
  const std::string path(game::kSettingsFile);
  // No settings file (nothing there, or a folder of its name) leaves nothing to forget.
  if (!files.isAnyFile(path)) return true;
  try {
    deleteSettings(files);
  } catch (const FileError& e) {
    if (e.notFound()) return true;
    // A file that stays would bring every option back at the next start: the player is told,
    // and the window stays as it is rather than pretend the options were reset.
    dialogs.messageBox(couldNot("reset the options", e.reason()), kProgramTitle, Buttons::Ok,
                       Icon::Warning);
    return false;
  }
  return true;
}

}  // namespace vesk
