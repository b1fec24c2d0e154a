#include "ui/common_controls_win32.h"

#include "platform/system_dll_win32.h"

namespace vesk::win32 {

namespace {

CommonControls loadCommonControls() {
  // The themes load msimg32 later by its name alone, when they first draw; loaded here first
  // from the system's folder, that load finds it even where the search still starts in the
  // program's folder (Windows without SetDefaultDllDirectories, Wine's delayed loads).
  loadSystemDll(L"msimg32.dll");
  const SystemDll dll(L"comctl32.dll");
  CommonControls api;
  dll.require(api.initCommonControlsEx, "InitCommonControlsEx");
  return api;
}

}  // namespace

const CommonControls& commonControls() {
  static const CommonControls api = loadCommonControls();
  return api;
}

const Themes& themes() {
  static const Themes api = [] {
    Themes a;
    const SystemDll dll(L"uxtheme.dll");
    if (!dll.bind(a.openThemeData, "OpenThemeData") ||
        !dll.bind(a.getThemePartSize, "GetThemePartSize") ||
        !dll.bind(a.closeThemeData, "CloseThemeData"))
      a = Themes{};
    return a;
  }();
  return api;
}

}  // namespace vesk::win32
