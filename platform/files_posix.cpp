// POSIX file layer for native builds: the game's backslash paths are mapped to '/', and the
// owner's write bit stands in for the read-only attribute (POSIX has no hidden or system files).
// Tests run as root, who may write anything, so read-only is checked here rather than left to the
// kernel.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/flush_seam.h"
#include "platform/unique_resource.h"

namespace vesk {
namespace {

using UniqueDescriptor = UniqueResource<int, &::close, -1>;

std::string native(const std::string& path) {
  std::string out = path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

[[noreturn]] void fail(const std::string& action, const std::string& path, int err) {
  std::string reason = std::strerror(err);
  reason += '.';
  const bool denied = err == EACCES || err == EPERM || err == EROFS;
  throw FileError(action + " \"" + path + "\": " + reason, reason, err == ENOENT || err == ENOTDIR,
                  false, denied);
}

// What writeFile flushes through; FailingFlush puts a failing one in its place.
int (*flushCall)(int) = ::fsync;
int failedFlushes = 0;

int failingFlush(int) {
  ++failedFlushes;
  errno = EIO;
  return -1;
}

// And what it closes through; FailingClose lets go of the file, then reports a failure.
int (*closeCall)(int) = ::close;
int failedCloses = 0;

int failingClose(int fd) {
  ++failedCloses;
  ::close(fd);
  errno = EIO;
  return -1;
}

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

bool FileExists(const std::string& path) {
  if (path.empty() || path.back() == '\\') return false;
  std::string p = native(path);
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    fail("Could not look for", path, errno);
  }
  return S_ISREG(st.st_mode);
}

bool isFile(const std::string& path) {
  struct stat st {};
  return ::stat(native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string readFile(const std::string& path) {
  UniqueDescriptor fd(::open(native(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) fail("Could not open", path, errno);
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("Could not read", path, errno);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
  refuseReadOnly("Could not write", path);
  UniqueDescriptor fd(::open(native(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd) fail("Could not write", path, errno);
  writeAll(fd.get(), bytes, "Could not write", path);
  if (flushCall(fd.get()) != 0) fail("Could not write", path, errno);
  // The last chance to hear of a failed write: the close itself is checked.
  if (closeCall(fd.release()) != 0) fail("Could not write", path, errno);
}

void deleteFile(const std::string& path) {
  refuseReadOnly("Could not delete", path);
  std::string p = native(path);
  struct stat st {};
  if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) fail("Could not delete", path, EISDIR);
  if (::unlink(p.c_str()) != 0) fail("Could not delete", path, errno);
}

void copyFile(const std::string& from, const std::string& to) {
  std::string bytes = readFile(from);
  refuseReadOnly("Could not copy to", to);
  // Copy beside the target, then move into place, so a failed copy leaves the old file whole.
  std::string temp = to + ".copying";
  try {
    writeFile(temp, bytes);
  } catch (...) {
    ::unlink(native(temp).c_str());
    throw;
  }
  if (::rename(native(temp).c_str(), native(to).c_str()) != 0) {
    int err = errno;
    ::unlink(native(temp).c_str());
    fail("Could not copy to", to, err);
  }
}

void replaceFile(const std::string& from, const std::string& to) {
  refuseReadOnly("Could not replace", to);
  struct stat st {};
  if (::stat(native(from).c_str(), &st) != 0) fail("Could not move", from, errno);
  if (::rename(native(from).c_str(), native(to).c_str()) != 0) fail("Could not replace", to, errno);
}

void clearLeftover(const std::string& path) {
  const std::string p = native(path);
  struct stat st {};
  if (::lstat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(p.c_str());
}

void copyHiddenAndSystem(const std::string&, const std::string&) {}

std::string linkTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(native(path).c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  // A link to nothing has no final file: it is replaced as it is.
  char* resolved = ::realpath(native(path).c_str(), nullptr);
  if (!resolved) return path;
  std::string out = resolved;
  std::free(resolved);
  return out;
}

std::vector<std::string> filesStartingWith(const std::string& prefix) {
  const std::size_t cut = prefix.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? std::string() : prefix.substr(0, cut + 1);
  const std::string start = prefix.substr(folder.size());
  std::vector<std::string> out;
  DIR* dir = ::opendir(folder.empty() ? "." : native(folder).c_str());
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

unsigned long currentProcessId() { return static_cast<unsigned long>(::getpid()); }

bool processRunning(unsigned long id) {
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

bool isReadOnly(const std::string& path) { return readOnlyNative(native(path)); }

std::string absolutePath(const std::string& path) {
  std::string p = native(path);
  if (!p.empty() && p[0] == '/') return p;
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) fail("Could not find the folder of", path, errno);
  return std::string(cwd) + "/" + p;
}

FailingFlush::FailingFlush() {
  flushCall = failingFlush;
  failedFlushes = 0;
}
FailingFlush::~FailingFlush() { flushCall = ::fsync; }
int FailingFlush::tries() const { return failedFlushes; }

FailingClose::FailingClose() {
  closeCall = failingClose;
  failedCloses = 0;
}
FailingClose::~FailingClose() { closeCall = ::close; }
int FailingClose::tries() const { return failedCloses; }

}  // namespace vesk
