#include "platform/text.h"

namespace vesk {

std::string utf8ToAnsi(const std::string& utf8) { return utf8; }
std::string ansiToUtf8(const std::string& ansi) { return ansi; }
std::optional<std::string> utf8ToAnsiExactly(const std::string& utf8) { return utf8; }
// The native build has no user locale of its own: numbers are read as in the C locale.
std::string decimalSeparator() { return "."; }

}  // namespace vesk
