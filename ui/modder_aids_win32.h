#pragma once
// The system menu's modder items in Win32: the items themselves, the clipboard and the
// shortcut and its Save dialog. Every failure is raised as a LauncherError with the system's
// reason.
#include <windows.h>

#include <string>
#include <vector>

#include "core/launch_options.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/platform.h"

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
  int showCommand = SW_SHOWMINIMIZED;  // as Launch starts the game: minimized, with the focus
};

// A shortcut not made because of its name alone (a device's, or one the folder does not hold):
// another name may do.
class ShortcutNameRefused : public LauncherError {
 public:
  using LauncherError::LauncherError;
};

// Writes the shortcut at `linkPath`, replacing a file of that name, and reads it back: a
// shortcut that does not hold exactly `link` is removed again and reported. It is written
// under a short temporary name in the same folder, so that a name near the longest the folder
// holds is no longer than that on the way; a name the folder does not take whole throws
// ShortcutNameRefused, and nothing is written.
void saveShortcut(Files& files, const std::wstring& linkPath, const ShortcutContent& link);

// The first of `nearestFirst` that is a folder, or empty when none is.
std::wstring firstExistingFolder(const std::vector<std::wstring>& nearestFirst);

// Where shortcuts are made and looked for: the desktop, else the profile, else `gameFolder`
// (the first that exists), or empty when none does.
std::wstring shortcutFolder(const std::wstring& gameFolder);

// The process's working folder, which is the game's; empty when the system cannot say.
std::wstring currentFolder();

// COM for the shell's objects and dialogs, loaded at the first need (a start has no use for
// it), on this thread for as long as it is needed. A thread that already has COM in the other
// mode keeps it: the shell's objects work in either.
class ComApartment {
 public:
  ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment();

 private:
  HRESULT hr_;
};

// The clipboard held open by `owner` for as long as this lives. One that another program keeps
// past a moment is told as such, not as the system's "Access denied.".
class ClipboardOpen {
 public:
  explicit ClipboardOpen(HWND owner);
  ClipboardOpen(const ClipboardOpen&) = delete;
  ClipboardOpen& operator=(const ClipboardOpen&) = delete;
  ~ClipboardOpen();
};

// A shortcut for these options, vesk.exe of the working directory with the command line's
// console commands, where the player chooses in the system's Save dialog (owned by `owner`),
// which opens on the desktop (or the profile, or the game folder, the first that exists) with a
// name that says what the setup starts. Cancel writes nothing. A name refused is told through
// `boxes` and the dialog comes again.
void createShortcut(HWND owner, const LaunchOptions& options, Files& files, Dialogs& boxes);

}  // namespace vesk::win32
