/*
 * Gives each test a folder of its own on the real file system and the means to fill, inspect and
 * clear it. A TempGameDir makes that folder the process's working directory, and the helpers then
 * resolve their relative backslash paths against it, so they depend on the directory being current
 * and not on the object. The folder snapshot walks the tree recursively, reading each file whole,
 * and two such snapshots can be compared as text for a failure message. The Windows branches widen
 * paths for the wide API, while the others turn backslashes into slashes first.
 */
#include "tests/support/temp_dir.h"

#include <atomic>
#include <stdexcept>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text_win32.h"
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#endif

#include "platform/files.h"

namespace vesk::testing {
namespace {

#ifdef _WIN32
using win32::wide;

// Deletes depth first, because RemoveDirectoryW takes only an empty folder. When `dir` is absent
// the search finds nothing and the final removal fails unnoticed, so callers need not check first.
void removeTreeW(const std::wstring& dir) {
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &d);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = d.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring full = dir + L"\\" + name;
      // DeleteFileW refuses a read-only file, so the attributes are cleared first. The folder test
      // below still works, as it uses the copy in `d` taken by the search.
      SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        removeTreeW(full);
      else
        DeleteFileW(full.c_str());
    } while (FindNextFileW(h, &d));
    // Closed before the folder is removed, since an open search handle can keep the folder in
    // place.
    FindClose(h);
  }
  RemoveDirectoryW(dir.c_str());
}
#else
std::string native(const std::string& p) {
  std::string out = p;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

void removeTreeNative(const std::string& dir) {
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      std::string full = dir + "/" + name;
      struct stat st {};
      // lstat does not follow links, so a link to a folder is itself unlinked and the files it
      // points to stay.
      if (lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        removeTreeNative(full);
      else
        unlink(full.c_str());
    }
    closedir(d);
  }
  rmdir(dir.c_str());
}

#endif

// Together with the process id it keeps folder names apart: the first two in process 1234 end in
// 1234-0 and 1234-1 before any suffix.
std::atomic<int> counter{0};

