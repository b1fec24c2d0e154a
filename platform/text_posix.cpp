#include "platform/text.h"

namespace vesk {

std::string utf8ToAnsi(const std::string& utf8) { return utf8; }
std::string ansiToUtf8(const std::string& ansi) { return ansi; }

}  // namespace vesk
