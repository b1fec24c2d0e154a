#include "platform/system_dll_win32.h"

#include <vector>

#include "platform/errors.h"
#include "platform/system_apis_win32.h"
#include "platform/wide_text_win32.h"

namespace vesk::win32 {
namespace {

std::wstring systemFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  UINT n = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
  if (n >= buffer.size()) {
    buffer.resize(n);
    n = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
  }
  return std::wstring(buffer.data(), n < buffer.size() ? n : 0);
}

// The folder of an assembly of an activation context, under the system's WinSxS folder.
std::wstring assemblyFolder(HANDLE context, DWORD rosterIndex) {
  SIZE_T needed = 0;
  QueryActCtxW(0, context, &rosterIndex, AssemblyDetailedInformationInActivationContext, nullptr, 0,
               &needed);
  if (needed < sizeof(ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION)) return {};
  std::vector<char> buffer(needed);
  auto* info = reinterpret_cast<ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
  if (!QueryActCtxW(0, context, &rosterIndex, AssemblyDetailedInformationInActivationContext, info,
                    needed, &needed) ||
      !info->lpAssemblyDirectoryName || !*info->lpAssemblyDirectoryName)
    return {};
  std::vector<wchar_t> windows(MAX_PATH);
  const UINT n = GetSystemWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
  if (n == 0 || n >= windows.size()) return {};
  return std::wstring(windows.data(), n) + L"\\WinSxS\\" + info->lpAssemblyDirectoryName;
}

}  // namespace

DllLoadMode systemDllLoadMode() {
  return kernel32().setDefaultDllDirectories ? DllLoadMode::LimitedSearch : DllLoadMode::FullPath;
}

bool limitDllSearch(DllLoadMode mode) {
  const auto set =
      mode == DllLoadMode::LimitedSearch ? kernel32().setDefaultDllDirectories : nullptr;
  const bool limited = set && set(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Also where the above is missing: the current folder leaves the search, for a DLL directory
  // takes its place. That is the system's folder, searched anyway: Wine takes an empty one,
  // Windows' way to name none, for no setting at all.
  const std::wstring system = systemFolder();
  SetDllDirectoryW(system.empty() ? L"" : system.c_str());
  return limited;
}

std::wstring systemDllPath(const wchar_t* name) {
  ACTCTX_SECTION_KEYED_DATA data{};
  data.cbSize = sizeof data;
  if (FindActCtxSectionStringW(FIND_ACTCTX_SECTION_KEY_RETURN_HACTCTX, nullptr,
                               ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, name, &data)) {
    const std::wstring folder = assemblyFolder(data.hActCtx, data.ulAssemblyRosterIndex);
    ReleaseActCtx(data.hActCtx);
    if (!folder.empty()) return folder + L"\\" + name;
  }
  return systemFolder() + L"\\" + name;
}

HMODULE loadSystemDll(const wchar_t* name, DllLoadMode mode) {
  // One already in the process (an imported KnownDLL, or one loaded here before) is taken as
  // it is: asking the loader again makes it search the folders anew.
  if (HMODULE loaded = GetModuleHandleW(name)) return loaded;
  // A name alone goes through the activation context first, so the manifest's common
  // controls still win over System32's older ones.
  if (mode == DllLoadMode::LimitedSearch)
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  // What that DLL loads in turn is looked for beside it, not beside the program.
  return LoadLibraryExW(systemDllPath(name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

LauncherError missingFunction(const wchar_t* dll, const char* function) {
  return LauncherError("Could not load the system's " + std::string(function) + " (" + narrow(dll) +
                       ").");
}

}  // namespace vesk::win32
