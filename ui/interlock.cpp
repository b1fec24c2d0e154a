#include "ui/interlock.h"

#include <array>
#include <utility>

namespace vesk {
namespace {

// Override boxes: each one enables the field it overrides, and only while it is checked.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kFieldRules{{
    {"Check1", "Combo2"},
    {"Check6", "Combo3"},
    {"Check26", "Combo4"},
    {"Check28", "Combo5"},
    {"Check9", "Text3"},
    {"Check11", "Text2"},
    {"Check18", "Text1"},
    {"Check22", "Text5"},
}};

void scriptReloadWarning(Dialogs& dialogs) {
  dialogs.messageBox("The map will exit once it has loaded to reload scripts.", "Warning",
                     Buttons::Ok, Icon::None);
}

// Every step reads the boxes afresh: a setChecked inside a step runs that box's rule at once,
// and the next step must see what it left behind.
void startLevelRule(LaunchOptions& o, Dialogs& dialogs) {
  if (o.checked("Check3")) o.setChecked("Check4", false);
  o.setEnabled("Combo1", o.checked("Check3"));
  if (o.checked("Check3") && o.checked("Check8")) scriptReloadWarning(dialogs);
}

void skipIntroRule(LaunchOptions& o) {
  if (o.checked("Check4")) o.setChecked("Check3", false);
  o.setEnabled("Combo1", o.checked("Check3"));
}

void reloadScriptsRule(LaunchOptions& o, Dialogs& dialogs) {
  if (o.checked("Check8") && o.checked("Check3")) scriptReloadWarning(dialogs);
}

// Loading a quicksave excludes starting a level. Releasing it gives back the box only; the
// level field then follows that box again.
void quicksaveRule(LaunchOptions& o) {
  if (o.checked("Check12")) o.setEnabled("Combo1", false);
  if (!o.checked("Check12")) o.setEnabled("Check3", true);
  if (o.checked("Check12")) o.setEnabled("Check3", false);
  if (o.checked("Check12")) o.setChecked("Check3", false);
}

}  // namespace

void applyInterlock(LaunchOptions& options, std::string_view box, Dialogs& dialogs) {
  for (const auto& [ruleBox, field] : kFieldRules) {
    if (box == ruleBox) {
      options.setEnabled(field, options.checked(box));
      return;
    }
  }
  if (box == "Check3") {
    startLevelRule(options, dialogs);
  } else if (box == "Check4") {
    skipIntroRule(options);
  } else if (box == "Check8") {
    reloadScriptsRule(options, dialogs);
  } else if (box == "Check12") {
    quicksaveRule(options);
  }
}

}  // namespace vesk
