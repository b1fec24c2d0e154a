#pragma once
// The window menu's way back in Win32: "Paste setup" reads the clipboard's text, "Open
// shortcut…" a shortcut chosen in the system's Open dialog, and either sets the window to the
// setup it holds. A text or shortcut that holds none is refused as a LauncherError that says
// why, and the options are left as they were.
#include <windows.h>

#include <optional>
#include <string>

#include "core/launch_options.h"

namespace vesk::win32 {

// "Paste setup" and "Open shortcut…" at the end of the window's system menu, after the modder
// items. A window without a system menu, or whose menu takes no more items, goes without them.
void addSetupMenuItems(HWND window);

// The clipboard's text, or nothing when it holds none. Throws when it cannot be opened.
std::optional<std::wstring> clipboardText(HWND owner);

// The program and the arguments of the shortcut at `path`, as the shell keeps them.
struct ShortcutCommand {
  std::wstring target;
  std::wstring arguments;
};
ShortcutCommand readShortcutCommand(const std::wstring& path);

void pasteSetup(HWND owner, LaunchOptions& options);
// The Open dialog (owned by `owner`) on the desktop, for shortcuts only; Cancel changes nothing.
void openShortcutSetup(HWND owner, LaunchOptions& options);
// The setup of the shortcut at `path`, put in the options.
void openShortcutSetup(const std::wstring& path, LaunchOptions& options);

}  // namespace vesk::win32
