#pragma once
// Failures are raised, not returned: every platform call that can fail throws one of these.
#include <chrono>
#include <stdexcept>
#include <string>

namespace vesk {

// "Could not <what>: <reason>", the one form in which a failure is told: `what` names the step
// and its object, `reason` is the system's (or the launcher's) own sentence.
inline std::string couldNot(const std::string& what, const std::string& reason) {
  return "Could not " + what + ": " + reason;
}

// A failure described for a person: what was being done, to which file, and the system's reason.
class LauncherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failed file operation. Cases callers treat specially: `notFound`, the file (or its folder)
// simply is not there; `inUse`, another program holds it (a sharing or lock violation), which
// may pass in a moment; `denied`, the system refuses this user the step (no permission, a
// write-protected medium or share).
// How long a file held by another program is waited for, at most: a sync client, a backup tool
// or a virus scanner lets go within moments.
inline constexpr auto kHeldFilePatience = std::chrono::seconds(1);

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
