#pragma once
// The settings file that the default options give, with chosen lines replaced: the fixture of
// every test that starts from a stored file.
#include <string>
#include <utility>
#include <vector>

#include "core/version.h"

namespace vesk::testing {

// The 25 lines of the default file, without their line ends.
inline std::vector<std::string> defaultSettingsLines() {
  return {
      "// Vesk Launcher v" VESK_VERSION " configuration file",
      "// Do not modify!",
      "0",
      "0",
      "0",
      "0",
      "0",   // lines 3-7: Check2, Check4, Check5, Check13, Check9
      "90",  // line 8: Text3
      "0",
      "0",
      "0",
      "0",
      "0",                 // lines 9-13: Check8, Check10, Check12, Check14, Check11
      "game/mptollhouse",  // line 14: Text2
      "0",
      "0",
      "0",
      "0",
      "0",
      "0",
      "0",           // lines 15-21: Check21 ... Check18
      "boltcutter",  // line 22: Text1
      "0",
      "0",    // lines 23-24: Check23, Check15
      " 0 ",  // line 25: no refresh rate override
  };
}

inline std::string joinLines(const std::vector<std::string>& lines,
                             const std::string& end = "\r\n") {
  std::string out;
  for (const std::string& line : lines) out += line + end;
  return out;
}

// `changed` holds (line number, content) pairs, lines counted from 1.
inline std::string settingsWith(const std::vector<std::pair<int, std::string>>& changed = {}) {
  std::vector<std::string> lines = defaultSettingsLines();
  for (const auto& [line, content] : changed)
    lines.at(static_cast<std::size_t>(line - 1)) = content;
  return joinLines(lines);
}

inline std::string settingsWith(int line, const std::string& content) {
  return settingsWith({{line, content}});
}

}  // namespace vesk::testing
