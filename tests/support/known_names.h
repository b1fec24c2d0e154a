#pragma once
// Names and texts that many tests expect, written out by hand once rather than read from the
// code under test.
#include <string>

namespace vesk::testing {

inline const std::string kSettingsFile = "VeskLauncher.cfg";
inline const std::string kConfigFile = "base\\veskconfig.cfg";
inline const std::string kBackupFile = "base\\veskbackup.cfg";
// What the stand-in game (tests/standin) writes when it starts.
inline const std::string kGameRecord = "vesk-started.txt";
// The command line the default options start the game with.
inline const std::string kDefaultCommandLine = "vesk.exe +seta g_tips 1 +seta com_showFPS 0 ";

}  // namespace vesk::testing
