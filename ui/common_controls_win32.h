#pragma once
// The common controls (version 6, as the manifest asks) and the theme functions, loaded at run
// time once the DLL search is limited: imported, both would be looked for beside the program
// before the program's first line runs, and so would what they load in turn.
#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>

namespace vesk::win32 {

struct CommonControls {
  BOOL(WINAPI* initCommonControlsEx)(const INITCOMMONCONTROLSEX*) = nullptr;
};

// Loaded on the first call; throws a LauncherError where the system cannot serve them (the
// window cannot be made without).
const CommonControls& commonControls();

// Every member null where the system has no themes; drawing then goes without them.
struct Themes {
  HTHEME(WINAPI* openThemeData)(HWND, LPCWSTR) = nullptr;
  HRESULT(WINAPI* getThemePartSize)(HTHEME, HDC, int, int, LPCRECT, THEMESIZE, SIZE*) = nullptr;
  HRESULT(WINAPI* closeThemeData)(HTHEME) = nullptr;
};

const Themes& themes();

}  // namespace vesk::win32
