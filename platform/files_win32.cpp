// Win32 file layer. Wine running as root lets a program overwrite, replace or delete read-only
// and hidden files that Windows refuses; the attributes are checked here so both behave alike.
#include <windows.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/files_win32.h"
#include "platform/flush_seam.h"
#include "platform/handles_win32.h"
#include "platform/wide_text_win32.h"

namespace vesk {
namespace {

using win32::UniqueFile;
using win32::wide;

std::string lastComponent(const std::string& path) {
  auto cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

[[noreturn]] void fail(const std::string& action, const std::string& path, DWORD code) {
  throw win32::fileError(action, path, code);
}

// What writeFile flushes through; FailingFlush puts a failing one in its place.
BOOL(WINAPI* flushCall)(HANDLE) = FlushFileBuffers;
int failedFlushes = 0;

BOOL WINAPI failingFlush(HANDLE) {
  ++failedFlushes;
  SetLastError(ERROR_WRITE_FAULT);
  return FALSE;
}

// And what it closes through; FailingClose lets go of the file, then reports a failure.
BOOL(WINAPI* closeCall)(HANDLE) = CloseHandle;
int failedCloses = 0;

BOOL WINAPI failingClose(HANDLE h) {
  ++failedCloses;
  CloseHandle(h);
  SetLastError(ERROR_WRITE_FAULT);
  return FALSE;
}

DWORD attributes(const std::string& path) { return GetFileAttributesW(wide(path).c_str()); }

// Refuses what Windows itself refuses to overwrite, replace or delete.
void refuseProtected(const std::string& action, const std::string& path, DWORD mask) {
  DWORD a = attributes(path);
  if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0 && (a & mask) != 0)
    fail(action, path, ERROR_ACCESS_DENIED);
}

constexpr DWORD kNoOverwrite =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool sameLetter(wchar_t a, wchar_t b) {
  return CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_EQUAL;
}

// `*` and `?` against a name, case ignored as the file system does; as in a directory search,
// a pattern ending in ".*" also matches a name without any extension. (Done here rather than by
// the shell's matcher, whose DLL would load at every start for a case the launcher never uses.)
bool matchesPattern(std::wstring_view pattern, std::wstring_view name) {
  std::size_t p = 0, n = 0, star = std::wstring_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == L'?' || sameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::wstring_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  if (p == pattern.size()) return true;
  return pattern.substr(p) == L".*" && name.find(L'.') == std::wstring_view::npos;
}

bool hasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

std::wstring lastComponent(const std::wstring& path) {
  auto cut = path.find_last_of(L"\\/:");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

}  // namespace

FileError win32::fileError(const std::string& action, const std::string& path, DWORD code) {
  std::string reason = win32::systemMessage(code, lastComponent(path));
  const bool notFound = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
  const bool inUse = code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
  const bool denied = code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT ||
                      code == ERROR_NETWORK_ACCESS_DENIED;
  return FileError(action + " \"" + path + "\": " + reason, reason, notFound, inUse, denied);
}

void win32::writeAll(HANDLE h, const std::string& bytes, const std::string& path,
                     WriteFileFunction write) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!write(h, bytes.data() + done, chunk, &written, nullptr))
      fail("Could not write", path, GetLastError());
    // Success without a byte written would only repeat itself: a device that takes nothing.
    if (written == 0) {
      const std::string reason = "The system accepted none of the bytes left to write.";
      throw FileError("Could not write \"" + path + "\": " + reason, reason, false);
    }
    done += written;
  }
}

bool FileExists(const std::string& path) {
  if (path.empty() || path.back() == '\\') return false;
  std::wstring wpath = wide(path);
  WIN32_FIND_DATAW data;
  win32::UniqueFind find(FindFirstFileW(wpath.c_str(), &data));
  if (!find) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_NO_MORE_FILES)
      return false;
    fail("Could not look for", path, code);
  }
  const std::wstring wanted = lastComponent(wpath);
  const bool pattern = hasWildcard(path);
  do {
    const DWORD excluded = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (data.dwFileAttributes & excluded) continue;
    // The search also matches 8.3 aliases, for a pattern too; only the real name counts.
    const bool real =
        pattern ? matchesPattern(wanted, data.cFileName)
                : CompareStringOrdinal(data.cFileName, -1, wanted.c_str(), -1, TRUE) == CSTR_EQUAL;
    if (real) return true;
  } while (FindNextFileW(find.get(), &data));
  return false;
}

bool isFile(const std::string& path) {
  const DWORD a = attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string readFile(const std::string& path) {
  UniqueFile h(CreateFileW(wide(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) fail("Could not open", path, GetLastError());
  std::string out;
  std::vector<char> buf(65536);
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h.get(), buf.data(), static_cast<DWORD>(buf.size()), &n, nullptr))
      fail("Could not read", path, GetLastError());
    if (n == 0) break;
    out.append(buf.data(), n);
  }
  return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
  refuseProtected("Could not write", path, kNoOverwrite);
  UniqueFile h(CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) fail("Could not write", path, GetLastError());
  win32::writeAll(h.get(), bytes, path);
  if (!flushCall(h.get())) fail("Could not write", path, GetLastError());
  // A share or a disk with delayed writes may report its failure only here.
  if (!closeCall(h.release())) fail("Could not write", path, GetLastError());
}

void deleteFile(const std::string& path) {
  refuseProtected("Could not delete", path, FILE_ATTRIBUTE_READONLY);
  if (!DeleteFileW(wide(path).c_str())) fail("Could not delete", path, GetLastError());
}

