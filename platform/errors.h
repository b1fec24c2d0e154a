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

// A failed file operation. Cases callers treat specially: `notFound`, the file (or its folder)
// simply is not there; `inUse`, another program holds it (a sharing or lock violation), which
// may pass in a moment; `denied`, the system refuses this user the step (no permission, a
// write-protected medium or share).
class FileError : public LauncherError {
 public:
  // `description` is the whole sentence; `reason` is the system's own text alone.
  FileError(const std::string& description, std::string reason, bool notFound, bool inUse = false,
            bool denied = false)
      : LauncherError(description),
        reason_(std::move(reason)),
        notFound_(notFound),
        inUse_(inUse),
        denied_(denied) {}
  const std::string& reason() const { return reason_; }
  bool notFound() const { return notFound_; }
  bool inUse() const { return inUse_; }
  bool denied() const { return denied_; }

 private:
  std::string reason_;
  bool notFound_;
  bool inUse_;
  bool denied_;
};

}  // namespace vesk
