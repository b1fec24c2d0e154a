#include "ui/reset_options.h"

#include <exception>
#include <string>

#include "core/game.h"
#include "platform/files.h"

namespace vesk {

bool resetOptions(Dialogs& dialogs) {
  if (dialogs.messageBox("Are you sure you want to reset your settings?", ":O oh wut?!",
                         Buttons::OkCancel, Icon::Warning) != Answer::Ok)
    return false;
  try {
    deleteFile(std::string(game::kSettingsFile));
  } catch (const std::exception&) {
    // Whatever kept the file (none there, read-only, in use), the window is reset all the same.
  }
  return true;
}

}  // namespace vesk
