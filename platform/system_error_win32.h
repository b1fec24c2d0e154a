#pragma once
// The one way a failure is made of what the system reported (Win32 builds only).
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/errors.h"

namespace vesk::win32 {

// "Could not <what>: <the system's own sentence for code>", the sentence's inserts ("%1") filled
// with `insert`. Its flags say what the code means for a file (not there, held by another
// program, refused); a failure that is no file's is the LauncherError it is. The caller reads
// GetLastError() first, in a statement of its own: anything else (building `what`, say) may
// already have changed it.
FileError systemFailure(const std::string& what, DWORD code, std::string_view insert = "it");

}  // namespace vesk::win32
