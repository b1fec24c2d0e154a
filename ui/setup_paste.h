#pragma once
// What the window menu offers to bring a setup back: the clipboard's text, or a shortcut's
// target and arguments, read as the command line they are. Portable: the items, titles and
// messages; ui/setup_paste_win32 reads the clipboard and the shortcut.
#include <string>
#include <string_view>

#include "core/setup_reader.h"

namespace vesk {

// WM_SYSCOMMAND ids after the modder items' (ui/modder_aids.h).
inline constexpr unsigned kPasteSetupCommand = 0x0140;
inline constexpr unsigned kOpenShortcutCommand = 0x0150;
// Access keys of their own: none of the system's items (R, M, S, N, X, C) nor the modder
// items' (L, O, H) takes P or E.
inline constexpr std::string_view kPasteSetupItem = "&Paste setup";
inline constexpr std::string_view kOpenShortcutItem = "Op&en shortcut\xE2\x80\xA6";

inline constexpr std::string_view kPasteFailureTitle = "Setup not pasted";
inline constexpr std::string_view kOpenFailureTitle = "Shortcut not opened";
inline constexpr std::string_view kOpenDialogTitle = "Open shortcut";

// The whole message for a clipboard whose text is no setup.
std::string pasteRefusal(const SetupProblem& problem);
// The same for a clipboard that holds no text at all (a picture, files, nothing).
std::string pasteRefusalNoText();
// The whole message for a shortcut whose target and arguments are no setup.
std::string shortcutRefusal(const std::string& path, const SetupProblem& problem);

}  // namespace vesk
