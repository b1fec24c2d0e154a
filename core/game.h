#pragma once
// Everything the launcher knows about the game "Vesk", in one place: its executable, its
// configuration files, the scripts, mod and maps it ships, the console commands it accepts on
// its command line, and what the launcher calls it (the missing-game message, the shortcut).
// Only the backup, reset and restore messages speak of its configuration in their own words,
// beside the operations they belong to.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "core/game_choices.h"
#include "core/option_table.h"

namespace vesk::game {

inline constexpr std::string_view kExecutable = "vesk.exe";
inline constexpr std::string_view kSettingsFile = "VeskLauncher.cfg";  // the launcher's own
inline constexpr std::string_view kConfigDir = "base";
inline constexpr std::string_view kConfigName = "veskconfig.cfg";
inline constexpr std::string_view kBackupName = "veskbackup.cfg";
inline constexpr std::string_view kConfigFile = "base\\veskconfig.cfg";
inline constexpr std::string_view kBackupFile = "base\\veskbackup.cfg";
// What the launcher says when the game is not beside it.
inline constexpr char kMissingGameText[] =
    "Vesk.exe was not found! Make sure the Launcher is in your Vesk directory.";
inline constexpr char kMissingGameTitle[] = "Warning!! OMFGBBQ!!1!";
// A shortcut that starts the game with the launcher's commands, without it.
inline constexpr std::string_view kShortcutDescription =
    "Starts Vesk with the options chosen in Vesk Launcher";
// One step of the command line, decided by one check box. When the box is checked the step
// adds `checked`, then (if `field` is set) either the field's text and one space, or, when a
// `table` is given, the table's fragment for the field's text. Unchecked it adds `unchecked`.
struct CommandStep {
  std::string_view box;
  std::string_view checked;
  std::string_view field = {};
  std::span<const ChoiceRow> table = {};
  std::string_view unchecked = {};
};

// Every command the launcher can send, in the order the game receives them.
inline constexpr auto kCommandSteps = std::to_array<CommandStep>({
    {opt::QuickConsole, "+seta com_AllowConsole 1 "},
    {opt::SkipIntro, "+disconnect "},
    {opt::QualityOverride, "", opt::Quality, kQualityTable},
    {opt::StartLevel, "", opt::Level, LevelTable},
    {opt::EnableMods, "+seta fs_restrict 0 "},
    {opt::LowMemory, "+exec lowmemory.cfg "},
    {opt::FilteringOverride, "", opt::Filtering, kFilteringTable},
    {opt::LastLullabyFix, "+seta image_useCache 0 +seta image_usePrecompressedTextures 0 "},
    {opt::ResolutionOverride, "", opt::ScreenSize, kScreenSizeTable},
    {opt::FovOverride, "+seta g_fov ", opt::Fov},
    {opt::ReloadScripts, "+reloadScript "},
    {opt::DeveloperMode, "+seta developer 1 "},
    {opt::LoadQuicksave, "+loadGame "},
    {opt::CullBackFaces, "+cm_backfaceCull 1 "},
    {opt::StartUserMap, "+map ", opt::UserMap},
    {opt::ThirdPersonView, "+seta pm_thirdperson 1 "},
    {opt::NoMessages, "+seta g_tips 0 ", {}, {}, "+seta g_tips 1 "},
    // The game runs a command only when it starts with "+".
    {opt::Jitter, "+seta r_jitter 1 "},
    {opt::NoMuzzleFlash, "+seta g_muzzleflash 0 "},
    {opt::NoBlood, "+seta g_bloodeffects 0 "},
    {opt::LagOMeter, "+seta net_clientLagOMeter 1 "},
    {opt::LaunchMod, "+set fs_game ", opt::ModFolder},
    {opt::ShowFps, "+seta com_showFPS 1 ", {}, {}, "+seta com_showFPS 0 "},
    {opt::ThirdPersonDeath, "+seta pm_thirdpersonDeath 1 +seta pm_thirdpersonDeathMP 1 "},
    {opt::RefreshRateOverride, "+seta r_displayrefresh ", opt::RefreshRate},
    {opt::AspectRatioOverride, "", opt::AspectRatio, kAspectTable},
});

// Video changes only take effect after a video restart, which must be the last command; a
// box's row says whether it needs one (Sends::StepThenVideoRestart).
inline constexpr std::string_view kVideoRestart = "+vid_restart";

// What the compiler checks of the steps against the options' rows: every step belongs to a box
// that sends something, and every such box has one step; a step's field is one the box
// governs, a choice field with its list's table, a text field with none.
namespace steps {

constexpr bool sameTexts(std::span<const ChoiceRow> table, std::span<const std::string_view> list) {
  if (table.size() != list.size()) return false;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].text != list[i]) return false;
  return true;
}

constexpr bool stepFitsItsRows(const CommandStep& step) {
  using option_rows::kNoRow;
  const std::size_t box = option_rows::rowIndex(kOptionTable, step.box);
  if (box == kNoRow || kOptionTable[box].kind != OptionKind::Check ||
      kOptionTable[box].sends == Sends::Nothing)
    return false;
  if (step.field.empty()) return step.table.empty();
  const std::size_t fieldIndex = option_rows::rowIndex(kOptionTable, step.field);
  if (fieldIndex == kNoRow) return false;
  const OptionRow& field = kOptionTable[fieldIndex];
  if (field.kind == OptionKind::Check || field.box != step.box) return false;
  return field.kind == OptionKind::Combo ? sameTexts(step.table, field.list) : step.table.empty();
}

constexpr bool everyStepFitsItsRows() {
  for (const CommandStep& step : kCommandSteps)
    if (!stepFitsItsRows(step)) return false;
  return true;
}

// A box that sends something has exactly one step, and every field is sent by its box's.
constexpr bool everyOptionHasItsStep() {
  for (const OptionRow& row : kOptionTable) {
    const auto steps =
        std::count_if(kCommandSteps.begin(), kCommandSteps.end(), [&](const CommandStep& step) {
          return row.kind == OptionKind::Check ? step.box == row.name : step.field == row.name;
        });
    const bool sends = row.kind != OptionKind::Check || row.sends != Sends::Nothing;
    if (steps != (sends ? 1 : 0)) return false;
  }
  return true;
}

static_assert(everyStepFitsItsRows(),
              "a step whose box is not a box that sends, or whose field is not that box's field");
static_assert(everyOptionHasItsStep(),
              "a box that sends a command, or a field, without its one step in kCommandSteps");

}  // namespace steps

}  // namespace vesk::game
