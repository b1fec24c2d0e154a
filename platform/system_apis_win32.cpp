#include "platform/system_apis_win32.h"

#include <string>

#include "platform/errors.h"
#include "platform/system_dll_win32.h"
#include "platform/wide_text_win32.h"

namespace vesk::win32 {
namespace {

// Binds each function of `api` from its DLL, noting the first one the system lacks.
template <class Api>
class Binder {
 public:
  explicit Binder(const wchar_t* name) : dll_(name) { api_.dll = name; }
  template <class Fn>
  Binder& operator()(Fn Api::*fn, const char* function) {
    if (!dll_.bind(api_.*fn, function) && !api_.missing) api_.missing = function;
    return *this;
  }
  Api api() const { return api_; }

 private:
  SystemDll dll_;
  Api api_;
};

}  // namespace

void BoundDll::require() const {
  if (missing)
    throw LauncherError("Could not load the system's " + std::string(missing) + " (" +
                        narrow(dll) + ").");
}

const Comctl32& comctl32() {
  static const Comctl32 api = [] {
    // The themes load msimg32 later by its name alone, when they first draw; loaded here first
    // from the system's folder, that load finds it even where the search still starts in the
    // program's folder (Windows without SetDefaultDllDirectories, Wine's delayed loads).
    loadSystemDll(L"msimg32.dll");
    return Binder<Comctl32>(L"comctl32.dll")(&Comctl32::initCommonControlsEx,
                                             "InitCommonControlsEx")
        .api();
  }();
  return api;
}

const Uxtheme& uxtheme() {
  static const Uxtheme api = Binder<Uxtheme>(L"uxtheme.dll")(&Uxtheme::openThemeData,
                                                             "OpenThemeData")(
                                 &Uxtheme::getThemePartSize, "GetThemePartSize")(
                                 &Uxtheme::closeThemeData, "CloseThemeData")
                                 .api();
  return api;
}

const Ole32& ole32() {
  static const Ole32 api = Binder<Ole32>(L"ole32.dll")(&Ole32::coInitializeEx, "CoInitializeEx")(
                               &Ole32::coUninitialize, "CoUninitialize")(
                               &Ole32::coCreateInstance, "CoCreateInstance")(
                               &Ole32::coTaskMemFree, "CoTaskMemFree")
                               .api();
  return api;
}

const Oleaut32& oleaut32() {
  static const Oleaut32 api = Binder<Oleaut32>(L"oleaut32.dll")(&Oleaut32::sysAllocString,
                                                                "SysAllocString")(
                                  &Oleaut32::sysFreeString, "SysFreeString")
                                  .api();
  return api;
}

const Oleacc& oleacc() {
  static const Oleacc api = Binder<Oleacc>(L"oleacc.dll")(&Oleacc::createStdAccessibleObject,
                                                          "CreateStdAccessibleObject")(
                                &Oleacc::lresultFromObject, "LresultFromObject")
                                .api();
  return api;
}

const Shell32& shell32() {
  static const Shell32 api =
      Binder<Shell32>(L"shell32.dll")(&Shell32::shGetKnownFolderPath, "SHGetKnownFolderPath")
          .api();
  return api;
}

}  // namespace vesk::win32
