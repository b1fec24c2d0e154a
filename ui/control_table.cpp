#include "ui/control_table.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/launch_options.h"

namespace vesk::ui {
namespace {

using K = ControlKind;

// Ids by kind: Check n is 100 + n, Combo 200 + n, Text 300 + n, Command 400 + n, Frame 500 + n,
// then the label and the picture; clear of IDOK/IDCANCEL and of the ids 1000 and 1001 that a
// drop-down's own list and field carry.
// Option controls leave `text` empty here: their caption or default text comes from the
// options model, so the two can never disagree.
constexpr std::array<ControlSpec, 47> kRows{{
    // Left column.
    {"Image1", K::Picture, {}, {480, 120, 720, 720}, {}, 701},
    {"Command1", K::Button, "Launch", {120, 1320, 1455, 495}, {}, 401},
    {"Label1", K::Label, kWindowCaption, {120, 840, 1575, 255}, {}, 601},
    {"Command3", K::Button, "Reset config", {120, 1920, 1455, 495}, {}, 403},
    {"Command4", K::Button, "Reset options", {120, 2520, 1455, 495}, {}, 404},
    // Video.
    {"Frame3", K::Frame, "Video", {1680, 120, 6735, 1815}, {}, 503},
    {"Check22", K::Check, {}, {1800, 1080, 1815, 375}, "Frame3", 122},
    {"Check14", K::Check, {}, {3960, 1080, 2175, 375}, "Frame3", 114},
    {"Check6", K::Check, {}, {3960, 360, 1695, 375}, "Frame3", 106},
    {"Check1", K::Check, {}, {1800, 360, 1455, 375}, "Frame3", 101},
    {"Text5", K::Text, {}, {1800, 1440, 495, 285}, {}, 305},
    {"Combo3", K::Combo, {}, {3960, 720, 1815, 315}, {}, 203},
    {"Combo2", K::Combo, {}, {1800, 720, 1815, 315}, {}, 202},
    // Modding.
    {"Frame5", K::Frame, "Modding", {1680, 2040, 6735, 1815}, {}, 505},
    {"Check8", K::Check, {}, {6360, 3000, 1455, 375}, {}, 108},
    {"Check10", K::Check, {}, {1800, 2280, 1575, 375}, {}, 110},
    {"Check5", K::Check, {}, {6360, 3360, 1815, 375}, {}, 105},
    {"Check11", K::Check, {}, {1800, 3000, 1335, 375}, {}, 111},
    {"Text2", K::Text, {}, {1800, 3360, 1815, 285}, {}, 302},
    {"Check3", K::Check, {}, {3960, 2280, 1695, 375}, {}, 103},
    {"Combo1", K::Combo, {}, {3960, 2640, 1815, 315}, {}, 201},
    {"Check26", K::Check, {}, {6360, 360, 1575, 375}, {}, 126},
    {"Combo4", K::Combo, {}, {6360, 720, 1695, 315}, {}, 204},
    {"Check18", K::Check, {}, {3960, 3000, 1215, 375}, {}, 118},
    {"Text1", K::Text, {}, {3960, 3360, 1815, 285}, {}, 301},
    // Little changes. Its frame is created where its one child, Check20, takes the focus,
    // between Check15 and Check25: a frame itself never takes the focus, so only its place
    // among its siblings decides when Tab walks into it.
    {"Check16", K::Check, {}, {3960, 4200, 1575, 375}, {}, 116},
    {"Check19", K::Check, {}, {3960, 4560, 1575, 375}, {}, 119},
    {"Check4", K::Check, {}, {1800, 5280, 2055, 375}, {}, 104},
    {"Check2", K::Check, {}, {1800, 2640, 2055, 375}, {}, 102},
    {"Check12", K::Check, {}, {1800, 4560, 1815, 375}, {}, 112},
    {"Check21", K::Check, {}, {6360, 4560, 1575, 375}, {}, 121},
    {"Check9", K::Check, {}, {1800, 4200, 1335, 375}, {}, 109},
    {"Text3", K::Text, {}, {3120, 4200, 495, 285}, {}, 303},
    {"Check23", K::Check, {}, {3960, 4920, 1695, 375}, {}, 123},
    {"Check15", K::Check, {}, {6360, 4200, 1695, 375}, {}, 115},
    {"Frame4", K::Frame, "Little changes", {1680, 3960, 6735, 1815}, {}, 504},
    {"Check20", K::Check, {}, {3960, 5280, 2055, 375}, "Frame4", 120},
    {"Check25", K::Check, {}, {6360, 4920, 1935, 375}, {}, 125},
    {"Check13", K::Check, {}, {6360, 5280, 1935, 375}, {}, 113},
    {"Check7", K::Check, {}, {1800, 4920, 1695, 375}, {}, 107},
    {"Check27", K::Check, {}, {3960, 1440, 1335, 375}, {}, 127},
    {"Check28", K::Check, {}, {6360, 1080, 1935, 375}, {}, 128},
    {"Combo5", K::Combo, {}, {6360, 1440, 855, 315}, {}, 205},
    {"Check17", K::Check, {}, {6360, 2280, 1455, 375}, {}, 117},
    {"Check24", K::Check, {}, {6360, 2640, 1695, 375}, {}, 124},
    {"Command2", K::Button, "Backup config", {120, 3120, 1455, 495}, {}, 402},
    {"Command5", K::Button, "Restore backup", {120, 3720, 1455, 495}, {}, 405},
}};

std::array<ControlSpec, kRows.size()> withModelTexts() {
  static const LaunchOptions defaults;  // outlives the table: its texts are viewed, not copied
  std::array<ControlSpec, kRows.size()> rows = kRows;
  for (ControlSpec& row : rows) {
    switch (row.kind) {
      case K::Check: row.text = entryInfo(row.name).caption; break;
      case K::Combo:
      case K::Text: row.text = defaults.text(row.name); break;
      default: break;
    }
  }
  return rows;
}

}  // namespace

std::span<const ControlSpec> controlTable() {
  static const std::array<ControlSpec, kRows.size()> rows = withModelTexts();
  return rows;
}

const ControlSpec& control(std::string_view name) {
  for (const ControlSpec& item : controlTable())
    if (item.name == name) return item;
  throw std::out_of_range("no control named " + std::string(name));
}

const ControlSpec* controlById(int id) {
  for (const ControlSpec& item : controlTable())
    if (item.id == id) return &item;
  return nullptr;
}

int scaleTwips(int twips, int dpi) {
  // Wide enough for any twips value times any DPI; halves go away from zero like MulDiv.
  const std::int64_t product = static_cast<std::int64_t>(twips) * dpi;
  const std::int64_t half = kTwipsPerInch / 2;
  const std::int64_t rounded =
      product >= 0 ? (product + half) / kTwipsPerInch : -((-product + half) / kTwipsPerInch);
  return static_cast<int>(rounded);
}

Rect scaleTwips(const Rect& twips, int dpi) {
  return {scaleTwips(twips.left, dpi), scaleTwips(twips.top, dpi), scaleTwips(twips.width, dpi),
          scaleTwips(twips.height, dpi)};
}

Rect layoutRect(const ControlSpec& item, int dpi) {
  Rect r = scaleTwips(item.twips, dpi);
  if (!item.parent.empty()) {
    // Subtract the frame's scaled corner, not the twips difference, so rounding cannot move
    // a child by a pixel against its neighbours held by the window.
    const Rect frame = scaleTwips(control(item.parent).twips, dpi);
    r.left -= frame.left;
    r.top -= frame.top;
  }
  return r;
}

}  // namespace vesk::ui
