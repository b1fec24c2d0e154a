#pragma once
// UTF-8 and the system's UTF-16 both ways, and the system's own text for an error code
// (Win32 builds only).
#include <windows.h>

#include <string>
#include <string_view>

namespace vesk::win32 {

std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& text);
std::string narrow(const wchar_t* text, int length);
// The system's own text for an error code, without the trailing line break. Its inserts
// ("%1") are filled with `insert`: the name of the file concerned where there is one.
std::string systemMessage(DWORD code, std::string_view insert = "it");

}  // namespace vesk::win32
