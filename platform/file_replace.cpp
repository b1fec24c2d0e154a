#include "platform/file_replace.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

#include "platform/processes.h"

namespace vesk {
namespace {

// Another launcher's move into place takes a moment only.
constexpr auto kRetryPause = std::chrono::milliseconds(5);
constexpr std::string_view kTemporarySuffix = ".tmp";

// The writer's id in the middle of "<file>.<id>.tmp", as a launcher writes it: decimal digits
// without sign or leading zero, at most 32 bits (a Windows process id). Anything else is a name
// that no launcher made.
std::optional<unsigned long> writerId(std::string_view digits) {
  if (digits.empty() || digits.size() > 10 || digits.front() == '0') return std::nullopt;
  std::uint64_t id = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (id > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<unsigned long>(id);
}

// Each writer has a temporary file of its own, so that two launchers writing at once never meet
// on one. Those of processes that ended (a crash) are cleared, and so is one of this process's
// own id (an earlier process that had it), and the name earlier versions used.
std::string temporaryFileOf(Files& files, const std::string& target,
                            std::string_view earlierTemporary) {
  files.clearLeftover(target + std::string(earlierTemporary));
  const unsigned long self = currentProcessId();
  const std::string prefix = target + ".";
  for (const std::string& file : files.filesStartingWith(prefix)) {
    std::string_view id = std::string_view(file).substr(prefix.size());
    if (!id.ends_with(kTemporarySuffix)) continue;
    id.remove_suffix(kTemporarySuffix.size());
    const std::optional<unsigned long> owner = writerId(id);
    if (owner && (*owner == self || !processRunning(*owner))) files.clearLeftover(file);
  }
  return prefix + std::to_string(self) + std::string(kTemporarySuffix);
}

void removeQuietly(Files& files, const std::string& path) {
  try {
    files.deleteFile(path);
  } catch (const FileError&) {
    // Not ours to remove (a folder or a read-only file of that name), or already gone.
  }
}

[[noreturn]] void failAt(ReplaceStep step, const std::string& path, const FileError& e) {
  throw ReplaceError(FileError(couldNot("write \"" + path + "\"", e.reason()), e.reason(),
                               e.notFound(), e.inUse(), e.denied()),
                     step);
}

}  // namespace

void replaceWhole(Files& files, const std::string& path, const std::string& bytes,
                  std::string_view earlierTemporary) {
  std::string target;
  try {
    target = files.linkTarget(path);
  } catch (const FileError& e) {
    // A link whose file cannot be made again: written over, the link would be lost unseen.
    failAt(ReplaceStep::NewFile, path, e);
  }
  const std::string temp = temporaryFileOf(files, target, earlierTemporary);
  try {
    files.writeFile(temp, bytes);
    // A player who hid the file, or a tool that marked it as the system's, gets it back so.
    files.copyHiddenAndSystem(target, temp);
  } catch (const FileError& e) {
    removeQuietly(files, temp);
    failAt(ReplaceStep::NewFile, path, e);
  }
  // Another writer moving its own file into place, or a reader of it, holds the file for a
  // moment; a read-only file or a folder in its place is refused for good.
  const auto giveUp = std::chrono::steady_clock::now() + kHeldFilePatience;
  for (;;) {
    try {
      files.replaceFile(temp, target);
      return;
    } catch (const FileError& e) {
      const bool held =
          e.inUse() || (e.denied() && files.isAnyFile(target) && !files.isReadOnly(target));
      if (!held || std::chrono::steady_clock::now() >= giveUp) {
        removeQuietly(files, temp);
        failAt(ReplaceStep::Move, path, e);
      }
    }
    std::this_thread::sleep_for(kRetryPause);
  }
}

}  // namespace vesk
