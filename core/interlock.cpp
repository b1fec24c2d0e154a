#include "core/interlock.h"

#include "core/option_table.h"

namespace vesk {
namespace {

// A box's field (its row's) is enabled only while the box is checked.
void followBox(LaunchOptions& o, std::string_view box) {
  for (const OptionRow& row : o.rows())
    if (row.box == box) o.setEnabled(row.name, o.checked(box));
}

// The field of a level start, through its row.
constexpr std::string_view kLevelField = governedField(opt::StartLevel);
static_assert(!kLevelField.empty());
static_assert(governedField(opt::SkipIntro).empty() && governedField(opt::ReloadScripts).empty() &&
                  governedField(opt::LoadQuicksave).empty(),
              "a box whose named rule lets no field follow it governs one");

void scriptReloadWarning(Dialogs& dialogs) {
  dialogs.messageBox("The map will exit once it has loaded to reload scripts.", "Warning",
                     Buttons::Ok, Icon::None);
}

// Every step reads the boxes afresh: a setChecked inside a step runs that box's rule at once,
// and the next step must see what it left behind.
void startLevelRule(LaunchOptions& o, Dialogs& dialogs) {
  if (o.checked(opt::StartLevel)) o.setChecked(opt::SkipIntro, false);
  followBox(o, opt::StartLevel);
  if (o.checked(opt::StartLevel) && o.checked(opt::ReloadScripts)) scriptReloadWarning(dialogs);
}

// The follower: whatever the lock-out did, the level field follows its box again.
void skipIntroRule(LaunchOptions& o) {
  if (o.checked(opt::SkipIntro)) o.setChecked(opt::StartLevel, false);
  followBox(o, opt::StartLevel);
}

void reloadScriptsRule(LaunchOptions& o, Dialogs& dialogs) {
  if (o.checked(opt::ReloadScripts) && o.checked(opt::StartLevel)) scriptReloadWarning(dialogs);
}

// Loading a quicksave excludes starting a level. Releasing it gives back the box only; the
// level field then follows that box again.
void quicksaveRule(LaunchOptions& o) {
  if (o.checked(opt::LoadQuicksave)) o.setEnabled(kLevelField, false);
  if (!o.checked(opt::LoadQuicksave)) o.setEnabled(opt::StartLevel, true);
  if (o.checked(opt::LoadQuicksave)) o.setEnabled(opt::StartLevel, false);
  if (o.checked(opt::LoadQuicksave)) o.setChecked(opt::StartLevel, false);
}

}  // namespace

// The window's named interlocks (the lock-outs, the follower, the warning) run in place of the
// plain rule; each lets a field follow its box where it must.
void applyInterlock(LaunchOptions& options, std::string_view box, Dialogs& dialogs) {
  if (box == opt::StartLevel) {
    startLevelRule(options, dialogs);
  } else if (box == opt::SkipIntro) {
    skipIntroRule(options);
  } else if (box == opt::ReloadScripts) {
    reloadScriptsRule(options, dialogs);
  } else if (box == opt::LoadQuicksave) {
    quicksaveRule(options);
  } else {
    followBox(options, box);
  }
}

}  // namespace vesk
