#pragma once
// Backup, reset and restore of the game's own configuration file, "base\veskconfig.cfg".
#include "platform/platform.h"

namespace vesk {

void backupConfig(Dialogs& dialogs);
void resetConfig(Dialogs& dialogs);
void restoreBackup(Dialogs& dialogs);

}  // namespace vesk
