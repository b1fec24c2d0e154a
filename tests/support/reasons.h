#pragma once
// The system's own words for the failures the tests provoke, as the platform layer passes them
// on ("Access denied." under Win32, "Permission denied." natively).
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text_win32.h"
#else
#include <cerrno>
#include <cstring>
#endif

#include "platform/files.h"

namespace vesk::testing {

// WriteFault: the failure of a flush or a close that a test makes fail (failing_files.h).
enum class Reason { NotFound, AccessDenied, IsAFolder, InUse, WriteFault };

// The system's code for it.
inline SystemFiles::SystemCode reasonCode(Reason reason) {
#ifdef _WIN32
  switch (reason) {
    case Reason::NotFound:
      return ERROR_FILE_NOT_FOUND;
    case Reason::InUse:
      return ERROR_SHARING_VIOLATION;
    case Reason::WriteFault:
      return ERROR_WRITE_FAULT;
    case Reason::AccessDenied:
    case Reason::IsAFolder:  // Windows refuses a folder in a file's place as access denied
      break;
  }
  return ERROR_ACCESS_DENIED;
#else
  return reason == Reason::NotFound     ? ENOENT
         : reason == Reason::IsAFolder  ? EISDIR
         : reason == Reason::InUse      ? EBUSY  // POSIX has no sharing: only a test makes it
         : reason == Reason::WriteFault ? EIO
                                        : EACCES;
#endif
}

inline std::string reasonText(Reason reason) {
#ifdef _WIN32
  return win32::systemMessage(reasonCode(reason));
#else
  return std::string(std::strerror(static_cast<int>(reasonCode(reason)))) + ".";
#endif
}

}  // namespace vesk::testing
