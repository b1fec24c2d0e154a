#pragma once
// The DLLs that the program loads itself, beyond the few it imports, come from the system's
// folder only: a file of the same name beside the program (a Downloads folder, say) must never
// run inside it. Every such load in the program goes through here.
#include <windows.h>

#include <string>

#include "platform/errors.h"

namespace vesk::win32 {

// The two ways a system DLL is loaded: by the limited search where the system has it, and by a
// full path where it lacks SetDefaultDllDirectories (Windows 7 without its 2011 update). The
// program takes its system's mode; a test takes the second on a system that has both.
enum class DllLoadMode { LimitedSearch, FullPath };
DllLoadMode systemDllLoadMode();

// Takes the program's and the current folder out of this process's DLL search, for every
// later load (those of system DLLs too): the first thing the program does. Returns false in
// the full path mode, where only the current folder leaves the search.
bool limitDllSearch(DllLoadMode mode = systemDllLoadMode());

// The full path a system DLL is loaded from where the search cannot be limited: the folder
// that the active activation context redirects the name to (common controls version 6, as the
// manifest asks), else System32.
std::wstring systemDllPath(const wchar_t* name);

// `name` (a file name without a folder) from the system's folder, or null. Never unloaded.
HMODULE loadSystemDll(const wchar_t* name, DllLoadMode mode = systemDllLoadMode());

// The one failure of a function the system lacks: "Could not load the system's <function>
// (<dll>)."
LauncherError missingFunction(const wchar_t* dll, const char* function);

// A system DLL, loaded once where the caller keeps it, and its functions.
class SystemDll {
 public:
  explicit SystemDll(const wchar_t* name) : name_(name), module_(loadSystemDll(name)) {}
  // One that every process holds from its start (kernel32): taken as it is, in no mode.
  SystemDll(const wchar_t* name, HMODULE loaded) : name_(name), module_(loaded) {}
  HMODULE module() const { return module_; }

  // Null, and false, when the DLL or the function is missing.
  template <class Fn>
  bool bind(Fn& fn, const char* function) const {
    // GetProcAddress hands back a generic pointer; through void(*)() the cast stays
    // well-defined and quiet on every compiler.
    fn = module_
             ? reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module_, function)))
             : nullptr;
    return fn != nullptr;
  }
  // The same for a function the program cannot do without: a missing one throws a
  // LauncherError that names it.
  template <class Fn>
  void require(Fn& fn, const char* function) const {
    if (!bind(fn, function)) throw missingFunction(name_, function);
  }

 private:
  const wchar_t* name_;
  HMODULE module_;
};

}  // namespace vesk::win32
