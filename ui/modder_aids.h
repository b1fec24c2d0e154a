#pragma once
// What the window's system menu offers modders: the command line or its console commands alone
// on the clipboard, and a shortcut that starts the game with the same console commands
// without the launcher. Portable: the names, texts and the shortcut's arguments; the Win32 side
// does the rest.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/command_line.h"
#include "core/game.h"

namespace vesk {

// WM_SYSCOMMAND ids: Windows keeps the low four bits of these to itself, and ids from 0xF000
// up are its own commands.
inline constexpr unsigned kCopyCommandLineCommand = 0x0110;
inline constexpr unsigned kCreateShortcutCommand = 0x0120;
inline constexpr unsigned kCopyConsoleCommandsCommand = 0x0130;
// Each with an access key of its own, none that the system's items take (Restore, Move, Size,
// Minimize, Maximize, Close: R, M, S, N, X, C), so that Alt+Space and a letter picks it.
inline constexpr std::string_view kCopyCommandLineItem = "Copy command &line";
inline constexpr std::string_view kCopyConsoleCommandsItem = "Copy c&onsole commands";
inline constexpr std::string_view kCreateShortcutItem = "Create s&hortcut\xE2\x80\xA6";

using game::kShortcutDescription;
inline constexpr std::string_view kShortcutDialogTitle = "Create shortcut";
inline constexpr std::string_view kShortcutFailureTitle = "Shortcut not created";
inline constexpr std::string_view kClipboardFailureTitle = "Command line not copied";
inline constexpr std::string_view kConsoleCommandsFailureTitle = "Console commands not copied";
// Why a copy failed when another program holds the clipboard open; it keeps what it held.
inline constexpr std::string_view kClipboardInUse =
    "another program is using the clipboard. Try again in a moment.";
// Longest arguments a shortcut is given. Wine keeps thousands of characters but garbles them,
// without a word, past the 16-bit length the file stores, and each Windows version's shell may
// keep a different number. So the bound is the conservative INFOTIPSIZE (1024 with the final
// null), a longer line is refused rather than cut, and saving reads the shortcut back.
inline constexpr std::size_t kShortcutArgumentsMax = 1023;

// The longest file name, in bytes of UTF-8, that every file system the game is played on
// holds: Windows counts 255 UTF-16 units, a Linux file system under Wine 255 bytes (and Wine
// cuts a longer name without a word). No character takes fewer bytes than units, so the bytes
// bound both.
inline constexpr std::size_t kFileNameMax = 255;
// Ends a part of a proposed name that was cut short.
inline constexpr std::string_view kCutMark = "\xE2\x80\xA6";  // …

// The name a new shortcut is offered under: what the setup starts, so that each setup keeps a
// shortcut of its own. "Vesk - <mod> - <user map> - <level>.lnk" with those that Launch would
// send, the map by its last name; "Vesk.lnk" when none. Characters a file name cannot hold
// become "_". Each part is cut to at most 40 characters, all of them shorter alike where the
// name would not fit kFileNameMax, never inside a character, and a part cut ends in kCutMark.
std::string shortcutFileName(const LaunchOptions& options);

// The device that Windows opens for a file of this name (its last part only) instead of a
// file, as written in it ("con" for "con.txt.lnk"), or nothing for an ordinary name. Windows
// takes the name up to its first dot, without the spaces before it, in any case.
std::optional<std::string> reservedDeviceName(std::string_view fileName);
// Why a shortcut of such a name is not made.
std::string reservedNameReason(std::string_view device);
// Why a shortcut whose name the folder does not take is not made.
inline constexpr std::string_view kNameRefused =
    "the folder cannot hold a file of that name (it may be too long). Choose a shorter name.";

// The console commands alone: the command line without its leading "vesk.exe ", which the
// shortcut's target stands for, and which a store's launch options box or a script does not want.
std::string shortcutArguments(const std::string& commandLine);

}  // namespace vesk