// The names in `dir` (a relative path in the game's form, "" for the working directory), each
// with whether it is a folder.
std::vector<std::pair<std::string, bool>> entries(const std::string& dir) {
  // An absent or unreadable folder gives an empty list. The "." and ".." entries are passed on, so
  // the caller has to skip them or recurse without end.
  std::vector<std::pair<std::string, bool>> out;
#ifdef _WIN32
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW(wide(dir.empty() ? "*" : dir + "\\*").c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    out.emplace_back(win32::narrow(d.cFileName),
                     (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } while (FindNextFileW(h, &d));
  FindClose(h);
#else
  const std::string path = dir.empty() ? "." : native(dir);
  DIR* h = opendir(path.c_str());
  if (!h) return out;
  while (dirent* e = readdir(h)) {
    struct stat st {};
    const bool folder = lstat((path + "/" + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    out.emplace_back(e->d_name, folder);
  }
  closedir(h);
#endif
  return out;
}

// Paths grow by one backslash per level: file x.cfg in folder base is stored under base\x.cfg,
// after base itself. A file that cannot be opened ends the walk with readBytes' exception.
void collect(const std::string& dir, std::map<std::string, std::string>& out) {
  for (const auto& [name, folder] : entries(dir)) {
    if (name == "." || name == "..") continue;
    const std::string path = dir.empty() ? name : dir + "\\" + name;
    if (folder) {
      out[path] = std::string(kFolder);
      collect(path, out);
    } else {
      out[path] = readBytes(path);
    }
  }
}

}  // namespace

TempGameDir::TempGameDir(std::string_view nameSuffix) {
#ifdef _WIN32
  wchar_t tmp[MAX_PATH];
  GetTempPathW(MAX_PATH, tmp);
  wchar_t cwd[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, cwd);
  previous_ = win32::narrow(cwd);
  // GetTempPathW's result already ends in a backslash, so none is added.
  std::wstring dir = std::wstring(tmp) + L"vesk-test-" + std::to_wstring(GetCurrentProcessId()) +
                     L"-" + std::to_wstring(counter++) + wide(std::string(nameSuffix));
  // A folder left by an earlier process with the same id would make the creation below fail.
  removeTreeW(dir);
  if (!CreateDirectoryW(dir.c_str(), nullptr)) throw std::runtime_error("cannot make temp dir");
  SetCurrentDirectoryW(dir.c_str());
  path_ = win32::narrow(dir);
#else
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) throw std::runtime_error("cannot read cwd");
  previous_ = cwd;
  const char* base = std::getenv("TMPDIR");
  std::string dir = std::string(base ? base : "/tmp") + "/vesk-test-" + std::to_string(getpid()) +
                    "-" + std::to_string(counter++) + std::string(nameSuffix);
  removeTreeNative(dir);
  if (mkdir(dir.c_str(), 0755) != 0) throw std::runtime_error("cannot make temp dir");
  if (chdir(dir.c_str()) != 0) throw std::runtime_error("cannot enter temp dir");
  path_ = dir;
#endif
}

TempGameDir::~TempGameDir() {
#ifdef _WIN32
  // Windows does not remove a process's current directory, so the old one is restored before the
  // tree is deleted.
  SetCurrentDirectoryW(wide(previous_).c_str());
  removeTreeW(wide(path_));
#else
  if (chdir(previous_.c_str()) != 0) return;
  removeTreeNative(path_);
#endif
}

void writeBytes(const std::string& path, const std::string& bytes) {
#ifdef _WIN32
  // CREATE_ALWAYS empties an existing file, but is refused on one that is hidden or system, so
  // those attributes are set after writing.
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + path);
  DWORD n = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(h);
#else
  std::ofstream out(native(path), std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << bytes;
#endif
}

std::string readBytes(const std::string& path) {
#ifdef _WIN32
  // Sharing both ways lets a file be read while another handle has it open for writing, if that
  // handle shares reading.
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot read " + path);
  std::string out;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
  CloseHandle(h);
  return out;
#else
  std::ifstream in(native(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  // An empty file sets the stream's fail bit here, yet str() still returns the empty string.
  s << in.rdbuf();
  return s.str();
#endif
}

std::map<std::string, std::string> folderContents() {
  std::map<std::string, std::string> out;
  collect("", out);
  return out;
}

std::string differences(const std::map<std::string, std::string>& expected,
                        const std::map<std::string, std::string>& actual) {
  const auto describe = [](const std::map<std::string, std::string>& m, const std::string& name) {
    auto it = m.find(name);
    if (it == m.end()) return std::string("nothing");
    if (it->second == kFolder) return std::string("a folder");
    // Two different files of 5000 bytes therefore both read "5000 bytes"; the line still appears,
    // because the comparison below uses the full contents.
    if (it->second.size() > 80) return std::to_string(it->second.size()) + " bytes";
    return "\"" + it->second + "\"";
  };
  // Serves as a sorted set, so a name found on both sides is reported once.
  std::map<std::string, bool> names;
  for (const auto& [name, bytes] : expected) names[name] = true;
  for (const auto& [name, bytes] : actual) names[name] = true;
  std::string out;
  for (const auto& [name, unused] : names) {
    auto e = expected.find(name), a = actual.find(name);
    if (e != expected.end() && a != actual.end() && e->second == a->second) continue;
    out += "\n  " + name + ": expected " + describe(expected, name) + ", found " +
           describe(actual, name);
  }
  return out;
}

void removeTree(const std::string& dir) {
#ifdef _WIN32
  removeTreeW(wide(dir));
#else
  removeTreeNative(native(dir));
#endif
}

bool exists(const std::string& path) {
#ifdef _WIN32
  return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
#else
  struct stat st {};
  // A link whose target is gone still counts as existing.
  return lstat(native(path).c_str(), &st) == 0;
#endif
}

void makeDir(const std::string& path) {
#ifdef _WIN32
  CreateDirectoryW(wide(path).c_str(), nullptr);
#else
  mkdir(native(path).c_str(), 0755);
#endif
}

void setReadOnly(const std::string& path, bool readOnly) {
#ifdef _WIN32
  // This call replaces the whole attribute set, so a hidden or system mark set earlier is lost
  // either way.
  SetFileAttributesW(wide(path).c_str(),
                     readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
#else
  chmod(native(path).c_str(), readOnly ? 0444 : 0644);
#endif
}

#ifdef _WIN32
void setHidden(const std::string& path) {
  SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN);
}

void setSystem(const std::string& path) {
  SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_SYSTEM);
}
#endif

}  // namespace vesk::testing
