// Where the program's DLLs come from: once the search is limited, a DLL found only beside the
// program does not load, and the system DLLs the program loads itself come from the system's
// folder, or from the assembly's folder that the manifest names for the common controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/system_dll_win32.h"
#include "tests/support/temp_dir.h"

#ifndef VESK_PLANTED_DLL
#error "VESK_PLANTED_DLL must name the test DLL that leaves a marker"
#endif
#ifndef VESK_NEEDS_PLANTED_DLL
#error "VESK_NEEDS_PLANTED_DLL must name the test DLL that imports the planted one"
#endif
#ifndef VESK_LAUNCHER_MANIFEST
#error "VESK_LAUNCHER_MANIFEST must name the launcher's manifest"
#endif

namespace vesk {
namespace {

using win32::DllLoadMode;
using win32::limitDllSearch;
using win32::loadSystemDll;
using win32::SystemDll;
using win32::systemDllPath;

// A build path as this system names it.
std::wstring fullPath(const char* path) {
  std::wstring p(path, path + std::char_traits<char>::length(path));
  wchar_t out[MAX_PATH * 2];
  const DWORD n = GetFullPathNameW(p.c_str(), MAX_PATH * 2, out, nullptr);
  return n && n < MAX_PATH * 2 ? std::wstring(out, n) : std::wstring();
}

std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

std::wstring lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

std::wstring moduleFolder(HMODULE module) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  return lower(folderOf(std::wstring(path, n)));
}

std::wstring systemFolder() {
  wchar_t path[MAX_PATH];
  const UINT n = GetSystemDirectoryW(path, MAX_PATH);
  return lower(std::wstring(path, n));
}

std::wstring programFolder() {
  wchar_t program[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, program, MAX_PATH);
  return folderOf(std::wstring(program, n));
}

// A test DLL copied into a folder under a name no system has; removed afterwards, with the
// marker it leaves where it runs.
class PlacedDll {
 public:
  PlacedDll(const std::wstring& from, const std::wstring& folder, const wchar_t* name)
      : path_(folder + L"\\" + name) {
    if (!CopyFileW(from.c_str(), path_.c_str(), FALSE))
      ADD_FAILURE() << "cannot copy the test DLL to " << std::string(path_.begin(), path_.end());
  }
  ~PlacedDll() {
    DeleteFileW(path_.c_str());
    DeleteFileW((path_ + L".ran").c_str());
  }
  PlacedDll(const PlacedDll&) = delete;
  PlacedDll& operator=(const PlacedDll&) = delete;
  bool ran() const {
    return GetFileAttributesW((path_ + L".ran").c_str()) != INVALID_FILE_ATTRIBUTES;
  }