void copyFile(const std::string& from, const std::string& to) {
  refuseProtected("Could not copy to", to, kNoOverwrite);
  // Copy beside the target, then move into place, so a failed copy leaves the old file whole.
  std::string temp = to + ".copying";
  if (!CopyFileW(wide(from).c_str(), wide(temp).c_str(), FALSE)) {
    DWORD code = GetLastError();
    DeleteFileW(wide(temp).c_str());
    fail(code == ERROR_FILE_NOT_FOUND ? "Could not open" : "Could not copy to",
         code == ERROR_FILE_NOT_FOUND ? from : to, code);
  }
  // The copy keeps the source's attributes; the backup itself should be a plain file.
  SetFileAttributesW(wide(temp).c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileExW(wide(temp).c_str(), wide(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DWORD code = GetLastError();
    DeleteFileW(wide(temp).c_str());
    fail("Could not copy to", to, code);
  }
}

void replaceFile(const std::string& from, const std::string& to) {
  // A rename replaces a hidden file but not a read-only one.
  refuseProtected("Could not replace", to, FILE_ATTRIBUTE_READONLY);
  if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    fail("Could not replace", to, GetLastError());
}

void clearLeftover(const std::string& path) {
  const std::wstring w = wide(path);
  const DWORD a = GetFileAttributesW(w.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
  if (a & kNoOverwrite) SetFileAttributesW(w.c_str(), a & ~kNoOverwrite);
  DeleteFileW(w.c_str());
}

void copyHiddenAndSystem(const std::string& from, const std::string& to) {
  constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD a = attributes(from);
  if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY) != 0 || (a & kept) == 0)
    return;
  const DWORD current = attributes(to);
  if (current == INVALID_FILE_ATTRIBUTES) fail("Could not write", to, GetLastError());
  if (!SetFileAttributesW(wide(to).c_str(), (current & ~FILE_ATTRIBUTE_NORMAL) | (a & kept)))
    fail("Could not write", to, GetLastError());
}

std::string linkTarget(const std::string& path) {
  const std::wstring w = wide(path);
  // Opening follows every link; the handle then names the file at the end of them.
  UniqueFile h(CreateFileW(w.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h) return path;
  std::wstring final(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(h.get(), final.data(), static_cast<DWORD>(final.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (n >= final.size()) {
    final.resize(n);
    n = GetFinalPathNameByHandleW(h.get(), final.data(), n, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  if (n == 0 || n >= final.size()) return path;
  final.resize(n);
  // "\\?\C:\..." is the plain "C:\..." (a share keeps its "\\?\UNC\" form).
  if (final.starts_with(L"\\\\?\\") && final.size() > 6 && final[5] == L':') final.erase(0, 4);
  // A file that is no link keeps the name it was given, whatever case or short form that has:
  // its own long name is where the links ended.
  const std::wstring full = wide(absolutePath(path));
  std::wstring longName(full.size() + MAX_PATH, L'\0');
  const DWORD m =
      GetLongPathNameW(full.c_str(), longName.data(), static_cast<DWORD>(longName.size()));
  if (m > 0 && m < longName.size()) {
    longName.resize(m);
    if (CompareStringOrdinal(longName.c_str(), -1, final.c_str(), -1, TRUE) == CSTR_EQUAL)
      return path;
  }
  return win32::narrow(final);
}

std::vector<std::string> filesStartingWith(const std::string& prefix) {
  const std::size_t cut = prefix.find_last_of("\\/:");
  const std::string folder = cut == std::string::npos ? std::string() : prefix.substr(0, cut + 1);
  const std::wstring start = wide(prefix.substr(folder.size()));
  std::vector<std::string> out;
  WIN32_FIND_DATAW data;
  win32::UniqueFind find(FindFirstFileW(wide(prefix + "*").c_str(), &data));
  if (!find) return out;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::wstring_view name(data.cFileName);
    if (name.size() >= start.size() &&
        CompareStringOrdinal(name.data(), static_cast<int>(start.size()), start.c_str(),
                             static_cast<int>(start.size()), TRUE) == CSTR_EQUAL)
      out.push_back(folder + win32::narrow(std::wstring(name)));
  } while (FindNextFileW(find.get(), &data));
  return out;
}

unsigned long currentProcessId() { return GetCurrentProcessId(); }

bool processRunning(unsigned long id) {
  win32::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
  DWORD code = 0;
  return !GetExitCodeProcess(process.get(), &code) || code == STILL_ACTIVE;
}

bool isReadOnly(const std::string& path) {
  DWORD a = attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) != 0;
}

std::string absolutePath(const std::string& path) {
  std::wstring w = wide(path);
  DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
  if (n == 0) fail("Could not find the folder of", path, GetLastError());
  std::wstring out(n, L'\0');
  n = GetFullPathNameW(w.c_str(), n, out.data(), nullptr);
  out.resize(n);
  return win32::narrow(out);
}

FailingFlush::FailingFlush() {
  flushCall = failingFlush;
  failedFlushes = 0;
}
FailingFlush::~FailingFlush() { flushCall = FlushFileBuffers; }
int FailingFlush::tries() const { return failedFlushes; }

FailingClose::FailingClose() {
  closeCall = failingClose;
  failedCloses = 0;
}
FailingClose::~FailingClose() { closeCall = CloseHandle; }
int FailingClose::tries() const { return failedCloses; }

}  // namespace vesk
