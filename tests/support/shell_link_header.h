#pragma once
// What a shortcut's header says about how the shell shows the program it starts. Wine's shell
// link writes it but does not read it back (GetShowCmd of a loaded shortcut is always
// SW_SHOWNORMAL), so tests read the file as the shell link format lays it out: the header's
// ShowCommand, a 32-bit little-endian number 60 bytes in.
#include <cstddef>
#include <string>

namespace vesk::testing {

// -1 for bytes too short to be a shortcut.
inline int showCommandOf(const std::string& shortcut) {
  constexpr std::size_t kAt = 60;
  if (shortcut.size() < kAt + 4) return -1;
  unsigned value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<unsigned>(static_cast<unsigned char>(shortcut[kAt + i])) << (8 * i);
  return static_cast<int>(value);
}

}  // namespace vesk::testing
