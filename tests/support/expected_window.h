#pragma once
// The main window as it must look, written out by hand: every control's kind, caption or
// default text, twip rectangle and frame, and the keyboard order. The unit tests compare the
// control table with this, the end-to-end tests compare the real window with it, so neither
// reads its expectations back from the code under test.
#include <string>
#include <vector>

#include "ui/control_table.h"

namespace vesk::testing {

using K = ui::ControlKind;
using ui::Rect;

struct Expected {
  const char* name;
  K kind;
  const char* text;
  Rect twips;
  const char* parent;
};

// Rectangles in twips from the top-left corner of the window's client area.
inline const std::vector<Expected> kExpected = {
    {"Image1", K::Picture, "", {480, 120, 720, 720}, ""},
    {"Label1", K::Label, "Vesk Launcher v" VESK_VERSION, {120, 840, 1575, 255}, ""},
    {"Command1", K::Button, "Launch", {120, 1320, 1455, 495}, ""},
    {"Command3", K::Button, "Reset config", {120, 1920, 1455, 495}, ""},
    {"Command4", K::Button, "Reset options", {120, 2520, 1455, 495}, ""},
    {"Command2", K::Button, "Backup config", {120, 3120, 1455, 495}, ""},
    {"Command5", K::Button, "Restore backup", {120, 3720, 1455, 495}, ""},
    {"Frame3", K::Frame, "Video", {1680, 120, 6735, 1815}, ""},
    {"Frame5", K::Frame, "Modding", {1680, 2040, 6735, 1815}, ""},
    {"Frame4", K::Frame, "Little changes", {1680, 3960, 6735, 1815}, ""},
    {"Check1", K::Check, "Quality override", {1800, 360, 1455, 375}, "Frame3"},
    {"Combo2", K::Combo, "Low", {1800, 720, 1815, 315}, ""},
    {"Check22", K::Check, "Refresh rate override", {1800, 1080, 1815, 375}, "Frame3"},
    {"Text5", K::Text, "60", {1800, 1440, 495, 285}, ""},
    {"Check6", K::Check, "Resolution override", {3960, 360, 1695, 375}, "Frame3"},
    {"Combo3", K::Combo, "320x240", {3960, 720, 1815, 315}, ""},
    {"Check14", K::Check, "Cull back-faced polygons", {3960, 1080, 2175, 375}, "Frame3"},
    {"Check27", K::Check, "\"Jitter\" effect", {3960, 1440, 1335, 375}, ""},
    {"Check26", K::Check, "Filtering override", {6360, 360, 1575, 375}, ""},
    {"Combo4", K::Combo, "Nearest", {6360, 720, 1695, 315}, ""},
    {"Check28", K::Check, "Aspect ratio override", {6360, 1080, 1935, 375}, ""},
    {"Combo5", K::Combo, "4:3", {6360, 1440, 855, 315}, ""},
    {"Check10", K::Check, "Developer mode", {1800, 2280, 1575, 375}, ""},
    {"Check2", K::Check, "Quicker console access", {1800, 2640, 2055, 375}, ""},
    {"Check11", K::Check, "Start user map", {1800, 3000, 1335, 375}, ""},
    {"Text2", K::Text, "game/mptollhouse", {1800, 3360, 1815, 285}, ""},
    {"Check3", K::Check, "Start specific level", {3960, 2280, 1695, 375}, ""},
    {"Combo1", K::Combo, "Amber Gate", {3960, 2640, 1815, 315}, ""},
    {"Check18", K::Check, "Launch mod", {3960, 3000, 1215, 375}, ""},
    {"Text1", K::Text, "boltcutter", {3960, 3360, 1815, 285}, ""},
    {"Check17", K::Check, "Disable sound", {6360, 2280, 1455, 375}, ""},
    {"Check24", K::Check, "Low quality sound", {6360, 2640, 1695, 375}, ""},
    {"Check8", K::Check, "Reload scripts", {6360, 3000, 1455, 375}, ""},
    {"Check5", K::Check, "Enable mods (Demo)", {6360, 3360, 1815, 375}, ""},
    {"Check9", K::Check, "FOV override", {1800, 4200, 1335, 375}, ""},
    {"Text3", K::Text, "90", {3120, 4200, 495, 285}, ""},
    {"Check12", K::Check, "Load last quicksave", {1800, 4560, 1815, 375}, ""},
    {"Check7", K::Check, "Low memory config", {1800, 4920, 1695, 375}, ""},
    {"Check4", K::Check, "Skip intro quotes (Demo)", {1800, 5280, 2055, 375}, ""},
    {"Check16", K::Check, "No muzzle flash", {3960, 4200, 1575, 375}, ""},
    {"Check19", K::Check, "No blood effects", {3960, 4560, 1575, 375}, ""},
    {"Check23", K::Check, "Show FPS counter", {3960, 4920, 1695, 375}, ""},
    {"Check20", K::Check, "Enable \"Lag-O-Meter\"", {3960, 5280, 2055, 375}, "Frame4"},
    {"Check15", K::Check, "Thirdperson death", {6360, 4200, 1695, 375}, ""},
    {"Check21", K::Check, "Thirdperson view", {6360, 4560, 1575, 375}, ""},
    {"Check25", K::Check, "No in-game messages", {6360, 4920, 1935, 375}, ""},
    {"Check13", K::Check, "\"Last Lullaby\" fix", {6360, 5280, 1935, 375}, ""},
};

// Every control Tab reaches or passes over, from "Launch" on, in the order they are made; frames
// and the label take no focus and are passed over like disabled fields.
inline const std::vector<std::string> kTabOrder = {
    "Command1", "Label1",  "Command3", "Command4", "Frame3",   "Check22", "Check14", "Check6",
    "Check1",   "Text5",   "Combo3",   "Combo2",   "Frame5",   "Check8",  "Check10", "Check5",
    "Check11",  "Text2",   "Check3",   "Combo1",   "Check26",  "Combo4",  "Check18", "Text1",
    "Check16",  "Check19", "Check4",   "Check2",   "Check12",  "Check21", "Check9",  "Text3",
    "Check23",  "Check15", "Frame4",   "Check20",  "Check25",  "Check13", "Check7",  "Check27",
    "Check28",  "Combo5",  "Check17",  "Check24",  "Command2", "Command5"};

}  // namespace vesk::testing
