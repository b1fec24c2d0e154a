#pragma once
// File system services. Paths are relative to the working directory (the game's folder),
// UTF-8, and written with Windows backslashes ("base\\veskconfig.cfg"); the POSIX layer maps
// the separators so that the same code and tests run natively.
#include <string>
#include <vector>

#include "platform/errors.h"

namespace vesk {

// What operations get their files through, so that a test can put a file system with faults of
// its own in the place of the real one. A whole new file is put in an old one's place by
// replaceWhole (platform/file_replace.h), from these steps.
class Files {
 public:
  virtual ~Files() = default;

  // True when a directory search for `path` finds a normal file: not a folder, not hidden, not
  // system (read-only counts). An empty path or one ending in a backslash is false, and so is one
  // with a wildcard ('*' or '?'): the name is looked for as it is, never as a pattern. The found
  // name must equal the wanted one, so an 8.3 short alias does not count.
  virtual bool FileExists(const std::string& path) = 0;

  // True when `path` names a file, whatever its attributes (hidden, system, read-only): not a
  // folder, not absent. The launcher's own files count whatever a player or a tool did to them.
  virtual bool isAnyFile(const std::string& path) = 0;

  // Whole-file operations; each throws FileError with the system's reason on failure.
  // Reading shares the file fully, so that a program holding it open (a sync client, an editor)
  // does not stop the read unless it shares nothing itself.
  virtual std::string readFile(const std::string& path) = 0;
  // Creates or truncates. A read-only file is refused even where the system would allow it.
  virtual void writeFile(const std::string& path, const std::string& bytes) = 0;
  // Deleted only when it is gone afterwards (or held by a program that keeps it until it lets
  // go): a system that reports success and leaves the file has failed.
  virtual void deleteFile(const std::string& path) = 0;
  // Moves `from` onto `to` in one step, replacing an existing `to` (write-through); a read-only
  // `to` is refused. At every moment `to` is either the old or the new file.
  virtual void replaceFile(const std::string& from, const std::string& to) = 0;

  // Removes a file left behind, whatever its attributes. Nothing there, or a folder of that
  // name, is no failure; a file that cannot go stays, for the next step on it to report.
  virtual void clearLeftover(const std::string& path) = 0;
  // Gives the file `to` the hidden and system attributes that `from` has, when `from` exists
  // (POSIX has neither: nothing to do there).
  virtual void copyHiddenAndSystem(const std::string& from, const std::string& to) = 0;

  // The file that `path` finally names: a symbolic link followed through every link to its
  // target, in the system's own absolute form; `path` itself when it is no link (or is absent).
  // A link whose file is gone names that file still; under Wine, which shows such a link to no
  // call, it is found by making the file empty through the link, and a FileError tells that
  // this could not be done (its folder is gone too).
  virtual std::string linkTarget(const std::string& path) = 0;

  // The files whose path starts with `prefix` (the folder part of `prefix` searched, names
  // compared as the system compares them), as paths in the form of `prefix`.
  virtual std::vector<std::string> filesStartingWith(const std::string& prefix) = 0;

  virtual bool isReadOnly(const std::string& path) = 0;
  // Absolute path of a file in the working directory, in the system's own form.
  virtual std::string absolutePath(const std::string& path) = 0;
};

// The system's own files.
class SystemFiles : public Files {
 public:
#ifdef _WIN32
  using NativeFile = void*;  // a HANDLE
#else
  using NativeFile = int;  // a descriptor
#endif
  // The system's error code (GetLastError's, errno's); 0 is success.
  using SystemCode = unsigned long;

  bool FileExists(const std::string& path) override;
  bool isAnyFile(const std::string& path) override;
  std::string readFile(const std::string& path) override;
  void writeFile(const std::string& path, const std::string& bytes) override;
  void deleteFile(const std::string& path) override;
  void replaceFile(const std::string& from, const std::string& to) override;
  void clearLeftover(const std::string& path) override;
  void copyHiddenAndSystem(const std::string& from, const std::string& to) override;
  std::string linkTarget(const std::string& path) override;
  std::vector<std::string> filesStartingWith(const std::string& prefix) override;
  bool isReadOnly(const std::string& path) override;
  std::string absolutePath(const std::string& path) override;

 protected:
  // A write's last two steps (FlushFileBuffers or fsync, then CloseHandle or close), which no
  // real disk makes fail on demand: a test makes them fail as a failing disk's or share's
  // would, and writeFile must then report a failed write. Each gives the system's code; `close`
  // lets go of the file whatever it gives.
  virtual SystemCode flush(NativeFile file);
  virtual SystemCode close(NativeFile file);
  // The system's delete (DeleteFileW or unlink) and what it reports, which Wine on a read-only
  // file system gets wrong: a test makes it report success and keep the file.
  virtual SystemCode removeFile(const std::string& path);
};

// Whether `path` can name a normal file that FileExists would look for: not empty, not ending
// in a backslash, no wildcard.
bool isPlainFileName(const std::string& path);

// The failure of a delete that the system reported done while the file stayed where it was.
FileError fileStayed(const std::string& path);

}  // namespace vesk
