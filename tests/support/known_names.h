#pragma once
// Names and texts that many tests expect, written out by hand once rather than read from the
// code under test.
#include <string>

#include "core/version.h"

namespace vesk::testing {

// The window's caption and the failure messages' title: the version is the build's own.
inline const std::string kLauncherTitle = "Vesk Launcher v" VESK_VERSION;

inline const std::string kSettingsFile = "VeskLauncher.cfg";
inline const std::string kConfigFile = "base\\veskconfig.cfg";
inline const std::string kBackupFile = "base\\veskbackup.cfg";
// What the stand-in game (tests/standin) writes when it starts.
inline const std::string kGameRecord = "vesk-started.txt";
// The command line the default options start the game with: its one home on the tests' side. A
// plain constant too, for a program without the launcher's code (the benchmark's baseline).
inline constexpr char kDefaultCommandLineText[] = "vesk.exe +seta g_tips 1 +seta com_showFPS 0 ";
inline const std::string kDefaultCommandLine = kDefaultCommandLineText;
// The game's name and the space before its commands, which every command line starts with.
inline const std::string kProgramAndSpace = "vesk.exe ";
// Its commands, which the default options end every command line with.
inline const std::string kDefaultTail = kDefaultCommandLine.substr(kProgramAndSpace.size());
// What the launcher says when the game is not beside it.
inline const std::string kMissingGameText =
    "Vesk.exe was not found! Make sure the Launcher is in your Vesk directory.";
inline const std::string kMissingGameTitle = "Warning!! OMFGBBQ!!1!";
// The first line of Launch's tooltip, before the command line.
inline const std::string kLaunchTip =
    "Saves your choices to VeskLauncher.cfg, starts the game with this command line and closes:\n";
// A tip as one line: its line breaks (the launcher breaks lines at spaces) and any no-break
// space as plain spaces. Launch's tip so reads as oneLine(kLaunchTip) and the command line it
// starts.
inline std::string oneLine(std::string tip) {
  for (std::size_t at; (at = tip.find("\xC2\xA0")) != std::string::npos;) tip.replace(at, 2, " ");
  for (char& c : tip)
    if (c == '\n') c = ' ';
  return tip;
}
// A folder name with characters of the Western code page (é) and outside it (Ω, 日本).
inline const std::string kNonAsciiFolder =
    " Spiele \xCE\xA9mega \xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9";

}  // namespace vesk::testing
