#pragma once
// The settings file that the default options give, with chosen lines replaced: the fixture of
// every test that starts from a stored file.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/version.h"

namespace vesk::testing {

// The line that stores each option, counted from 1: lines 3 to 25 in the order earlier
// versions wrote them. Every other option is not stored. Plain constants, so that a program
// without the launcher's code (the benchmark's baseline) writes the file by them too.
struct StoredLine {
  std::string_view option;
  int line;
};
inline constexpr StoredLine kStoredLines[] = {
    {"Check2", 3},   {"Check4", 4},   {"Check5", 5},   {"Check13", 6},  {"Check9", 7},
    {"Text3", 8},    {"Check8", 9},   {"Check10", 10}, {"Check12", 11}, {"Check14", 12},
    {"Check11", 13}, {"Text2", 14},   {"Check21", 15}, {"Check25", 16}, {"Check27", 17},
    {"Check16", 18}, {"Check19", 19}, {"Check20", 20}, {"Check18", 21}, {"Text1", 22},
    {"Check23", 23}, {"Check15", 24}, {"Text5", 25},
};
// A field whose line holds its text only while its box is checked, and zero in number form
// otherwise; its box has no line of its own.
struct KeptWhileChecked {
  std::string_view field;
  std::string_view box;
};
inline constexpr KeptWhileChecked kKeptWhileChecked[] = {{"Text5", "Check22"}};
inline constexpr std::string_view kNumberFormZero = " 0 ";

// The line of a stored option; throws for one that is not stored.
inline int lineOf(std::string_view option) {
  for (const auto& [name, line] : kStoredLines)
    if (name == option) return line;
  throw std::out_of_range(std::string(option) + " has no line in the settings file");
}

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
      "0",                           // lines 23-24: Check23, Check15
      std::string(kNumberFormZero),  // line 25: no refresh rate override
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

// The same with each line named by the option it stores: a box's "1" or "0", a field's text.
inline std::string settingsWith(const std::vector<std::pair<std::string, std::string>>& changed) {
  std::vector<std::pair<int, std::string>> lines;
  for (const auto& [option, content] : changed) lines.emplace_back(lineOf(option), content);
  return settingsWith(lines);
}

inline std::string settingsWith(int line, const std::string& content) {
  return settingsWith({{line, content}});
}

inline std::string settingsWith(const std::string& option, const std::string& content) {
  return settingsWith({{option, content}});
}

// The file of the player whose game folder they may not write to (tests/e2e/unprivileged.sh):
// "FOV override" ticked, its field at 100, and a header of the player's own, which no version
// reads.
inline std::string unwritableFolderSettings() {
  std::string file = settingsWith({{"Check9", "1"}, {"Text3", "100"}});
  const std::string header = "// settings of a player";
  return header + file.substr(file.find("\r\n"));
}

}  // namespace vesk::testing
