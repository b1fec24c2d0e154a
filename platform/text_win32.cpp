#include "platform/text.h"

#include <iterator>

#include "platform/wide_text_win32.h"

namespace vesk {

std::string utf8ToAnsi(const std::string& utf8) {
  std::wstring w = win32::wide(utf8);
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

std::string ansiToUtf8(const std::string& ansi) {
  if (ansi.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), w.data(), n);
  return win32::narrow(w);
}

std::optional<std::string> utf8ToAnsiExactly(const std::string& utf8) {
  if (GetACP() == CP_UTF8) return utf8;  // no default character to ask about
  const std::wstring w = win32::wide(utf8);
  if (w.empty()) return std::string();
  const int size = static_cast<int>(w.size());
  // Without best fit, each character that would not read back as itself is replaced, and said
  // so; bytes that are no UTF-8 came in as U+FFFD, which no ANSI code page holds.
  BOOL replaced = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w.data(), size, nullptr, 0,
                                    nullptr, &replaced);
  if (n <= 0 || replaced) return std::nullopt;
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w.data(), size, out.data(), n, nullptr,
                      nullptr);
  return out;
}

std::string decimalSeparator() {
  wchar_t buffer[8];  // the system allows at most three characters
  int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer,
                          static_cast<int>(std::size(buffer)));
  // n counts the terminating zero: "," gives 2, so one character is converted; 0 is a failure and
  // 1 an empty separator.
  if (n <= 1) return ".";
  return win32::narrow(buffer, n - 1);
}

}  // namespace vesk
