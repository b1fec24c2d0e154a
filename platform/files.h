#pragma once
// File system services. Paths are relative to the working directory (the game's folder),
// UTF-8, and written with Windows backslashes ("base\\veskconfig.cfg"); the POSIX layer maps
// the separators so that the same code and tests run natively.
#include <string>
#include <vector>

namespace vesk {

// True when a directory search for `path` finds a normal file: not a folder, not hidden, not
// system (read-only counts). An empty path or one ending in a backslash is false. The found
// name must equal the wanted one, so an 8.3 short alias does not count.
bool FileExists(const std::string& path);

// True when `path` names a file, whatever its attributes (hidden, system, read-only): not a
// folder, not absent. The launcher's own files count whatever a player or a tool did to them.
bool isFile(const std::string& path);

// Whole-file operations; each throws FileError with the system's reason on failure.
// Reading shares the file fully, so that a program holding it open (a sync client, an editor)
// does not stop the read unless it shares nothing itself.
std::string readFile(const std::string& path);
// Creates or truncates. A read-only file is refused even where the system would allow it.
void writeFile(const std::string& path, const std::string& bytes);
void deleteFile(const std::string& path);
// Copies, replacing an existing `to`; a read-only `to` is refused.
void copyFile(const std::string& from, const std::string& to);
// Moves `from` onto `to` in one step, replacing an existing `to` (write-through); a read-only
// `to` is refused. At every moment `to` is either the old or the new file.
void replaceFile(const std::string& from, const std::string& to);

// Removes a file left behind, whatever its attributes. Nothing there, or a folder of that name,
// is no failure; a file that cannot go stays, for the next step on it to report.
void clearLeftover(const std::string& path);
// Gives the file `to` the hidden and system attributes that `from` has, when `from` exists
// (POSIX has neither: nothing to do there).
void copyHiddenAndSystem(const std::string& from, const std::string& to);

// The file that `path` finally names: a symbolic link followed through every link to its
// target, in the system's own absolute form; `path` itself when it is no link (or is absent).
std::string linkTarget(const std::string& path);

// The files whose path starts with `prefix` (the folder part of `prefix` searched, names
// compared as the system compares them), as paths in the form of `prefix`.
std::vector<std::string> filesStartingWith(const std::string& prefix);

// This process's id, and whether a process of that id still runs (one the system will not
// name to this user counts as running).
unsigned long currentProcessId();
bool processRunning(unsigned long id);

bool isReadOnly(const std::string& path);
// Absolute path of a file in the working directory, in the system's own form.
std::string absolutePath(const std::string& path);

}  // namespace vesk
