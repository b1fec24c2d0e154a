#include "platform/message_inserts.h"

namespace vesk {

std::string fillInserts(std::string_view text, std::string_view insert) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    if (c >= '1' && c <= '9') {
      if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') ++i;
      // A printf-style format between exclamation marks belongs to the insert.
      if (i + 1 < text.size() && text[i + 1] == '!') {
        const std::size_t close = text.find('!', i + 2);
        if (close != std::string_view::npos) i = close;
      }
      out += insert;
    } else if (c == '0') {
      break;
    } else if (c == 'n' || c == 't') {
      out += ' ';
    } else if (c != 'r') {
      out += c;  // %%, %space, %., %!, and anything else the system would print as itself
    }
  }
  return out;
}

}  // namespace vesk
