/*
 * Turns a Win32 error code into a FileError carrying the system's sentence and three flags, all
 * false for unlisted codes.
 */
#include "platform/system_error_win32.h"

#include "platform/wide_text_win32.h"

namespace vesk::win32 {

FileError systemFailure(const std::string& what, DWORD code, std::string_view insert) {
  std::string reason = systemMessage(code, insert);
  const bool notFound = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
  const bool inUse = code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
  const bool denied = code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT ||
                      code == ERROR_NETWORK_ACCESS_DENIED;
  // Built before the return because argument evaluation order is unspecified: inline, it could
  // read `reason` already moved from.
  std::string description = couldNot(what, reason);
  return FileError(description, std::move(reason), notFound, inUse, denied);
}

}  // namespace vesk::win32
