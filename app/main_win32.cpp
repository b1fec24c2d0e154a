// The launcher's entry point: makes the process DPI aware, opens the main window and runs
// its message loop until the window is closed or an operation ends the program.
#include <windows.h>

#include <commctrl.h>

#include <exception>

#include "core/failure.h"
#include "platform/dpi_win32.h"
#include "platform/files.h"
#include "platform/system_apis_win32.h"
#include "platform/system_dll_win32.h"
#include "platform/system_win32.h"
#include "platform/timing_marks.h"
#include "ui/launcher_hooks_win32.h"
#include "ui/main_window_win32.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  vesk::timingMark("wWinMain");
  // Before anything loads a DLL: none may come from the program's folder.
  vesk::win32::limitDllSearch();
  // The manifest asks for per-monitor awareness; this covers systems that ignore it.
  vesk::win32::enableDpiAwareness();

  vesk::win32::CreateProcessStarter process;
  vesk::win32::ExitProcessExit exit;
  vesk::SystemFiles files;
  try {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    const vesk::win32::Comctl32& comctl = vesk::win32::comctl32();
    comctl.require();  // the window cannot be made without
    comctl.initCommonControlsEx(&controls);
    vesk::timingMark("common controls loaded");
    vesk::win32::WindowHost host(instance, process, exit, files, vesk::win32::launcherHooks());
    host.open();
    return host.run();
  } catch (const std::exception& e) {
    // Only loading the common controls and making the window can fail here; every event has
    // its own boundary. There is no window: the box stands alone, as every box before the
    // window does.
    vesk::win32::MessageBoxDialogs().messageBox(e.what(), vesk::kProgramTitle, vesk::Buttons::Ok,
                                                vesk::Icon::Warning);
    return vesk::kExitFailed;
  }
}
