// The launcher's entry point: makes the process DPI aware, opens the main window and runs
// its message loop until the window is closed or an operation ends the program.
#include <windows.h>

#include <commctrl.h>

#include <exception>

#include "core/failure.h"
#include "core/launch.h"
#include "core/startup.h"
#include "gameconfig/game_config.h"
#include "platform/system_dll_win32.h"
#include "platform/system_win32.h"
#include "platform/wide_text_win32.h"
#include "ui/common_controls_win32.h"
#include "ui/dpi_win32.h"
#include "ui/interlock.h"
#include "ui/main_window_win32.h"
#include "ui/reset_options.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // Before anything loads a DLL: none may come from the program's folder.
  vesk::win32::limitDllSearch();
  // The manifest asks for per-monitor awareness; this covers systems that ignore it.
  vesk::win32::enableDpiAwareness();

  vesk::win32::CreateProcessStarter process;
  vesk::win32::ExitProcessExit exit;
  // The window's events and their operations: startup on load, the interlock rules on every
  // box change, and the five buttons.
  using vesk::win32::MainWindow;
  vesk::win32::WindowHooks hooks;
  hooks.load = [](MainWindow& w) { vesk::runStartup(w.options(), w.platform()); };
  hooks.boxChanged = [](MainWindow& w, std::string_view box) {
    vesk::applyInterlock(w.options(), box, w.dialogs());
  };
  hooks.launch = [](MainWindow& w) { vesk::launchGame(w.options(), w.platform()); };
  hooks.backupConfig = [](MainWindow& w) { vesk::backupConfig(w.dialogs()); };
  hooks.resetConfig = [](MainWindow& w) { vesk::resetConfig(w.dialogs()); };
  hooks.resetOptions = [](MainWindow& w) {
    if (vesk::resetOptions(w.dialogs())) w.recreate();
  };
  hooks.restoreBackup = [](MainWindow& w) { vesk::restoreBackup(w.dialogs()); };
  try {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    vesk::win32::commonControls().initCommonControlsEx(&controls);
    vesk::win32::WindowHost host(instance, process, exit, std::move(hooks));
    host.open();
    return host.run();
  } catch (const std::exception& e) {
    // Only loading the common controls and making the window can fail here; every event has
    // its own boundary.
    MessageBoxW(nullptr, vesk::win32::wide(e.what()).c_str(),
                vesk::win32::wide(vesk::kProgramTitle).c_str(), MB_OK | MB_ICONWARNING);
    return 1;
  }
}
