#pragma once
// The launcher's own settings file, "VeskLauncher.cfg": positional CR LF lines of 8-bit text,
// each in the system's ANSI code page as earlier versions wrote it, or in UTF-8 where that code
// page cannot hold a text. Files that editors saved as UTF-8 or UTF-16 with a mark read too.
// Every version reads and writes lines 1 to 25; a stored option added later takes a line after
// them, which a file of an earlier version lacks.
#include <optional>
#include <string>
#include <string_view>

#include "core/launch_options.h"
#include "platform/files.h"

namespace vesk {

// The file's bytes for these options.
std::string formatSettings(const LaunchOptions& options);
// Applies the bytes of a settings file, line by line, each at once (a box it checks runs its
// rule). Returns false at the first failure, with the values applied before it kept: a file
// that ends before line 25, or a flag line up to it that is no number. A later option's line
// that is missing or no flag leaves the option at its default.
bool applySettings(const std::string& bytes, LaunchOptions& options);

// Writes the file, keeping its hidden and system attributes, through a temporary file of this
// process's own; a symbolic link is followed and its final target replaced (made anew when it
// is gone). Throws FileError, naming the settings file, when it cannot be written.
void writeSettings(const LaunchOptions& options, Files& files);
// Reads the file into `options`. A file another program holds is waited for a moment, then
// left as it is, the options at their defaults; so is any file that cannot be read. A file
// whose content fails the reader is deleted (as deleteSettings does), silently; a failing
// deletion throws.
void readSettings(LaunchOptions& options, Files& files);
// Deletes the stored settings. A settings file that is a symbolic link stays one: the file at
// its end is deleted, for the next launch to store through the link again (Windows' delete
// would take the link itself, Wine's would leave it and its file a plain one at that launch).
// Throws FileError.
void deleteSettings(Files& files);

// How a flag line reads: nothing when it is not a number, otherwise whether the number is 1.
std::optional<bool> flagEqualsOne(std::string_view line, std::string_view decimalSeparator);

}  // namespace vesk
