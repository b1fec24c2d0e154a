#pragma once
// The Win32 file layer's own parts that tests reach directly (Win32 builds only).
#include <windows.h>

#include <string>

namespace vesk::win32 {

// WriteFile's shape, so that a test can stand in for the system.
using WriteFileFunction = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);

// Writes all of `bytes` to `file`, as many calls as it takes; throws FileError naming `path`
// when a call fails or writes nothing.
void writeAll(HANDLE file, const std::string& bytes, const std::string& path,
              WriteFileFunction write = &WriteFile);

}  // namespace vesk::win32
