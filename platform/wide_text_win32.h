#pragma once
// UTF-8 and the system's UTF-16 both ways, and the system's own text for an error code
// (Win32 builds only).
#include <windows.h>

#include <string>

namespace vesk::win32 {

std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& text);
std::string narrow(const wchar_t* text, int length);
// The system's own text for an error code, without the trailing line break.
std::string systemMessage(DWORD code);

}  // namespace vesk::win32
