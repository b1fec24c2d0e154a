#pragma once
// Failures are raised, not returned: every platform call that can fail throws one of these.
#include <stdexcept>
#include <string>

namespace vesk {

// A failure described for a person: what was being done, to which file, and the system's reason.
class LauncherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failed file operation. `notFound` tells the one case callers treat specially:
// the file (or its folder) simply is not there.
class FileError : public LauncherError {
 public:
  // `description` is the whole sentence; `reason` is the system's own text alone.
  FileError(const std::string& description, std::string reason, bool notFound)
      : LauncherError(description), reason_(std::move(reason)), notFound_(notFound) {}
  const std::string& reason() const { return reason_; }
  bool notFound() const { return notFound_; }

 private:
  std::string reason_;
  bool notFound_;
};

}  // namespace vesk
