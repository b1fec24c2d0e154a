// The system functions the program binds itself: each DLL's binder is whole on a system that
// has them, bound once, and names what a system lacks.
#include "platform/system_apis_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"

namespace vesk::win32 {
namespace {

TEST(SystemApis, EachDllIsBoundOnceAndWhole) {
  const BoundDll* const binders[] = {&comctl32(), &uxtheme(), &ole32(),
                                     &oleaut32(), &oleacc(),  &shell32()};
  for (const BoundDll* api : binders) {
    ASSERT_TRUE(api->dll);
    SCOPED_TRACE(std::string(api->dll, api->dll + wcslen(api->dll)));
    EXPECT_TRUE(api->complete()) << api->missing;
    EXPECT_NO_THROW(api->require());
    EXPECT_TRUE(GetModuleHandleW(api->dll));
  }
  // Bound once: the same functions, from the same binder, whoever asks.
  EXPECT_EQ(&ole32(), &ole32());
  EXPECT_TRUE(ole32().coInitializeEx);
  EXPECT_TRUE(comctl32().initCommonControlsEx);
  EXPECT_TRUE(GetModuleHandleW(L"msimg32.dll"));  // loaded before the common controls
}

// What the oldest Windows the launcher claims lacks is bound the same way, from the DLL that
// every process already holds: whole here, and each the system's own function.
TEST(SystemApis, TheCallsOfNewerWindowsAreBoundFromTheDllsAlreadyLoaded) {
  const BoundDll* const binders[] = {&kernel32(), &user32Dpi(), &shcore()};
  for (const BoundDll* api : binders) {
    ASSERT_TRUE(api->dll);
    SCOPED_TRACE(std::string(api->dll, api->dll + wcslen(api->dll)));
    EXPECT_TRUE(api->complete()) << api->missing;
    EXPECT_TRUE(GetModuleHandleW(api->dll));
  }
  EXPECT_EQ(reinterpret_cast<void (*)()>(kernel32().setDefaultDllDirectories),
            reinterpret_cast<void (*)()>(
                GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
  EXPECT_EQ(&user32Dpi(), &user32Dpi());
}

TEST(SystemApis, AMissingFunctionIsNamed) {
  BoundDll lacking;
  lacking.dll = L"uxtheme.dll";
  lacking.missing = "NoSuchFunction";
  EXPECT_FALSE(lacking.complete());
  try {
    lacking.require();
    ADD_FAILURE() << "a missing function was required without a word";
  } catch (const LauncherError& e) {
    EXPECT_EQ(std::string(e.what()), "Could not load the system's NoSuchFunction (uxtheme.dll).");
  }
}

// A system that lacks several of a DLL's functions is told of the first one bound.
TEST(SystemApis, TheFirstMissingFunctionIsTheOneNamed) {
  struct Themes : BoundDll {
    HRESULT(WINAPI* closeThemeData)(HTHEME) = nullptr;
    void(WINAPI* first)() = nullptr;
    void(WINAPI* second)() = nullptr;
  };
  Binder<Themes> bind(L"uxtheme.dll");
  bind(&Themes::closeThemeData, "CloseThemeData");
  bind(&Themes::first, "NoSuchFunction");
  bind(&Themes::second, "NoOtherFunction");
  const Themes api = bind.api();
  EXPECT_TRUE(api.closeThemeData);
  EXPECT_FALSE(api.first || api.second);
  try {
    api.require();
    ADD_FAILURE() << "a missing function was required without a word";
  } catch (const LauncherError& e) {
    EXPECT_EQ(std::string(e.what()), "Could not load the system's NoSuchFunction (uxtheme.dll).");
  }
}

}  // namespace
}  // namespace vesk::win32
