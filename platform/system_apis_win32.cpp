/*
 * Each accessor fills a table of function pointers for one system DLL on its first call and
 * returns that same table afterwards. A Binder obtains the DLL and looks up each function by its
 * exported name, and the function-local static keeps the finished copy. A failed lookup leaves a
 * null pointer and throws nothing, so a caller must test the pointer or call require() before
 * using it.
 */
#include "platform/system_apis_win32.h"

#include <string>

#include "platform/errors.h"
#include "platform/system_dll_win32.h"
#include "platform/wide_text_win32.h"

namespace vesk::win32 {

void BoundDll::require() const {
  // If the DLL itself did not load, every lookup fails and the first name bound is reported: for
  // shell32.dll, SHGetKnownFolderPath.
  if (missing) throw missingFunction(dll, missing);
}

const Kernel32& kernel32() {
  // This binder must be given its module: loading by name asks systemDllLoadMode(), which calls
  // kernel32() again while this static is still being initialized.
  static const Kernel32 api = [] {
    // In every process before the program's first line: asking it loads nothing, and it is
    // what tells the mode every other DLL is loaded in.
    Binder<Kernel32> bind(L"kernel32.dll", GetModuleHandleW(L"kernel32.dll"));
    bind(&Kernel32::setDefaultDllDirectories, "SetDefaultDllDirectories");
    return bind.api();
  }();
  return api;
}

const User32Dpi& user32Dpi() {
  static const User32Dpi api = [] {
    // Test each pointer by itself: on Windows 10 1607 SetProcessDpiAwarenessContext is missing, so
    // complete() is false although GetDpiForWindow is bound.
    Binder<User32Dpi> bind(L"user32.dll");
    bind(&User32Dpi::getThreadDpiAwarenessContext, "GetThreadDpiAwarenessContext");
    bind(&User32Dpi::getAwarenessFromDpiAwarenessContext, "GetAwarenessFromDpiAwarenessContext");
    bind(&User32Dpi::setProcessDpiAwarenessContext, "SetProcessDpiAwarenessContext");
    bind(&User32Dpi::getDpiForWindow, "GetDpiForWindow");
    bind(&User32Dpi::systemParametersInfoForDpi, "SystemParametersInfoForDpi");
    bind(&User32Dpi::adjustWindowRectExForDpi, "AdjustWindowRectExForDpi");
    bind(&User32Dpi::getSystemMetricsForDpi, "GetSystemMetricsForDpi");
    return bind.api();
  }();
  return api;
}

const Shcore& shcore() {
  static const Shcore api = [] {
    Binder<Shcore> bind(L"shcore.dll");
    bind(&Shcore::setProcessDpiAwareness, "SetProcessDpiAwareness");
    return bind.api();
  }();
  return api;
}

const Comctl32& comctl32() {
  static const Comctl32 api = [] {
    // The themes load msimg32 later by its name alone, when they first draw; loaded here first
    // from the system's folder, that load finds it even where the search still starts in the
    // program's folder (Windows without SetDefaultDllDirectories, Wine's delayed loads).
    loadSystemDll(L"msimg32.dll");
    // The first call settles the version for good: a comctl32 already loaded is taken, else the
    // one the activation context active now selects.
    Binder<Comctl32> bind(L"comctl32.dll");
    bind(&Comctl32::initCommonControlsEx, "InitCommonControlsEx");
    return bind.api();
  }();
  return api;
}

const Uxtheme& uxtheme() {
  static const Uxtheme api = [] {
    Binder<Uxtheme> bind(L"uxtheme.dll");
    bind(&Uxtheme::openThemeData, "OpenThemeData");
    bind(&Uxtheme::getThemePartSize, "GetThemePartSize");
    bind(&Uxtheme::closeThemeData, "CloseThemeData");
    return bind.api();
  }();
  return api;
}

const Ole32& ole32() {
  static const Ole32 api = [] {
    Binder<Ole32> bind(L"ole32.dll");
    bind(&Ole32::coInitializeEx, "CoInitializeEx");
    bind(&Ole32::coUninitialize, "CoUninitialize");
    bind(&Ole32::coCreateInstance, "CoCreateInstance");
    bind(&Ole32::coTaskMemFree, "CoTaskMemFree");
    return bind.api();
  }();
  return api;
}

const Oleaut32& oleaut32() {
  static const Oleaut32 api = [] {
    Binder<Oleaut32> bind(L"oleaut32.dll");
    bind(&Oleaut32::sysAllocString, "SysAllocString");
    bind(&Oleaut32::sysFreeString, "SysFreeString");
    return bind.api();
  }();
  return api;
}

const Oleacc& oleacc() {
  static const Oleacc api = [] {
    Binder<Oleacc> bind(L"oleacc.dll");
    bind(&Oleacc::createStdAccessibleObject, "CreateStdAccessibleObject");
    bind(&Oleacc::lresultFromObject, "LresultFromObject");
    return bind.api();
  }();
  return api;
}

const Shell32& shell32() {
  static const Shell32 api = [] {
    Binder<Shell32> bind(L"shell32.dll");
    // The path this function hands out is freed with Ole32's coTaskMemFree.
    bind(&Shell32::shGetKnownFolderPath, "SHGetKnownFolderPath");
    return bind.api();
  }();
  return api;
}

const Comdlg32& comdlg32() {
  static const Comdlg32 api = [] {
    Binder<Comdlg32> bind(L"comdlg32.dll");
    bind(&Comdlg32::getSaveFileName, "GetSaveFileNameW");
    bind(&Comdlg32::getOpenFileName, "GetOpenFileNameW");
    // Both dialogs return FALSE for a cancel as well as for an error; only a nonzero code from
    // this call tells the error.
    bind(&Comdlg32::extendedError, "CommDlgExtendedError");
    return bind.api();
  }();
  return api;
}

}  // namespace vesk::win32
