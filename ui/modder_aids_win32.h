#pragma once
// The system menu's modder items in Win32: the items themselves, the clipboard and the
// shortcut and its Save dialog. Every failure is raised as a LauncherError with the system's
// reason.
#include <windows.h>

#include <string>

#include "core/launch_options.h"
#include "platform/files.h"

namespace vesk::win32 {

// A separator, then "Copy command line", "Copy console commands" and "Create shortcut…",
// at the end of the window's system menu. A window without a system menu, or whose menu takes no
// more items, goes without them.
void addModderMenuItems(HWND window);

// Puts `text` on the clipboard as CF_UNICODETEXT, replacing what was there; what fails before
// the clipboard is emptied leaves it as it was. `allocate` is GlobalAlloc but in tests.
using GlobalAllocFn = HGLOBAL(WINAPI*)(UINT, SIZE_T);
void copyToClipboard(HWND owner, const std::string& text, GlobalAllocFn allocate = GlobalAlloc);

struct ShortcutContent {
  std::wstring target;     // full path of the program
  std::wstring arguments;  // verbatim
  std::wstring workingDirectory;
  std::wstring iconFile;
  int iconIndex = 0;
  std::wstring description;
};

// Writes the shortcut at `linkPath`, replacing a file of that name, and reads it back: a
// shortcut that does not hold exactly `link` is removed again and reported.
void saveShortcut(Files& files, const std::wstring& linkPath, const ShortcutContent& link);

// A shortcut for these options, vesk.exe of the working directory with the command line's
// console commands, where the player chooses in the system's Save dialog (owned by `owner`),
// which opens on the desktop with a name that says what the setup starts. Cancel writes nothing.
void createShortcut(HWND owner, const LaunchOptions& options, Files& files);

}  // namespace vesk::win32