 private:
  std::wstring path_;
};

// The test DLL beside this program.
class BesideTheProgram : public PlacedDll {
 public:
  explicit BesideTheProgram(const wchar_t* name)
      : PlacedDll(fullPath(VESK_PLANTED_DLL), programFolder(), name) {}
};

TEST(DllSearch, ADllOnlyBesideTheProgramDoesNotLoadOnceStartupHasLimitedTheSearch) {
  // The same file under another name loads with the search as the system starts it: the test
  // DLL is sound and this program's folder is searched.
  {
    const BesideTheProgram control(L"vesk-beside-control.dll");
    HMODULE loaded = LoadLibraryW(L"vesk-beside-control.dll");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(control.ran());
    FreeLibrary(loaded);
  }

  const BesideTheProgram planted(L"vesk-beside-only.dll");
  // A DLL the program loads itself comes from the system's folder even before the search is
  // limited.
  EXPECT_FALSE(loadSystemDll(L"vesk-beside-only.dll"));
  EXPECT_FALSE(planted.ran());
  ASSERT_TRUE(limitDllSearch()) << "SetDefaultDllDirectories is missing here";
  SetLastError(0);
  EXPECT_FALSE(LoadLibraryW(L"vesk-beside-only.dll"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_FALSE(loadSystemDll(L"vesk-beside-only.dll"));
  // Also by the full path that systems without the search flags get.
  EXPECT_FALSE(LoadLibraryExW(systemDllPath(L"vesk-beside-only.dll").c_str(), nullptr,
                              LOAD_WITH_ALTERED_SEARCH_PATH));
  EXPECT_FALSE(planted.ran());
  // The system's own DLLs still load.
  EXPECT_TRUE(LoadLibraryW(L"msimg32.dll"));
  // Later cases of a whole run of this program get the system's search back.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  SetDllDirectoryW(nullptr);
}

// Where the system lacks the limited search, a system DLL is loaded by its full path: what it
// loads in turn comes from beside it, never from beside the program nor from the working folder.
TEST(DllSearch, OnTheFullPathRoadWhatASystemDllLoadsComesFromBesideIt) {
  const std::wstring needs = fullPath(VESK_NEEDS_PLANTED_DLL);
  const std::wstring planted = fullPath(VESK_PLANTED_DLL);
  wchar_t system[MAX_PATH];
  const UINT n = GetSystemDirectoryW(system, MAX_PATH);
  ASSERT_TRUE(n > 0 && n < MAX_PATH);
  const std::wstring systemDir(system, n);
  // A stand-in system DLL that imports "vesk_planted.dll" by its name alone.
  const PlacedDll systemDll(needs, systemDir, L"vesk-needs-planted.dll");
  const testing::TempGameDir working;
  wchar_t current[MAX_PATH];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH, current);
  ASSERT_TRUE(length > 0 && length < MAX_PATH);
  for (const bool besideIt : {false, true}) {
    SCOPED_TRACE(besideIt ? "what it loads is beside it too" : "what it loads is planted only");
    const PlacedDll besideTheProgram(planted, programFolder(), L"vesk_planted.dll");
    const PlacedDll inTheWorkingFolder(planted, std::wstring(current, length), L"vesk_planted.dll");
    std::optional<PlacedDll> own;
    if (besideIt) own.emplace(planted, systemDir, L"vesk_planted.dll");
    EXPECT_FALSE(limitDllSearch(DllLoadMode::FullPath));
    HMODULE loaded = loadSystemDll(L"vesk-needs-planted.dll", DllLoadMode::FullPath);
    EXPECT_EQ(loaded != nullptr, besideIt);
    if (loaded) FreeLibrary(loaded);
    EXPECT_FALSE(besideTheProgram.ran());
    EXPECT_FALSE(inTheWorkingFolder.ran());
    if (own) {
      EXPECT_TRUE(own->ran());
    }
    SetDllDirectoryW(nullptr);
  }
}

// A DLL already in the process is the one either mode gives: asked again, the loader would
// search anew, and by the full path it would load a second copy from the system's folder.
TEST(SystemDll, OneAlreadyLoadedIsTakenAsItIs) {
  const std::wstring planted = fullPath(VESK_PLANTED_DLL);
  const testing::TempGameDir elsewhere;
  wchar_t current[MAX_PATH];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH, current);
  ASSERT_TRUE(length > 0 && length < MAX_PATH);
  const std::wstring folder(current, length);
  const PlacedDll first(planted, folder, L"vesk-loaded-once.dll");
  const PlacedDll inTheSystemFolder(planted, systemFolder(), L"vesk-loaded-once.dll");
  HMODULE loaded = LoadLibraryW((folder + L"\\vesk-loaded-once.dll").c_str());
  ASSERT_TRUE(loaded);
  for (const DllLoadMode mode : {DllLoadMode::LimitedSearch, DllLoadMode::FullPath}) {
    SCOPED_TRACE(mode == DllLoadMode::FullPath ? "full path" : "limited search");
    EXPECT_EQ(loadSystemDll(L"vesk-loaded-once.dll", mode), loaded);
    EXPECT_FALSE(inTheSystemFolder.ran());
  }
  FreeLibrary(loaded);
}

TEST(SystemDll, ComesFromTheSystemFolderAndBindsWhatItHas) {
  for (const wchar_t* name :
       {L"uxtheme.dll", L"comctl32.dll", L"oleacc.dll", L"dwmapi.dll", L"msimg32.dll"}) {
    SCOPED_TRACE(std::string(name, name + wcslen(name)));
    const SystemDll dll(name);
    ASSERT_TRUE(dll.module());
    EXPECT_EQ(moduleFolder(dll.module()), systemFolder());
    EXPECT_EQ(lower(systemDllPath(name)), systemFolder() + L"\\" + lower(name));
  }
  const SystemDll themes(L"uxtheme.dll");
  HRESULT(WINAPI * close)(HANDLE) = nullptr;
  EXPECT_TRUE(themes.bind(close, "CloseThemeData"));
  EXPECT_TRUE(close);
  void(WINAPI * missing)() = reinterpret_cast<void(WINAPI*)()>(&fullPath);
  EXPECT_FALSE(themes.bind(missing, "NoSuchFunction"));
  EXPECT_FALSE(missing);
  try {
    themes.require(missing, "NoSuchFunction");
    ADD_FAILURE() << "a missing function was bound";
  } catch (const LauncherError& e) {
    EXPECT_EQ(std::string(e.what()), "Could not load the system's NoSuchFunction (uxtheme.dll).");
  }
  const SystemDll none(L"vesk-no-such.dll");
  EXPECT_FALSE(none.module());
  EXPECT_FALSE(none.bind(close, "CloseThemeData"));
}

// Where the search flags are missing, the common controls still come as version 6: from the
// folder of the assembly that the launcher's manifest asks for, not from System32.
TEST(SystemDll, TheManifestsCommonControlsComeFromTheirAssemblysFolder) {
  const std::wstring manifest = fullPath(VESK_LAUNCHER_MANIFEST);
  ACTCTXW request{};
  request.cbSize = sizeof request;
  request.lpSource = manifest.c_str();
  HANDLE context = CreateActCtxW(&request);
  ASSERT_NE(context, INVALID_HANDLE_VALUE);
  ULONG_PTR cookie = 0;
  ASSERT_TRUE(ActivateActCtx(context, &cookie));
  const std::wstring controls = lower(systemDllPath(L"comctl32.dll"));
  const std::wstring themes = lower(systemDllPath(L"uxtheme.dll"));
  HMODULE loaded = LoadLibraryExW(controls.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  DeactivateActCtx(0, cookie);
  ReleaseActCtx(context);

  EXPECT_NE(controls.find(L"\\winsxs\\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6."),
            std::wstring::npos)
      << std::string(controls.begin(), controls.end());
  EXPECT_EQ(controls.substr(controls.size() - 13), L"\\comctl32.dll");
  EXPECT_TRUE(loaded);
  EXPECT_EQ(themes, systemFolder() + L"\\uxtheme.dll");
}

}  // namespace
}  // namespace vesk
