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
constexpr std::array<ControlSpec, 47> kRows{{
    // Left column.
    {ctl::Picture, K::Picture, {}, {480, 120, 720, 720}, {}, -1, 701},
    {ctl::Launch, K::Button, "Launch", {120, 1320, 1455, 495}, {}, 0, 401},
    {ctl::TitleLabel, K::Label, "Vesk Launcher v2.10", {120, 840, 1575, 255}, {}, 1, 601},
    {ctl::ResetConfig, K::Button, "Reset config", {120, 1920, 1455, 495}, {}, 2, 403},
    {ctl::ResetOptions, K::Button, "Reset options", {120, 2520, 1455, 495}, {}, 3, 404},
    // Video.
    {ctl::VideoFrame, K::Frame, "Video", {1680, 120, 6735, 1815}, {}, 4, 503},
    {opt::RefreshRateOverride, K::Check, {}, {1800, 1080, 1815, 375}, ctl::VideoFrame, 5, 122},
    {opt::CullBackFaces, K::Check, {}, {3960, 1080, 2175, 375}, ctl::VideoFrame, 6, 114},
    {opt::ResolutionOverride, K::Check, {}, {3960, 360, 1695, 375}, ctl::VideoFrame, 7, 106},
    {opt::QualityOverride, K::Check, {}, {1800, 360, 1455, 375}, ctl::VideoFrame, 8, 101},
    {opt::RefreshRate, K::Text, {}, {1800, 1440, 495, 285}, {}, 9, 305},
    {opt::ScreenSize, K::Combo, {}, {3960, 720, 1815, 315}, {}, 10, 203},
    {opt::Quality, K::Combo, {}, {1800, 720, 1815, 315}, {}, 11, 202},
    // Modding.
    {ctl::ModdingFrame, K::Frame, "Modding", {1680, 2040, 6735, 1815}, {}, 12, 505},
    {opt::ReloadScripts, K::Check, {}, {6360, 3000, 1455, 375}, {}, 13, 108},
    {opt::DeveloperMode, K::Check, {}, {1800, 2280, 1575, 375}, {}, 14, 110},
    {opt::EnableMods, K::Check, {}, {6360, 3360, 1815, 375}, {}, 15, 105},
    {opt::StartUserMap, K::Check, {}, {1800, 3000, 1335, 375}, {}, 16, 111},
    {opt::UserMap, K::Text, {}, {1800, 3360, 1815, 285}, {}, 17, 302},
    {opt::StartLevel, K::Check, {}, {3960, 2280, 1695, 375}, {}, 18, 103},
    {opt::Level, K::Combo, {}, {3960, 2640, 1815, 315}, {}, 19, 201},
    {opt::FilteringOverride, K::Check, {}, {6360, 360, 1575, 375}, {}, 20, 126},
    {opt::Filtering, K::Combo, {}, {6360, 720, 1695, 315}, {}, 21, 204},
    {opt::LaunchMod, K::Check, {}, {3960, 3000, 1215, 375}, {}, 22, 118},
    {opt::ModFolder, K::Text, {}, {3960, 3360, 1815, 285}, {}, 23, 301},
    // Little changes. Its frame is created where its one child, Check20, takes the focus,
    // between Check15 and Check25: a frame itself never takes the focus, so only its place
    // among its siblings decides when Tab walks into it.
    {opt::NoMuzzleFlash, K::Check, {}, {3960, 4200, 1575, 375}, {}, 25, 116},
    {opt::NoBlood, K::Check, {}, {3960, 4560, 1575, 375}, {}, 26, 119},
    {opt::SkipIntro, K::Check, {}, {1800, 5280, 2055, 375}, {}, 27, 104},
    {opt::QuickConsole, K::Check, {}, {1800, 2640, 2055, 375}, {}, 28, 102},
    {opt::LoadQuicksave, K::Check, {}, {1800, 4560, 1815, 375}, {}, 29, 112},
    {opt::ThirdPersonView, K::Check, {}, {6360, 4560, 1575, 375}, {}, 30, 121},
    {opt::FovOverride, K::Check, {}, {1800, 4200, 1335, 375}, {}, 31, 109},
    {opt::Fov, K::Text, {}, {3120, 4200, 495, 285}, {}, 32, 303},
    {opt::ShowFps, K::Check, {}, {3960, 4920, 1695, 375}, {}, 33, 123},
    {opt::ThirdPersonDeath, K::Check, {}, {6360, 4200, 1695, 375}, {}, 34, 115},
    {ctl::LittleChangesFrame, K::Frame, "Little changes", {1680, 3960, 6735, 1815}, {}, 24, 504},
    {opt::LagOMeter, K::Check, {}, {3960, 5280, 2055, 375}, ctl::LittleChangesFrame, 35, 120},
    {opt::NoMessages, K::Check, {}, {6360, 4920, 1935, 375}, {}, 36, 125},
    {opt::LastLullabyFix, K::Check, {}, {6360, 5280, 1935, 375}, {}, 37, 113},
    {opt::LowMemory, K::Check, {}, {1800, 4920, 1695, 375}, {}, 38, 107},
    {opt::Jitter, K::Check, {}, {3960, 1440, 1335, 375}, {}, 39, 127},
    {opt::AspectRatioOverride, K::Check, {}, {6360, 1080, 1935, 375}, {}, 40, 128},
    {opt::AspectRatio, K::Combo, {}, {6360, 1440, 855, 315}, {}, 41, 205},
    {opt::DisableSound, K::Check, {}, {6360, 2280, 1455, 375}, {}, 42, 117},
    {opt::LowQualitySound, K::Check, {}, {6360, 2640, 1695, 375}, {}, 43, 124},
    {ctl::BackupConfig, K::Button, "Backup config", {120, 3120, 1455, 495}, {}, 44, 402},
    {ctl::RestoreBackup, K::Button, "Restore backup", {120, 3720, 1455, 495}, {}, 45, 405},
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
