/*
 * Converts text between UTF-8 and UTF-16, measuring with a first call and filling with a second.
 * systemMessage builds on this: it fetches the system's wording, narrows it, fills the inserts and
 * trims the end.
 */
#include "platform/wide_text_win32.h"

#include "platform/handles_win32.h"

#include "platform/message_inserts.h"

namespace vesk::win32 {

std::wstring wide(const std::string& utf8) {
  // A length of zero would make the system call fail.
  if (utf8.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string narrow(const wchar_t* text, int length) {
  if (length <= 0) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
  return out;
}

std::string narrow(const std::wstring& text) {
  return narrow(text.data(), static_cast<int>(text.size()));
}

std::string systemMessage(DWORD code, std::string_view insert) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the function stores a new buffer's address in `buffer`, hence the cast.
  // IGNORE_INSERTS leaves "%1" in the text for fillInserts.
  DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // Takes the buffer only after the call has set it, and frees it on return.
  const UniqueLocal owned(buffer);
  std::wstring text;
  if (n && buffer) text.assign(buffer, n);
  std::string filled = fillInserts(narrow(text), insert);
  while (!filled.empty() &&
         (filled.back() == '\n' || filled.back() == '\r' || filled.back() == ' '))
    filled.pop_back();
  // Without any wording the number stands in, as in "System error 12345."
  if (filled.empty()) return "System error " + std::to_string(code) + ".";
  return filled;
}

}  // namespace vesk::win32
