#pragma once
// The launcher's own settings file, "VeskLauncher.cfg": 25 positional CR LF lines of 8-bit text
// in the system's ANSI code page.
#include <optional>
#include <string>
#include <string_view>

#include "core/launch_options.h"

namespace vesk {

// The file's bytes for these options.
std::string formatSettings(const LaunchOptions& options);
// Applies the bytes of a settings file, line by line, each at once (a box it checks runs its
// rule). Returns false at the first failure, with the values applied before it kept.
bool applySettings(const std::string& bytes, LaunchOptions& options);

// Writes the file, keeping its hidden and system attributes; throws LauncherError when it
// cannot be written.
void writeSettings(const LaunchOptions& options);
// Reads the file into `options`. A file another program holds is waited for a moment, then
// left as it is, the options at their defaults; so is any file that cannot be read. A file
// whose content fails the reader is deleted, silently; a failing deletion throws.
void readSettings(LaunchOptions& options);

// How a flag line reads: nothing when it is not a number, otherwise whether the number is 1.
std::optional<bool> flagEqualsOne(std::string_view line, std::string_view decimalSeparator);

}  // namespace vesk
