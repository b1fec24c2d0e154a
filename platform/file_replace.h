#pragma once
// The one way the launcher puts a whole new file in the place of an old one (its settings, the
// backup of the game's configuration): at every moment the file is either the whole old or the
// whole new one, whatever happens meanwhile.
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/files.h"

namespace vesk {

// The step of a replace that failed: making the new file beside the old one, or moving it over.
enum class ReplaceStep { NewFile, Move };

class ReplaceError : public FileError {
 public:
  ReplaceError(const FileError& error, ReplaceStep step) : FileError(error), step_(step) {}
  ReplaceStep step() const { return step_; }

 private:
  ReplaceStep step_;
};

// Puts `bytes` in the place of the file `path` names:
// - a symbolic link is followed to its final target, which is what is replaced (the link stays),
//   also when that file is gone;
// - the bytes go to "<target>.<process id>.tmp", a name no other writer uses; written, flushed
//   and closed, it gets the hidden and system attributes of the file it replaces and is moved
//   over it in one step;
// - a move refused while another program holds the file is tried again for up to a second;
// - before, what crashes left is cleared: the temporary files of processes that no longer run,
//   and "<target><earlierTemporary>", the one name that earlier versions used.
// Throws ReplaceError, naming `path` (never the temporary file), and leaves no temporary file.
void replaceWhole(Files& files, const std::string& path, const std::string& bytes,
                  std::string_view earlierTemporary);

}  // namespace vesk
