#include "core/interlock.h"

#include <array>
#include <utility>

#include "core/option_table.h"

namespace vesk {
namespace {

// Override boxes: each one enables the field it overrides, and only while it is checked.
constexpr auto kFieldRules = std::to_array<std::pair<std::string_view, std::string_view>>({
    {opt::QualityOverride, opt::Quality},
    {opt::ResolutionOverride, opt::ScreenSize},
    {opt::FilteringOverride, opt::Filtering},
    {opt::AspectRatioOverride, opt::AspectRatio},
    {opt::FovOverride, opt::Fov},
    {opt::StartUserMap, opt::UserMap},
    {opt::LaunchMod, opt::ModFolder},
    {opt::RefreshRateOverride, opt::RefreshRate},
});

void scriptReloadWarning(Dialogs& dialogs) {
  dialogs.messageBox("The map will exit once it has loaded to reload scripts.", "Warning",
                     Buttons::Ok, Icon::None);
}

// Every step reads the boxes afresh: a setChecked inside a step runs that box's rule at once,
// and the next step must see what it left behind.
void startLevelRule(LaunchOptions& o, Dialogs& dialogs) {
  if (o.checked(opt::StartLevel)) o.setChecked(opt::SkipIntro, false);
  o.setEnabled(opt::Level, o.checked(opt::StartLevel));
  if (o.checked(opt::StartLevel) && o.checked(opt::ReloadScripts)) scriptReloadWarning(dialogs);
}

void skipIntroRule(LaunchOptions& o) {
  if (o.checked(opt::SkipIntro)) o.setChecked(opt::StartLevel, false);
  o.setEnabled(opt::Level, o.checked(opt::StartLevel));
}

void reloadScriptsRule(LaunchOptions& o, Dialogs& dialogs) {
  if (o.checked(opt::ReloadScripts) && o.checked(opt::StartLevel)) scriptReloadWarning(dialogs);
}

// Loading a quicksave excludes starting a level. Releasing it gives back the box only; the
// level field then follows that box again.
void quicksaveRule(LaunchOptions& o) {
  if (o.checked(opt::LoadQuicksave)) o.setEnabled(opt::Level, false);
  if (!o.checked(opt::LoadQuicksave)) o.setEnabled(opt::StartLevel, true);
  if (o.checked(opt::LoadQuicksave)) o.setEnabled(opt::StartLevel, false);
  if (o.checked(opt::LoadQuicksave)) o.setChecked(opt::StartLevel, false);
}

}  // namespace

void applyInterlock(LaunchOptions& options, std::string_view box, Dialogs& dialogs) {
  for (const auto& [ruleBox, field] : kFieldRules) {
    if (box == ruleBox) {
      options.setEnabled(field, options.checked(box));
      return;
    }
  }
  if (box == opt::StartLevel) {
    startLevelRule(options, dialogs);
  } else if (box == opt::SkipIntro) {
    skipIntroRule(options);
  } else if (box == opt::ReloadScripts) {
    reloadScriptsRule(options, dialogs);
  } else if (box == opt::LoadQuicksave) {
    quicksaveRule(options);
  }
}

}  // namespace vesk
