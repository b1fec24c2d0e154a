#pragma once
// 8-bit text in the system's ANSI code page, as files of earlier launcher versions hold it.
// Portable code keeps text as UTF-8; these convert at the file boundary. On POSIX the system
// code page is UTF-8, so both are the identity there.
#include <optional>
#include <string>

namespace vesk {

std::string utf8ToAnsi(const std::string& utf8);
std::string ansiToUtf8(const std::string& ansi);
// The text in the ANSI code page when that holds every character of it as it is (no
// replacement, no look-alike); nothing otherwise.
std::optional<std::string> utf8ToAnsiExactly(const std::string& utf8);

// The decimal separator of the user's locale, UTF-8 ("." where the system names none).
std::string decimalSeparator();

}  // namespace vesk
