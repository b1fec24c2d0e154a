#pragma once
// Stored text lines holding a NUL or a lone LF, as an editor, a sync tool or a damaged disk may
// leave them, with what the field, the game's command line and the next write must all agree
// on: the line up to that character. Shared by the tests of each layer that shows it.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/known_names.h"
#include "tests/support/settings_files.h"

namespace vesk::testing {

struct CutTextLine {
  std::string name;
  std::vector<std::pair<std::string, std::string>>
      stored;               // the file's lines that differ from the defaults, by option
  std::string field;        // the field of the odd line ...
  std::string shown;        // ... shows this
  std::string commandLine;  // what the game is started with
  std::vector<std::pair<std::string, std::string>> written;  // the lines the next launch writes
};

inline std::vector<CutTextLine> cutTextLines() {
  using namespace std::string_literals;
  return {
      {"NUL in the mod folder, Launch mod on",
       {{"Check18", "1"}, {"Text1", "my\0mod"s}},
       "Text1",
       "my",
       "vesk.exe +seta g_tips 1 +set fs_game my +seta com_showFPS 0 ",
       {{"Check18", "1"}, {"Text1", "my"}}},
      {"lone LF in the user map path, Start user map on",
       {{"Check11", "1"}, {"Text2", "game/a\nb"}},
       "Text2",
       "game/a",
       "vesk.exe +map game/a " + kDefaultTail,
       {{"Check11", "1"}, {"Text2", "game/a"}}},
      {"NUL first in the field of view, FOV override and the FPS counter on",
       {{"Check9", "1"},
        {"Text3",
         "\0"
         "110"s},
        {"Check23", "1"}},
       "Text3",
       "",
       "vesk.exe +seta g_fov  +seta g_tips 1 +seta com_showFPS 1 ",
       {{"Check9", "1"}, {"Text3", ""}, {"Check23", "1"}}},
      {"LF then NUL in the mod folder, Launch mod off",
       {{"Text1", "mod\n\0x"s}},
       "Text1",
       "mod",
       kDefaultCommandLine,
       {{"Text1", "mod"}}},
  };
}

}  // namespace vesk::testing
