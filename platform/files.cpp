/*
 * The parts of the file layer that need no system call: a check on names and the error for an
 * undone delete.
 */
#include "platform/files.h"

namespace vesk {

bool isPlainFileName(const std::string& path) {
  return !path.empty() && path.back() != '\\' && path.find_first_of("*?") == std::string::npos;
}

FileError fileStayed(const std::string& path) {
  const std::string reason = "The system reported the file deleted, but it is still there.";
  return FileError(couldNot("delete \"" + path + "\"", reason), reason, false);
}

}  // namespace vesk
