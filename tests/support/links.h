#pragma once
// A symbolic link, as a player or a sync tool makes one. Wine 8 answers CreateSymbolicLinkW
// with success and makes nothing, but it follows links made on the Linux side: under Wine the
// link is made by the system's own ln, which Wine starts as it starts any program.
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "platform/handles_win32.h"
#include "platform/wide_text_win32.h"
#else
#include <unistd.h>
#endif

namespace vesk::testing {

// `link` in the working directory, pointing at `target` (relative to the link's folder, or
// absolute), both in the game's backslash form.
inline void makeSymbolicLink(const std::string& link, const std::string& target) {
  std::string unixTarget = target, unixLink = link;
  for (std::string* s : {&unixTarget, &unixLink})
    for (char& c : *s)
      if (c == '\\') c = '/';
#ifdef _WIN32
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
    // Wine names its own Linux path of a file; the link is named in full, whatever folder ln
    // starts in.
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    const auto unixPath = [&](const std::string& path) {
      char* name = unixName ? unixName(win32::wide(path).c_str()) : nullptr;
      if (!name) throw std::runtime_error("no Linux path for " + path);
      std::string out = name;
      HeapFree(GetProcessHeap(), 0, name);
      return out;
    };
    if (target.size() > 1 && target[1] == ':') unixTarget = unixPath(target);
    unixLink = unixPath(link);
    std::wstring commandLine =
        L"Z:\\bin\\ln -s \"" + win32::wide(unixTarget) + L"\" \"" + win32::wide(unixLink) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
      throw std::runtime_error("cannot start ln: " + win32::systemMessage(GetLastError()));
    win32::UniqueHandle process(pi.hProcess), thread(pi.hThread);
    // Wine neither waits for a Linux program nor tells its exit code: the link is waited for in
    // the folder. A link to nothing never shows there; what it does is the test's to check.
    WaitForSingleObject(process.get(), 10000);
    for (int waited = 0; waited < 2000; waited += 10) {
      WIN32_FIND_DATAW data;
      win32::UniqueFind found(FindFirstFileW(win32::wide(link).c_str(), &data));
      if (found) return;
      Sleep(10);
    }
  }
  if (!CreateSymbolicLinkW(win32::wide(link).c_str(), win32::wide(target).c_str(),
                           SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
    throw std::runtime_error("cannot make the link " + link + ": " +
                             win32::systemMessage(GetLastError()));
#else
  if (::symlink(unixTarget.c_str(), unixLink.c_str()) != 0)
    throw std::runtime_error("cannot make the link " + link);
#endif
}

}  // namespace vesk::testing
