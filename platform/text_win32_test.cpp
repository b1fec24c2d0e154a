// The ANSI code page against the system's own conversions.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/text.h"

namespace vesk {
namespace {

std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// What the code page is said to hold, it holds as it is: every character that it gives back
// reads back as that very character, never as a look-alike ("Ō" as "O") or a default "?".
TEST(TextWin32, WhatTheCodePageHoldsExactlyReadsBackAsTheSameCharacter) {
  int held = 0;
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string text = utf8(c);
    const std::optional<std::string> ansi = utf8ToAnsiExactly(text);
    if (!ansi) continue;
    ++held;
    if (ansiToUtf8(*ansi) != text)
      ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
  }
  EXPECT_GE(held, 0x7F);  // ASCII at least, in every code page

  // Bytes that are no UTF-8 hold no character the code page could take as it is (a UTF-8 code
  // page takes every text as it is).
  if (GetACP() == CP_UTF8) return;
  for (const std::string bytes :
       {"\xE0\x80\x99", "mod\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "caf\xE9", "\xFF"})
    EXPECT_EQ(utf8ToAnsiExactly(bytes), std::nullopt) << bytes;
}

}  // namespace
}  // namespace vesk
