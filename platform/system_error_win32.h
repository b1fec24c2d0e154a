#pragma once
// The one way a failure is made of what the system reported (Win32 builds only).
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/wide_text_win32.h"

namespace vesk::win32 {

// "Could not <what>: <the system's own sentence for code>", by default for its last error; the
// sentence's inserts ("%1") are filled with `insert`.
inline LauncherError systemFailure(const std::string& what, DWORD code = GetLastError(),
                                   std::string_view insert = "it") {
  return LauncherError(couldNot(what, systemMessage(code, insert)));
}

}  // namespace vesk::win32
