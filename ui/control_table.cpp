#include "ui/control_table.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/launch_options.h"
#include "core/option_names.h"

namespace vesk::ui {
namespace {

using K = ControlKind;

// Ids by kind: Check n is 100 + n, Combo 200 + n, Text 300 + n, Command 400 + n, Frame 500 + n,
// then the label and the picture; clear of IDOK/IDCANCEL and of the ids 1000 and 1001 that a
// drop-down's own list and field carry.
// Option controls leave `text` empty here: their caption or default text comes from the
// options model, so the two can never disagree.
constexpr auto kRows = std::to_array<ControlSpec>({
    // Left column.
    {ctl::Picture, K::Picture, {}, {480, 120, 720, 720}, {}, 701},
    {ctl::Launch, K::Button, "Launch", {120, 1320, 1455, 495}, {}, 401},
    {ctl::TitleLabel, K::Label, kWindowCaption, {120, 840, 1575, 255}, {}, 601},
    {ctl::ResetConfig, K::Button, "Reset config", {120, 1920, 1455, 495}, {}, 403},
    {ctl::ResetOptions, K::Button, "Reset options", {120, 2520, 1455, 495}, {}, 404},
    // Video.
    {ctl::VideoFrame, K::Frame, "Video", {1680, 120, 6735, 1815}, {}, 503},
    {opt::RefreshRateOverride, K::Check, {}, {1800, 1080, 1815, 375}, ctl::VideoFrame, 122},
    {opt::CullBackFaces, K::Check, {}, {3960, 1080, 2175, 375}, ctl::VideoFrame, 114},
    {opt::ResolutionOverride, K::Check, {}, {3960, 360, 1695, 375}, ctl::VideoFrame, 106},
    {opt::QualityOverride, K::Check, {}, {1800, 360, 1455, 375}, ctl::VideoFrame, 101},
    {opt::RefreshRate, K::Text, {}, {1800, 1440, 495, 285}, {}, 305},
    {opt::ScreenSize, K::Combo, {}, {3960, 720, 1815, 315}, {}, 203},
    {opt::Quality, K::Combo, {}, {1800, 720, 1815, 315}, {}, 202},
    // Modding.
    {ctl::ModdingFrame, K::Frame, "Modding", {1680, 2040, 6735, 1815}, {}, 505},
    {opt::ReloadScripts, K::Check, {}, {6360, 3000, 1455, 375}, {}, 108},
    {opt::DeveloperMode, K::Check, {}, {1800, 2280, 1575, 375}, {}, 110},
    {opt::EnableMods, K::Check, {}, {6360, 3360, 1815, 375}, {}, 105},
    {opt::StartUserMap, K::Check, {}, {1800, 3000, 1335, 375}, {}, 111},
    {opt::UserMap, K::Text, {}, {1800, 3360, 1815, 285}, {}, 302},
    {opt::StartLevel, K::Check, {}, {3960, 2280, 1695, 375}, {}, 103},
    {opt::Level, K::Combo, {}, {3960, 2640, 1815, 315}, {}, 201},
    {opt::FilteringOverride, K::Check, {}, {6360, 360, 1575, 375}, {}, 126},
    {opt::Filtering, K::Combo, {}, {6360, 720, 1695, 315}, {}, 204},
    {opt::LaunchMod, K::Check, {}, {3960, 3000, 1215, 375}, {}, 118},
    {opt::ModFolder, K::Text, {}, {3960, 3360, 1815, 285}, {}, 301},
    // Little changes. Its frame is created where its one child, Check20, takes the focus,
    // between Check15 and Check25: a frame itself never takes the focus, so only its place
    // among its siblings decides when Tab walks into it.
    {opt::NoMuzzleFlash, K::Check, {}, {3960, 4200, 1575, 375}, {}, 116},
    {opt::NoBlood, K::Check, {}, {3960, 4560, 1575, 375}, {}, 119},
    {opt::SkipIntro, K::Check, {}, {1800, 5280, 2055, 375}, {}, 104},
    {opt::QuickConsole, K::Check, {}, {1800, 2640, 2055, 375}, {}, 102},
    {opt::LoadQuicksave, K::Check, {}, {1800, 4560, 1815, 375}, {}, 112},
    {opt::ThirdPersonView, K::Check, {}, {6360, 4560, 1575, 375}, {}, 121},
    {opt::FovOverride, K::Check, {}, {1800, 4200, 1335, 375}, {}, 109},
    {opt::Fov, K::Text, {}, {3120, 4200, 495, 285}, {}, 303},
    {opt::ShowFps, K::Check, {}, {3960, 4920, 1695, 375}, {}, 123},
    {opt::ThirdPersonDeath, K::Check, {}, {6360, 4200, 1695, 375}, {}, 115},
    {ctl::LittleChangesFrame, K::Frame, "Little changes", {1680, 3960, 6735, 1815}, {}, 504},
    {opt::LagOMeter, K::Check, {}, {3960, 5280, 2055, 375}, ctl::LittleChangesFrame, 120},
    {opt::NoMessages, K::Check, {}, {6360, 4920, 1935, 375}, {}, 125},
    {opt::LastLullabyFix, K::Check, {}, {6360, 5280, 1935, 375}, {}, 113},
    {opt::LowMemory, K::Check, {}, {1800, 4920, 1695, 375}, {}, 107},
    {opt::Jitter, K::Check, {}, {3960, 1440, 1335, 375}, {}, 127},
    {opt::AspectRatioOverride, K::Check, {}, {6360, 1080, 1935, 375}, {}, 128},
    {opt::AspectRatio, K::Combo, {}, {6360, 1440, 855, 315}, {}, 205},
    {opt::DisableSound, K::Check, {}, {6360, 2280, 1455, 375}, {}, 117},
    {opt::LowQualitySound, K::Check, {}, {6360, 2640, 1695, 375}, {}, 124},
    {ctl::BackupConfig, K::Button, "Backup config", {120, 3120, 1455, 495}, {}, 402},
    {ctl::RestoreBackup, K::Button, "Restore backup", {120, 3720, 1455, 495}, {}, 405},
});

std::array<ControlSpec, kRows.size()> withModelTexts() {
  static const LaunchOptions defaults;  // outlives the table: its texts are viewed, not copied
  std::array<ControlSpec, kRows.size()> rows = kRows;
  for (ControlSpec& row : rows) {
    switch (row.kind) {
      case K::Check:
        row.text = entryInfo(row.name).caption;
        break;
      case K::Combo:
      case K::Text:
        row.text = defaults.text(row.name);
        break;
      default:
        break;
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
