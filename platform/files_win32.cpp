// Win32 file layer. Wine running as root lets a program overwrite or replace read-only and
// hidden files that Windows refuses; the attributes are checked here so both behave alike. A
// read-only file's deletion both refuse by themselves.
#include <windows.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/files_win32.h"
#include "platform/handles_win32.h"
#include "platform/system_error_win32.h"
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

DWORD attributes(const std::string& path) { return GetFileAttributesW(wide(path).c_str()); }

// Refuses what Windows itself refuses to overwrite or replace.
void refuseProtected(const std::string& action, const std::string& path, DWORD mask) {
  DWORD a = attributes(path);
  if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0 && (a & mask) != 0)
    fail(action, path, ERROR_ACCESS_DENIED);
}

constexpr DWORD kNoOverwrite =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

std::wstring lastComponent(const std::wstring& path) {
  auto cut = path.find_last_of(L"\\/:");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Whether `path` is a symbolic link whose file is gone: Windows shows the link itself, Wine
// shows it to no call at all, and refuses only a new file of its name.
bool isLinkToNothing(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  if (a != INVALID_FILE_ATTRIBUTES)
    return (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
  if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  // Made only where nothing is, and gone again as it closes.
  UniqueFile probe(CreateFileW(path.c_str(), DELETE, kShareAll, nullptr, CREATE_NEW,
                               FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  const DWORD code = GetLastError();
  return !probe && (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS);
}

}  // namespace

FileError win32::fileError(const std::string& action, const std::string& path, DWORD code) {
  return win32::systemFailure(action + " \"" + path + "\"", code, lastComponent(path));
}

void win32::writeAll(HANDLE h, const std::string& bytes, const std::string& path,
                     WriteFileFunction write) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!write(h, bytes.data() + done, chunk, &written, nullptr)) {
      const DWORD code = GetLastError();
      fail("write", path, code);
    }
    // Success without a byte written would only repeat itself: a device that takes nothing.
    if (written == 0) {
      const std::string reason = "The system accepted none of the bytes left to write.";
      throw FileError(couldNot("write \"" + path + "\"", reason), reason, false);
    }
    done += written;
  }
}

bool SystemFiles::FileExists(const std::string& path) {
  if (!isPlainFileName(path)) return false;
  std::wstring wpath = wide(path);
  WIN32_FIND_DATAW data;
  win32::UniqueFind find(FindFirstFileW(wpath.c_str(), &data));
  if (!find) {
    DWORD code = GetLastError();
    // A folder on the way that is a file (Windows: ERROR_DIRECTORY, Wine: ERROR_INVALID_NAME)
    // holds nothing, as a missing one does.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
        code == ERROR_NO_MORE_FILES || code == ERROR_DIRECTORY || code == ERROR_INVALID_NAME)
      return false;
    fail("look for", path, code);
  }
  const std::wstring wanted = lastComponent(wpath);
  do {
    const DWORD excluded = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (data.dwFileAttributes & excluded) continue;
    // The search also matches 8.3 aliases; only the real name counts.
    if (CompareStringOrdinal(data.cFileName, -1, wanted.c_str(), -1, TRUE) == CSTR_EQUAL)
      return true;
  } while (FindNextFileW(find.get(), &data));
  return false;
}

bool SystemFiles::isAnyFile(const std::string& path) {
  const DWORD a = attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string SystemFiles::readFile(const std::string& path) {
  UniqueFile h(CreateFileW(wide(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) {
    const DWORD code = GetLastError();
    fail("open", path, code);
  }
  std::string out;
  std::vector<char> buf(65536);
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h.get(), buf.data(), static_cast<DWORD>(buf.size()), &n, nullptr)) {
      const DWORD code = GetLastError();
      fail("read", path, code);
    }
    if (n == 0) break;
    out.append(buf.data(), n);
  }
  return out;
}

void SystemFiles::writeFile(const std::string& path, const std::string& bytes) {
  refuseProtected("write", path, kNoOverwrite);
  UniqueFile h(CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) {
    const DWORD code = GetLastError();
    fail("write", path, code);
  }
  win32::writeAll(h.get(), bytes, path);
  if (const SystemCode code = flush(h.get())) fail("write", path, code);
  // A share or a disk with delayed writes may report its failure only here.
  if (const SystemCode code = close(h.release())) fail("write", path, code);
}

void SystemFiles::deleteFile(const std::string& path) {
  if (const SystemCode code = removeFile(path)) fail("delete", path, code);
  // Wine on a read-only file system reports success and leaves the file. A file another
  // program holds open (sharing deletion) stays until it lets go, and is deleted then: only a
  // file still there that nothing holds was not deleted.
  const std::wstring w = wide(path);
  if (GetFileAttributesW(w.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  UniqueFile alone(CreateFileW(w.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (alone) throw fileStayed(path);
}

void SystemFiles::replaceFile(const std::string& from, const std::string& to) {
  // A rename replaces a hidden file but not a read-only one.
  refuseProtected("replace", to, FILE_ATTRIBUTE_READONLY);
  if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    fail("replace", to, code);
  }
}

void SystemFiles::clearLeftover(const std::string& path) {
  const std::wstring w = wide(path);
  const DWORD a = GetFileAttributesW(w.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
  if (a & kNoOverwrite) SetFileAttributesW(w.c_str(), a & ~kNoOverwrite);
  DeleteFileW(w.c_str());
}

void SystemFiles::copyHiddenAndSystem(const std::string& from, const std::string& to) {
  constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD a = attributes(from);
  if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY) != 0 || (a & kept) == 0)
    return;
  const DWORD current = attributes(to);
  if (current == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    fail("write", to, code);
  }
  if (!SetFileAttributesW(wide(to).c_str(), (current & ~FILE_ATTRIBUTE_NORMAL) | (a & kept))) {
    const DWORD code = GetLastError();
    fail("write", to, code);
  }
}

std::string SystemFiles::linkTarget(const std::string& path) {
  const std::wstring w = wide(path);
  // Opening follows every link; the handle then names the file at the end of them.
  UniqueFile h(CreateFileW(w.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h && isLinkToNothing(w)) {
    // Where a link to nothing leads shows only once its file is there: made empty through the
    // link, never truncated, for the write that asked to replace it.
    h.reset(
        CreateFileW(w.c_str(), 0, kShareAll, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) {
      const DWORD code = GetLastError();
      fail("write", path, code);
    }
  }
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

std::vector<std::string> SystemFiles::filesStartingWith(const std::string& prefix) {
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

bool SystemFiles::isReadOnly(const std::string& path) {
  DWORD a = attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) != 0;
}

std::string SystemFiles::absolutePath(const std::string& path) {
  std::wstring w = wide(path);
  DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
  if (n == 0) {
    const DWORD code = GetLastError();
    fail("find the folder of", path, code);
  }
  std::wstring out(n, L'\0');
  n = GetFullPathNameW(w.c_str(), n, out.data(), nullptr);
  out.resize(n);
  return win32::narrow(out);
}

SystemFiles::SystemCode SystemFiles::flush(NativeFile file) {
  return FlushFileBuffers(file) ? 0 : GetLastError();
}

SystemFiles::SystemCode SystemFiles::close(NativeFile file) {
  return CloseHandle(file) ? 0 : GetLastError();
}

SystemFiles::SystemCode SystemFiles::removeFile(const std::string& path) {
  return DeleteFileW(wide(path).c_str()) ? 0 : GetLastError();
}

}  // namespace vesk
