#include "gameconfig/game_config.h"

#include <string>

#include "core/game.h"
#include "platform/errors.h"
#include "platform/file_replace.h"

namespace vesk {
namespace {

const std::string kConfig(game::kConfigFile);
const std::string kBackup(game::kBackupFile);
const std::string kConfigName(game::kConfigName);
const std::string kBackupName(game::kBackupName);

bool confirmed(Dialogs& dialogs, const std::string& text, const std::string& title) {
  return dialogs.messageBox(text, title, Buttons::OkCancel, Icon::Warning) == Answer::Ok;
}

void tell(Dialogs& dialogs, const std::string& text, const std::string& title) {
  dialogs.messageBox(text, title, Buttons::Ok, Icon::None);
}

void warn(Dialogs& dialogs, const std::string& text) {
  dialogs.messageBox(text, "OH NOES", Buttons::Ok, Icon::Warning);
}

}  // namespace

// A missing "base" folder counts as a missing file in all three: there is nothing to back up,
// to delete or to restore, and creating the folder is left to the game.

void backupConfig(Dialogs& dialogs, Files& files) {
  if (!confirmed(dialogs, "Are you sure you want to back up your Vesk configuration?",
                 ":O OH LOL!!"))
    return;
  std::string bytes;
  try {
    bytes = files.readFile(kConfig);
  } catch (const FileError& e) {
    if (e.notFound())
      tell(dialogs, "You don't have a " + kConfigName + " to back up.", ">_>");
    else
      warn(dialogs, couldNot("back up " + kConfigName, e.reason()));
    return;
  }
  try {
    // Replaced as the settings are, so that a backup cut short leaves the old one whole and
    // the next clears what it left; earlier versions copied through "veskbackup.cfg.copying".
    replaceWhole(files, kBackup, bytes, ".copying");
  } catch (const FileError& e) {
    warn(dialogs, couldNot("back up " + kConfigName, e.reason()));
    return;
  }
  tell(dialogs, "Copied to " + kBackupName + ".", "OH WOWZ");
}

void resetConfig(Dialogs& dialogs, Files& files) {
  if (!confirmed(dialogs, "Are you sure you want to reset your Vesk configuration?",
                 ":O OH SNAPZ!!"))
    return;
  try {
    files.deleteFile(kConfig);
  } catch (const FileError& e) {
    // No file is as good as a deleted one; any other failure leaves it there.
    if (!e.notFound()) {
      warn(dialogs, couldNot("delete " + kConfigName, e.reason()));
      return;
    }
  }
  tell(dialogs, kConfigName + " has been deleted.", "OH NOES");
}

void restoreBackup(Dialogs& dialogs, Files& files) {
  if (!confirmed(dialogs, "Are you sure you want to restore your backed up Vesk configuration?",
                 ":O OH LOL!!"))
    return;
  try {
    // A backup the player hid, or a tool marked as the system's, is the backup all the same.
    if (!files.isAnyFile(kBackup)) {
      tell(dialogs, "You don't have a backup.", ">_>");
      return;
    }
    // One move replaces the configuration: the player always has either the old one or the
    // backup, never neither. The backup is used up by it.
    files.replaceFile(kBackup, kConfig);
  } catch (const FileError& e) {
    warn(dialogs, couldNot("restore the backup", e.reason()));
    return;
  }
  tell(dialogs, "Backup config restored.", "OH NOES0RZ");
}

}  // namespace vesk
