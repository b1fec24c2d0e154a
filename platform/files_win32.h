#pragma once
// The Win32 file layer's own parts that tests reach directly (Win32 builds only).
#include <windows.h>

#include <string>

#include "platform/errors.h"

namespace vesk::win32 {

// The error for `action` ("Could not write") on `path` failed with the system's `code`: which
// codes count as "not found" and which as "in use" (another program holds the file, which may
// pass in a moment). Everything else, a refusal above all, is neither.
FileError fileError(const std::string& action, const std::string& path, DWORD code);

// WriteFile's shape, so that a test can stand in for the system.
using WriteFileFunction = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);

// Writes all of `bytes` to `file`, as many calls as it takes; throws FileError naming `path`
// when a call fails or writes nothing.
void writeAll(HANDLE file, const std::string& bytes, const std::string& path,
              WriteFileFunction write = &WriteFile);

}  // namespace vesk::win32
