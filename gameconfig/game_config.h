#pragma once
// Backup, reset and restore of the game's own configuration file, "base\veskconfig.cfg".
#include "platform/platform.h"

namespace vesk {

void backupConfig(Dialogs& dialogs, Files& files);
void resetConfig(Dialogs& dialogs, Files& files);
void restoreBackup(Dialogs& dialogs, Files& files);

}  // namespace vesk
