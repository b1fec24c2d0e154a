#pragma once
// A symbolic link, as a player or a sync tool makes one. Wine 8 answers CreateSymbolicLinkW
// with success and makes nothing, and its DeleteFileW on a link deletes the file it names; but
// it follows links made on the Linux side. Under Wine, links are made and removed by the
// system's own ln and rm, which Wine starts as it starts any program.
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

#ifdef _WIN32
inline bool underWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Wine's own Linux path of a file.
inline std::string linuxPath(const std::string& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* name = unixName ? unixName(win32::wide(path).c_str()) : nullptr;
  if (!name) throw std::runtime_error("no Linux path for " + path);
  std::string out = name;
  HeapFree(GetProcessHeap(), 0, name);
  return out;
}

// Runs a Linux program under Wine. Wine neither waits for one nor tells its exit code: the
// caller's folder is waited for, until `link` shows there (or no longer does), up to 2 s; a
// link to nothing never shows, and what it does is the test's to check.
inline void runOnLinux(std::wstring commandLine, const std::string& link, bool shows) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi))
    throw std::runtime_error("cannot start a Linux program: " +
                             win32::systemMessage(GetLastError()));
  win32::UniqueHandle process(pi.hProcess), thread(pi.hThread);
  WaitForSingleObject(process.get(), 10000);
  for (int waited = 0; waited < 2000; waited += 10) {
    WIN32_FIND_DATAW data;
    win32::UniqueFind found(FindFirstFileW(win32::wide(link).c_str(), &data));
    if (static_cast<bool>(found) == shows) return;
    Sleep(10);
  }
}
#endif

// `link` in the working directory, pointing at `target` (relative to the link's folder, or
// absolute), both in the game's backslash form.
inline void makeSymbolicLink(const std::string& link, const std::string& target) {
  std::string unixTarget = target, unixLink = link;
  for (std::string* s : {&unixTarget, &unixLink})
    for (char& c : *s)
      if (c == '\\') c = '/';
#ifdef _WIN32
  if (underWine()) {
    if (target.size() > 1 && target[1] == ':') unixTarget = linuxPath(target);
    runOnLinux(L"Z:\\bin\\ln -s \"" + win32::wide(unixTarget) + L"\" \"" +
                   win32::wide(linuxPath(link)) + L"\"",
               link, true);
    return;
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

// Removes the link itself, never the file it names.
inline void removeSymbolicLink(const std::string& link) {
#ifdef _WIN32
  if (underWine()) {
    runOnLinux(L"Z:\\bin\\rm -f \"" + win32::wide(linuxPath(link)) + L"\"", link, false);
    return;
  }
  DeleteFileW(win32::wide(link).c_str());
#else
  std::string unixLink = link;
  for (char& c : unixLink)
    if (c == '\\') c = '/';
  ::unlink(unixLink.c_str());
#endif
}

}  // namespace vesk::testing
