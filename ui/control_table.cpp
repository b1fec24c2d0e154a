#include "ui/control_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/option_table.h"

namespace vesk::ui {
namespace {

using K = ControlKind;

// The controls that hold no option; their Tab positions interleave with the options' own.
struct OtherControl {
  std::string_view name;
  ControlKind kind;
  std::string_view text;
  Rect twips;
  int tab;
};

constexpr auto kOtherControls = std::to_array<OtherControl>({
    {ctl::Picture, K::Picture, {}, {480, 120, 720, 720}, 0},
    {ctl::Launch, K::Button, "Launch", {120, 1320, 1455, 495}, 10},
    {ctl::TitleLabel, K::Label, kWindowCaption, {120, 840, 1575, 255}, 20},
    {ctl::ResetConfig, K::Button, "Reset config", {120, 1920, 1455, 495}, 30},
    {ctl::ResetOptions, K::Button, "Reset options", {120, 2520, 1455, 495}, 40},
    {ctl::VideoFrame, K::Frame, "Video", {1680, 120, 6735, 1815}, 50},
    {ctl::ModdingFrame, K::Frame, "Modding", {1680, 2040, 6735, 1815}, 130},
    // Made where its one child, Check20, takes the focus, between Check15 and Check25: a frame
    // never takes the focus itself, so only its place among its siblings decides when Tab
    // walks into it.
    {ctl::LittleChangesFrame, K::Frame, "Little changes", {1680, 3960, 6735, 1815}, 350},
    {ctl::BackupConfig, K::Button, "Backup config", {120, 3120, 1455, 495}, 450},
    {ctl::RestoreBackup, K::Button, "Restore backup", {120, 3720, 1455, 495}, 460},
});

constexpr ControlKind controlKindOf(OptionKind kind) {
  return kind == OptionKind::Check ? K::Check : kind == OptionKind::Combo ? K::Combo : K::Text;
}

constexpr int bandOf(ControlKind kind) {
  switch (kind) {
    case K::Check:
      return 100;
    case K::Combo:
      return 200;
    case K::Text:
      return 300;
    case K::Button:
      return 400;
    case K::Frame:
      return 500;
    case K::Label:
      return 600;
    case K::Picture:
      return 700;
  }
  return 0;
}

struct Placed {
  int tab;
  ControlRow control;
};

constexpr std::size_t kControlCount = kOptionTable.size() + kOtherControls.size();

// Both kinds of row, in Tab order. A check box shows its caption, a field its default text.
constexpr std::array<Placed, kControlCount> placedRows() {
  std::array<Placed, kControlCount> rows{};
  std::size_t n = 0;
  for (const OptionRow& e : kOptionTable) {
    const std::string_view text = e.kind == OptionKind::Check ? e.caption : e.defaultText;
    rows[n++] = {e.tab, {e.name, controlKindOf(e.kind), text, e.twips, e.frame, controlId(e.name)}};
  }
  for (const OtherControl& c : kOtherControls)
    rows[n++] = {c.tab, {c.name, c.kind, c.text, c.twips, {}, controlId(c.name)}};
  std::sort(rows.begin(), rows.end(),
            [](const Placed& a, const Placed& b) { return a.tab < b.tab; });
  return rows;
}

constexpr auto kPlaced = placedRows();

// What the compiler checks of the whole table: every name fits its kind, so that its id
// follows from it; no two controls share an id or a Tab position; a frame's child comes after
// its frame.
constexpr bool tableIsSound() {
  for (std::size_t i = 0; i < kPlaced.size(); ++i) {
    const ControlRow& c = kPlaced[i].control;
    if (controlIdBand(c.name) != bandOf(c.kind) || c.id != controlId(c.name)) return false;
    bool frameBefore = c.parent.empty();
    for (std::size_t j = 0; j < i; ++j) {
      if (kPlaced[j].control.id == c.id || kPlaced[j].tab == kPlaced[i].tab) return false;
      if (kPlaced[j].control.name == c.parent && kPlaced[j].control.kind == K::Frame)
        frameBefore = true;
    }
    if (!frameBefore) return false;
  }
  return true;
}
static_assert(tableIsSound());

constexpr std::array<ControlRow, kControlCount> controlsOf(
    const std::array<Placed, kControlCount>& rows) {
  std::array<ControlRow, kControlCount> controls{};
  for (std::size_t i = 0; i < rows.size(); ++i) controls[i] = rows[i].control;
  return controls;
}

constexpr auto kRows = controlsOf(kPlaced);

}  // namespace

std::span<const ControlRow> controlTable() { return kRows; }

const ControlRow& control(std::string_view name) {
  for (const ControlRow& item : controlTable())
    if (item.name == name) return item;
  throw std::out_of_range("no control named " + std::string(name));
}

const ControlRow* controlById(int id) {
  for (const ControlRow& item : controlTable())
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

Rect layoutRect(const ControlRow& item, int dpi) {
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
