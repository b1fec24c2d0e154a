#pragma once
// Real files with the faults that no real disk makes on demand, and that POSIX cannot make at
// all: a write whose flush or close fails, and a file another program holds for a while.
#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "tests/support/reasons.h"

namespace vesk::testing {

enum class WriteStep { Flush, Close };

// Every write fails at `step`, as a failing disk's or share's would; a failing close still lets
// go of the file.
class FailingWriteStep : public SystemFiles {
 public:
  explicit FailingWriteStep(WriteStep step) : step_(step) {}
  int tries() const { return tries_; }

 protected:
  SystemCode flush(NativeFile file) override {
    if (step_ != WriteStep::Flush) return SystemFiles::flush(file);
    ++tries_;
    return reasonCode(Reason::WriteFault);
  }
  SystemCode close(NativeFile file) override {
    const SystemCode code = SystemFiles::close(file);
    if (step_ != WriteStep::Close) return code;
    ++tries_;
    return reasonCode(Reason::WriteFault);
  }

 private:
  WriteStep step_;
  int tries_ = 0;
};

// The system's delete reports success and leaves every file where it was, as Wine's does on a
// read-only file system.
class DeleteThatKeepsTheFile : public SystemFiles {
 public:
  int tries() const { return tries_; }

 protected:
  SystemCode removeFile(const std::string&) override {
    ++tries_;
    return 0;
  }

 private:
  int tries_ = 0;
};

// The file `held` is held by another program that shares nothing, as Win32 reports it: every
// read, write, deletion or move of it fails as "in use", until the holder lets go after
// `refusals` tries (never, by default).
class HeldFiles : public SystemFiles {
 public:
  explicit HeldFiles(std::string held, int refusals = -1)
      : held_(std::move(held)), refusals_(refusals) {}
  int tries() const { return tries_; }  // those that found the file held

  std::string readFile(const std::string& path) override {
    refuseHeld("open", path);
    return SystemFiles::readFile(path);
  }
  void writeFile(const std::string& path, const std::string& bytes) override {
    refuseHeld("write", path);
    SystemFiles::writeFile(path, bytes);
  }
  void deleteFile(const std::string& path) override {
    refuseHeld("delete", path);
    SystemFiles::deleteFile(path);
  }
  void replaceFile(const std::string& from, const std::string& to) override {
    refuseHeld("move", from);
    refuseHeld("replace", to);
    SystemFiles::replaceFile(from, to);
  }

 private:
  void refuseHeld(const std::string& action, const std::string& path) {
    if (path != held_ || (refusals_ >= 0 && tries_ >= refusals_)) return;
    ++tries_;
    const std::string reason = reasonText(Reason::InUse);
    throw FileError(couldNot(action + " \"" + path + "\"", reason), reason, false, true);
  }

  std::string held_;
  int refusals_;
  int tries_ = 0;
};

}  // namespace vesk::testing
