#include "ui/tooltips_win32.h"

#include <algorithm>

#include "platform/dpi_win32.h"
#include "platform/errors.h"
#include "platform/system_error_win32.h"
#include "platform/wide_text_win32.h"
#include "ui/tooltips.h"

namespace vesk::win32 {
namespace {

// No control has id 1 (it is IDOK), so the keyboard's tracking tool cannot meet a control's.
constexpr UINT_PTR kKeyboardTool = 1;
constexpr UINT_PTR kHideTimer = 0x5654;
constexpr UINT kKeyboardTipMs = 10000;
// The texts are long; give a reader time before the mouse's tip goes (the most it takes).
constexpr int kHoverTipMs = 32767;
constexpr int kTipWidth = 420;  // pixels at 96 DPI
// Wine copies a tip's text into a buffer of INFOTIPSIZE characters and would cut a longer one
// without a word; it is cut here instead, saying so.
constexpr std::size_t kMaxTipChars = INFOTIPSIZE - 1;

std::wstring fitted(std::wstring text) {
  if (text.size() <= kMaxTipChars) return text;
  const std::wstring cut = wide(std::string(kTooltipCut));
  std::size_t keep = kMaxTipChars - cut.size();
  if (keep > 0 && IS_HIGH_SURROGATE(text[keep - 1])) --keep;  // never half a character
  text.resize(keep);
  return text + cut;
}

}  // namespace

TOOLINFOW ToolTips::tool(UINT flags, UINT_PTR id) const {
  TOOLINFOW ti{};
  // The size every comctl32 takes, also one without the version 6 manifest (a test program).
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.uFlags = flags;
  ti.hwnd = owner_;
  ti.uId = id;
  ti.lpszText = LPSTR_TEXTCALLBACKW;
  return ti;
}

void ToolTips::create(HWND owner, HINSTANCE instance, TextSource text) {
  owner_ = owner;
  text_ = std::move(text);
  // Owned by the window, so it stays above it and goes with it; always on, even while another
  // program is active; "&" shown as it is.
  tip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr));
  if (!tip_) {
    const DWORD code = GetLastError();
    throw systemFailure("create the tooltips", code);
  }
  SendMessageW(tip_.get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(kHoverTipMs, 0));
  TOOLINFOW ti = tool(TTF_TRACK | TTF_ABSOLUTE, kKeyboardTool);
  SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void ToolTips::destroy() {
  if (owner_) KillTimer(owner_, kHideTimer);
  keyboardFocus_ = nullptr;
  // The owner's destruction may have taken the tip already.
  if (!IsWindow(tip_.get())) tip_.release();
  tip_.reset();
  owner_ = nullptr;
}

void ToolTips::add(HWND control) {
  TOOLINFOW ti = tool(TTF_IDISHWND | TTF_SUBCLASS, reinterpret_cast<UINT_PTR>(control));
  SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  COMBOBOXINFO combo{};
  combo.cbSize = sizeof combo;
  if (GetComboBoxInfo(control, &combo) && combo.hwndItem && combo.hwndItem != control) {
    edits_.emplace_back(combo.hwndItem, control);
    add(combo.hwndItem);
  }
}

void ToolTips::addArea(HWND control, UINT_PTR id) {
  TOOLINFOW ti = tool(TTF_SUBCLASS, id);
  SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  areas_.emplace_back(id, control);
}

void ToolTips::layout(UINT dpi, HFONT font) {
  SendMessageW(tip_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A width turns on line breaks, at "\n" and wherever a line grows too long.
  SendMessageW(tip_.get(), TTM_SETMAXTIPWIDTH, 0, MulDiv(kTipWidth, static_cast<int>(dpi), 96));
  for (const auto& [id, control] : areas_) {
    TOOLINFOW ti = tool(TTF_SUBCLASS, id);
    GetWindowRect(control, &ti.rect);
    MapWindowPoints(nullptr, owner_, reinterpret_cast<POINT*>(&ti.rect), 2);
    SendMessageW(tip_.get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

HWND ToolTips::controlFor(HWND h) const {
  auto it = std::find_if(edits_.begin(), edits_.end(), [&](const auto& e) { return e.first == h; });
  return it == edits_.end() ? h : it->second;
}

bool ToolTips::onNotify(NMHDR& header) {
  if (!tip_ || header.hwndFrom != tip_.get() || header.code != TTN_GETDISPINFOW) return false;
  auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
  HWND control = nullptr;
  if (info.uFlags & TTF_IDISHWND) {
    control = reinterpret_cast<HWND>(header.idFrom);
  } else if (header.idFrom == kKeyboardTool) {
    control = keyboardFocus_;
  } else {
    auto it = std::find_if(areas_.begin(), areas_.end(),
                           [&](const auto& a) { return a.first == header.idFrom; });
    if (it != areas_.end()) control = it->second;
  }
  buffer_ = control ? fitted(text_(controlFor(control))) : std::wstring();
  info.hinst = nullptr;
  info.lpszText = buffer_.data();
  return true;
}

bool ToolTips::onTimer(WPARAM id) {
  if (id != kHideTimer) return false;
  hideKeyboardTip();
  return true;
}

void ToolTips::refresh() {
  if (!tip_ || !IsWindowVisible(tip_.get())) return;
  // A tracking tip keeps the text it was activated with; only activating it anew asks again.
  if (keyboardFocus_) {
    const POINT shownAt = shownAt_;
    showForKeyboard(keyboardFocus_);
    shownAt_ = shownAt;
    return;
  }
  // The mouse's tip: setting its text to "ask me" again makes it ask (TTM_UPDATE keeps the
  // text it has, under Wine at least).
  TOOLINFOW current{};
  current.cbSize = TTTOOLINFOW_V2_SIZE;
  if (SendMessageW(tip_.get(), TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current))) {
    current.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&current));
  }
}

void ToolTips::showForKeyboard(HWND focus) {
  hideKeyboardTip();
  if (!tip_ || text_(controlFor(focus)).empty()) return;
  SendMessageW(tip_.get(), TTM_POP, 0, 0);  // the mouse's tip, if one is up
  keyboardFocus_ = focus;
  RECT r{};
  GetWindowRect(controlFor(focus), &r);
  const int gap = MulDiv(2, static_cast<int>(dpiForWindow(owner_)), 96);
  SendMessageW(tip_.get(), TTM_TRACKPOSITION, 0, MAKELPARAM(r.left, r.bottom + gap));
  TOOLINFOW ti = tool(TTF_TRACK | TTF_ABSOLUTE, kKeyboardTool);
  SendMessageW(tip_.get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  GetCursorPos(&shownAt_);
  SetTimer(owner_, kHideTimer, kKeyboardTipMs, nullptr);
}

void ToolTips::hideKeyboardTip() {
  if (!keyboardFocus_) return;
  keyboardFocus_ = nullptr;
  KillTimer(owner_, kHideTimer);
  TOOLINFOW ti = tool(TTF_TRACK | TTF_ABSOLUTE, kKeyboardTool);
  if (tip_) SendMessageW(tip_.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace vesk::win32
