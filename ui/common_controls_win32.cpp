#include "ui/common_controls_win32.h"

#include "platform/system_dll_win32.h"

namespace vesk::win32 {

const CommonControls& commonControls() {
  static const CommonControls api = [] {
    // What the common controls and the themes load later by a name alone, loaded first from
    // the system's folder: where that later search still starts in the program's folder
    // (Windows without SetDefaultDllDirectories, Wine's delayed loads), it finds these.
    for (const wchar_t* name : {L"msimg32.dll", L"dwmapi.dll"}) loadSystemDll(name);
    CommonControls a;
    const SystemDll dll(L"comctl32.dll");
    dll.require(a.initCommonControlsEx, "InitCommonControlsEx");
    dll.require(a.setWindowSubclass, "SetWindowSubclass");
    dll.require(a.removeWindowSubclass, "RemoveWindowSubclass");
    dll.require(a.defSubclassProc, "DefSubclassProc");
    return a;
  }();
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
