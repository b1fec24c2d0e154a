#pragma once
// The functions the program takes from the system at run time rather than imports: those of the
// DLLs it loads itself (from the system's folder, see platform/system_dll_win32.h), and those of
// kernel32 and user32 that the oldest Windows it claims lacks. One binder a DLL (user32's for its
// DPI calls), each bound at its first use and kept for the program's life. A function the system
// lacks is null, and its binder names the first one missing; require() makes that a failure
// where the program cannot do without.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>
#include <uxtheme.h>

#include "platform/system_dll_win32.h"

namespace vesk::win32 {

struct BoundDll {
  const wchar_t* dll = nullptr;
  const char* missing = nullptr;  // the first function the system lacks, or null
  bool complete() const { return missing == nullptr; }
  void require() const;  // throws a LauncherError naming the missing function
};

// Binds each function of `api` (a BoundDll) from its DLL, noting the first one the system lacks.
template <class Api>
class Binder {
 public:
  explicit Binder(const wchar_t* name) : dll_(name) { api_.dll = name; }
  Binder(const wchar_t* name, HMODULE loaded) : dll_(name, loaded) { api_.dll = name; }
  template <class Fn>
  void operator()(Fn Api::*fn, const char* function) {
    if (!dll_.bind(api_.*fn, function) && !api_.missing) api_.missing = function;
  }
  Api api() const { return api_; }

 private:
  SystemDll dll_;
  Api api_;
};

// What kernel32 has from Windows 7's 2011 update on: the limited DLL search
// (platform/system_dll_win32.h).
struct Kernel32 : BoundDll {
  BOOL(WINAPI* setDefaultDllDirectories)(DWORD) = nullptr;
};
const Kernel32& kernel32();

// user32's calls for per-monitor DPI, from Windows 10 on (1607, 1703 for some). Each is null
// where the system lacks it, and platform/dpi_win32.cpp does without.
struct User32Dpi : BoundDll {
  DPI_AWARENESS_CONTEXT(WINAPI* getThreadDpiAwarenessContext)() = nullptr;
  DPI_AWARENESS(WINAPI* getAwarenessFromDpiAwarenessContext)(DPI_AWARENESS_CONTEXT) = nullptr;
  BOOL(WINAPI* setProcessDpiAwarenessContext)(DPI_AWARENESS_CONTEXT) = nullptr;
  UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
  BOOL(WINAPI* systemParametersInfoForDpi)(UINT, UINT, PVOID, UINT, UINT) = nullptr;
  BOOL(WINAPI* adjustWindowRectExForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;
  int(WINAPI* getSystemMetricsForDpi)(int, UINT) = nullptr;
};
const User32Dpi& user32Dpi();

// Windows 8.1's per-monitor awareness, where user32 has no DPI awareness context yet.
struct Shcore : BoundDll {
  HRESULT(WINAPI* setProcessDpiAwareness)(int) = nullptr;  // PROCESS_DPI_AWARENESS
};
const Shcore& shcore();

// The common controls, version 6 as the manifest asks. Loading them loads msimg32 first.
struct Comctl32 : BoundDll {
  BOOL(WINAPI* initCommonControlsEx)(const INITCOMMONCONTROLSEX*) = nullptr;
};
const Comctl32& comctl32();

// The themes, for the size of a themed check box.
struct Uxtheme : BoundDll {
  HTHEME(WINAPI* openThemeData)(HWND, LPCWSTR) = nullptr;
  HRESULT(WINAPI* getThemePartSize)(HTHEME, HDC, int, int, LPCRECT, THEMESIZE, SIZE*) = nullptr;
  HRESULT(WINAPI* closeThemeData)(HTHEME) = nullptr;
};
const Uxtheme& uxtheme();

// COM: the shortcut and the screen readers' answers.
struct Ole32 : BoundDll {
  HRESULT(WINAPI* coInitializeEx)(LPVOID, DWORD) = nullptr;
  void(WINAPI* coUninitialize)() = nullptr;
  HRESULT(WINAPI* coCreateInstance)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*) = nullptr;
  void(WINAPI* coTaskMemFree)(LPVOID) = nullptr;
};
const Ole32& ole32();

struct Oleaut32 : BoundDll {
  BSTR(WINAPI* sysAllocString)(const OLECHAR*) = nullptr;
  void(WINAPI* sysFreeString)(BSTR) = nullptr;
};
const Oleaut32& oleaut32();

struct Oleacc : BoundDll {
  HRESULT(WINAPI* createStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
  LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
};
const Oleacc& oleacc();

struct Shell32 : BoundDll {
  HRESULT(WINAPI* shGetKnownFolderPath)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*) = nullptr;
};
const Shell32& shell32();

// The Save dialog, for "Create shortcut…", and the Open dialog, for "Open shortcut…".
struct Comdlg32 : BoundDll {
  BOOL(WINAPI* getSaveFileName)(LPOPENFILENAMEW) = nullptr;
  BOOL(WINAPI* getOpenFileName)(LPOPENFILENAMEW) = nullptr;
  DWORD(WINAPI* extendedError)() = nullptr;
};
const Comdlg32& comdlg32();

}  // namespace vesk::win32
