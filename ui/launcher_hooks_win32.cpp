/*
 * Fills the window's hooks with lambdas that capture nothing: each takes its options, platform or
 * boxes from the window it is called with, so the same hooks serve a window made anew.
 */
#include "ui/launcher_hooks_win32.h"

#include "core/interlock.h"
#include "core/launch.h"
#include "core/reset_options.h"
#include "core/startup.h"
#include "gameconfig/game_config.h"

namespace vesk::win32 {

WindowHooks launcherHooks() {
  WindowHooks hooks;
  hooks.load = [](MainWindow& w) { runStartup(w.options(), w.platform()); };
  hooks.boxChanged = [](MainWindow& w, std::string_view box) {
    applyInterlock(w.options(), box, w.dialogs());
  };
  hooks.launch = [](MainWindow& w) { launchGame(w.options(), w.platform()); };
  hooks.backupConfig = [](MainWindow& w) { backupConfig(w.dialogs()); };
  hooks.resetConfig = [](MainWindow& w) { resetConfig(w.dialogs()); };
  hooks.resetOptions = [](MainWindow& w) {
    if (resetOptions(w.dialogs())) w.recreate();
  };
  hooks.restoreBackup = [](MainWindow& w) { restoreBackup(w.dialogs()); };
  // The untrapped hook stays empty, so a failure is shown in a box and exits with 1.
  return hooks;
}

}  // namespace vesk::win32
