#pragma once
// The clipboard as another program sees it: its text, and a text put on it beforehand, so that a
// test can tell a copy from a clipboard that was left alone.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/wide_text_win32.h"

namespace vesk::testing {

// The clipboard's text, waiting a moment for whoever holds it to let go.
inline std::string clipboardText() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (OpenClipboard(nullptr)) {
      std::string out = "(no text on the clipboard)";
      if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        out = win32::narrow(static_cast<const wchar_t*>(GlobalLock(data)));
        GlobalUnlock(data);
      }
      CloseClipboard();
      return out;
    }
    Sleep(10);
  }
  return "(clipboard busy)";
}

// True once `text` is the clipboard's.
inline bool putOnClipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool put = false;
  if (void* p = memory ? GlobalLock(memory) : nullptr) {
    std::memcpy(p, text.c_str(), bytes);
    GlobalUnlock(memory);
    put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  }
  if (!put && memory) GlobalFree(memory);
  CloseClipboard();
  return put;
}

}  // namespace vesk::testing
