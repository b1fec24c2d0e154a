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

namespace vesk::testing {

// WriteFault: the failure a FailingFlush or a FailingClose makes.
enum class Reason { NotFound, AccessDenied, IsAFolder, InUse, WriteFault };

inline std::string reasonText(Reason reason) {
#ifdef _WIN32
  switch (reason) {
    case Reason::NotFound:
      return win32::systemMessage(ERROR_FILE_NOT_FOUND);
    case Reason::InUse:
      return win32::systemMessage(ERROR_SHARING_VIOLATION);
    case Reason::WriteFault:
      return win32::systemMessage(ERROR_WRITE_FAULT);
    case Reason::AccessDenied:
    case Reason::IsAFolder:  // Windows refuses a folder in a file's place as access denied
      break;
  }
  return win32::systemMessage(ERROR_ACCESS_DENIED);
#else
  const int code = reason == Reason::NotFound     ? ENOENT
                   : reason == Reason::IsAFolder  ? EISDIR
                   : reason == Reason::InUse      ? EBUSY  // POSIX has no sharing; never made
                   : reason == Reason::WriteFault ? EIO
                                                  : EACCES;
  return std::string(std::strerror(code)) + ".";
#endif
}

}  // namespace vesk::testing
