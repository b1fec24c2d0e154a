#pragma once
// The functions the program takes from the system DLLs it loads itself (from the system's
// folder, see platform/system_dll_win32.h) rather than imports: one binder a DLL, each bound at
// its first use and kept for the program's life. A function the system lacks is null, and its
// binder names the first one missing; require() makes that a failure where the program cannot
// do without.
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
  template <class Fn>
  void operator()(Fn Api::*fn, const char* function) {
    if (!dll_.bind(api_.*fn, function) && !api_.missing) api_.missing = function;
  }
  Api api() const { return api_; }

 private:
  SystemDll dll_;
  Api api_;
};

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
