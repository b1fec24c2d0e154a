// POSIX file layer for native builds: the game's backslash paths are mapped to '/', and the
// owner's write bit stands in for the read-only attribute (POSIX has no hidden or system files).
// Tests run as root, who may write anything, so read-only is checked here rather than left to the
// kernel.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/unique_resource.h"

namespace vesk {
namespace {

using UniqueDescriptor = UniqueResource<int, &::close, -1>;

// As many links as Linux follows before it calls them a loop.
constexpr int kMostLinks = 40;

// The game's paths come in with backslashes, which POSIX would take as ordinary characters in a
// name, so each system call here gets its path through this. Messages keep the caller's form.
std::string native(const std::string& path) {
  std::string out = path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

// `action` is the step as couldNot() names it ("write"), before the file's name.
[[noreturn]] void fail(const std::string& action, const std::string& path, int err) {
  // strerror gives no closing full stop, so one is added to make the reason a sentence, as in
  // "Permission denied."
  std::string reason = std::strerror(err);
  reason += '.';
  // The inUse flag is always false here. A refused move can therefore only be retried by
  // replaceWhole through `denied`, and only while the target is a regular file that is not
  // read-only.
  const bool denied = err == EACCES || err == EPERM || err == EROFS;
  throw FileError(couldNot(action + " \"" + path + "\"", reason), reason,
                  err == ENOENT || err == ENOTDIR, false, denied);
}

// Mode 0444 counts as read-only and 0644 does not, whoever runs the program. A missing file or a
// folder gives false, so a write that creates a file passes refuseReadOnly.
bool readOnlyNative(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

void refuseReadOnly(const std::string& action, const std::string& path) {
  if (readOnlyNative(native(path))) fail(action, path, EACCES);
}

void writeAll(int fd, const std::string& bytes, const std::string& action,
              const std::string& path) {
  std::size_t done = 0;
  // One write may take only part of the bytes: of 10, if 6 are taken, the next call starts at
  // offset 6 with 4 left. An interrupted call (EINTR) took nothing and is simply repeated.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(action, path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

bool SystemFiles::FileExists(const std::string& path) {
  if (!isPlainFileName(path)) return false;
  std::string p = native(path);
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) {
    // ENOTDIR means that a part of the path is a file, so the name cannot exist. Other errors
    // leave the question open and are thrown, whereas isAnyFile answers false to them.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    fail("look for", path, errno);
  }
  return S_ISREG(st.st_mode);
}

bool SystemFiles::isAnyFile(const std::string& path) {
  struct stat st {};
  return ::stat(native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string SystemFiles::readFile(const std::string& path) {
  UniqueDescriptor fd(::open(native(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) fail("open", path, errno);
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("read", path, errno);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

void SystemFiles::writeFile(const std::string& path, const std::string& bytes) {
  refuseReadOnly("write", path);
  // O_TRUNC empties an old file before the first new byte arrives, so a failure later on leaves it
  // short. replaceWhole for this reason writes to a temporary name first.
  UniqueDescriptor fd(::open(native(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd) fail("write", path, errno);
  writeAll(fd.get(), bytes, "write", path);
  if (const SystemCode code = flush(fd.get())) fail("write", path, static_cast<int>(code));
  // The last chance to hear of a failed write: the close itself is checked.
  if (const SystemCode code = close(fd.release())) fail("write", path, static_cast<int>(code));
}

void SystemFiles::deleteFile(const std::string& path) {
  refuseReadOnly("delete", path);
  std::string p = native(path);
  struct stat st {};
  // lstat looks at the name itself, so a link to a folder is not taken for a folder. Checking
  // before the unlink gives a folder one fixed code, EISDIR, which sets neither notFound nor
  // denied.
  if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) fail("delete", path, EISDIR);
  if (const SystemCode code = removeFile(path)) fail("delete", path, static_cast<int>(code));
  // Believed only when the name is gone, as on Win32.
  if (::lstat(p.c_str(), &st) == 0) throw fileStayed(path);
}

void SystemFiles::replaceFile(const std::string& from, const std::string& to) {
  refuseReadOnly("replace", to);
  struct stat st {};
  // rename reports ENOENT for either path; looking at `from` first lets the error name the file
  // that is really absent.
  if (::stat(native(from).c_str(), &st) != 0) fail("move", from, errno);
  if (::rename(native(from).c_str(), native(to).c_str()) != 0) fail("replace", to, errno);
}

void SystemFiles::clearLeftover(const std::string& path) {
  const std::string p = native(path);
  struct stat st {};
  if (::lstat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(p.c_str());
}

void SystemFiles::copyHiddenAndSystem(const std::string&, const std::string&) {}

std::string SystemFiles::linkTarget(const std::string& path) {
  std::string link = native(path);
  struct stat st {};
  if (::lstat(link.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  // realpath succeeds only when the final file exists, and it allocates its result, which must be
  // freed once copied.
  if (char* resolved = ::realpath(link.c_str(), nullptr)) {
    std::string out = resolved;
    std::free(resolved);
    return out;
  }
  // A link to nothing: the name it holds, from the link's own folder, through further links.
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::string held(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link.c_str(), held.data(), held.size());
    // readlink reports no truncation, so a result that fills the buffer is treated as cut off.
    if (n <= 0 || static_cast<std::size_t>(n) >= held.size()) return path;
    held.resize(static_cast<std::size_t>(n));
    const std::size_t cut = link.find_last_of('/');
    // A relative target counts from the link's folder: "base/a.cfg" holding "../b.cfg" becomes
    // "base/../b.cfg".
    if (held.front() != '/' && cut != std::string::npos) held.insert(0, link, 0, cut + 1);
    if (::lstat(held.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return absolutePath(held);
    link = held;
  }
  return path;  // a loop of links names no file
}

std::vector<std::string> SystemFiles::filesStartingWith(const std::string& prefix) {
  const std::size_t cut = prefix.find_last_of("\\/");
  // The folder keeps its separator as given, so each result begins with `prefix` exactly and
  // temporaryFileOf can cut that many characters off. For "base\\a.cfg." the folder is "base\\"
  // and the names must start with "a.cfg.".
  const std::string folder = cut == std::string::npos ? std::string() : prefix.substr(0, cut + 1);
  const std::string start = prefix.substr(folder.size());
  std::vector<std::string> out;
  DIR* dir = ::opendir(folder.empty() ? "." : native(folder).c_str());
  // A folder that cannot be opened yields an empty list, not an error.
  if (!dir) return out;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    struct stat st {};
    if (name.starts_with(start) && ::lstat(native(folder + name).c_str(), &st) == 0 &&
        !S_ISDIR(st.st_mode))
      out.push_back(folder + name);
  }
  ::closedir(dir);
  return out;
}

bool SystemFiles::isReadOnly(const std::string& path) { return readOnlyNative(native(path)); }

std::string SystemFiles::absolutePath(const std::string& path) {
  std::string p = native(path);
  // Nothing is resolved or looked up, so this also works for a file that does not exist, as
  // linkTarget needs.
  if (!p.empty() && p[0] == '/') return p;
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) fail("find the folder of", path, errno);
  return std::string(cwd) + "/" + p;
}

SystemFiles::SystemCode SystemFiles::flush(NativeFile file) {
  return ::fsync(file) == 0 ? 0 : static_cast<SystemCode>(errno);
}

SystemFiles::SystemCode SystemFiles::close(NativeFile file) {
  return ::close(file) == 0 ? 0 : static_cast<SystemCode>(errno);
}

SystemFiles::SystemCode SystemFiles::removeFile(const std::string& path) {
  return ::unlink(native(path).c_str()) == 0 ? 0 : static_cast<SystemCode>(errno);
}

}  // namespace vesk
