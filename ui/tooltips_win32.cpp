#include "ui/tooltips_win32.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/dpi_win32.h"
#include "platform/errors.h"
#include "platform/system_error_win32.h"
#include "platform/wide_text_win32.h"
#include "ui/replaced_proc_win32.h"
#include "ui/tooltips.h"
#include "ui/window_place.h"

namespace vesk::win32 {
namespace {

// No control has id 1 (it is IDOK), so the keyboard's tracking tool cannot meet a control's.
constexpr UINT_PTR kKeyboardTool = 1;
constexpr UINT_PTR kHideTimer = 0x5654;
constexpr UINT kKeyboardTipMs = 10000;
// The texts are long; give a reader time before the mouse's tip goes (the most it takes).
constexpr int kHoverTipMs = 32767;
constexpr int kTipWidth = 420;  // the longest line, in pixels at 96 DPI
// Wine copies a tip's text into a buffer of INFOTIPSIZE characters and would cut a longer one
// without a word; it is cut here instead, saying so.
constexpr std::size_t kMaxTipChars = INFOTIPSIZE - 1;

// The first `n` characters of `text` at most, never half of one.
std::wstring wholeCharacters(std::wstring text, std::size_t n) {
  if (text.size() <= n) return text;
  if (n > 0 && IS_HIGH_SURROGATE(text[n - 1])) --n;
  text.resize(n);
  return text;
}

ui::Rect uiRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

RECT workAreaAt(const RECT& r) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

// The launcher's procedure in front of the tip's own, for a say in where the tip goes.
struct TipPlacer : ReplacedProc {
  explicit TipPlacer(const ToolTips& tips) : tips(tips) {}
  const ToolTips& tips;
};

LRESULT CALLBACK tipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING)
    if (auto* placer = static_cast<TipPlacer*>(replacedProc(tip, &tipProc)))
      placer->tips.keepOnScreen(*reinterpret_cast<WINDOWPOS*>(lParam));
  return callOwnProc(tip, &tipProc, message, wParam, lParam);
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
  // Where the system would put a tip that does not fit the screen (Wine: over the top), it is
  // moved.
  try {
    replaceWindowProc(tip_.get(), &tipProc, std::make_unique<TipPlacer>(*this), "place the tips");
  } catch (const LauncherError&) {
    // A system that refuses keeps its tips where it puts them: they still say what they say.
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
  dpi_ = dpi;
  font_ = font;
  SendMessageW(tip_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A width turns on line breaks at "\n"; each tip then gets one that holds its lines.
  SendMessageW(tip_.get(), TTM_SETMAXTIPWIDTH, 0, scaled(kTipWidth));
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
  buffer_ = control ? shown(text_(controlFor(control))) : std::wstring();
  info.hinst = nullptr;
  info.lpszText = buffer_.data();
  return true;
}

std::wstring ToolTips::shown(std::wstring text) {
  const bool longer = text.size() > kMaxTipChars;
  // Past the limit nothing shows, and nothing needs breaking.
  TipLines lines = broken(wholeCharacters(std::move(text), kMaxTipChars));
  std::wstring out = wide(lines.text);
  if (longer || out.size() > kMaxTipChars) {
    // The note starts a line of its own: broken alone, its lines are those it has in the tip.
    const TipLines note = broken(wide(std::string(kTooltipCut)));
    const std::wstring noteText = wide(note.text);
    out = wholeCharacters(std::move(out), kMaxTipChars - noteText.size()) + noteText;
    lines.widest = std::max(lines.widest, note.widest);
  }
  // Room for every line, so that the control breaks none of them itself; a few pixels more
  // than measured, for a system that rounds its own measure up.
  SendMessageW(tip_.get(), TTM_SETMAXTIPWIDTH, 0, lines.widest + scaled(4));
  return out;
}

TipLines ToolTips::broken(const std::wstring& text) const {
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
  const auto measure = [dc](std::string_view line) {
    const std::wstring w = wide(std::string(line));
    SIZE size{};
    GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
    return static_cast<int>(size.cx);
  };
  // The longest line the DPI gives, or less on a screen narrower than that.
  RECT owner{};
  GetWindowRect(owner_, &owner);
  const RECT work = workAreaAt(owner);
  const int width =
      std::min(scaled(kTipWidth), static_cast<int>(work.right - work.left) - scaled(16));
  TipLines out = tipLines(narrow(text), std::max(width, 1), measure);
  SelectObject(dc, old);
  DeleteDC(dc);
  return out;
}

RECT ToolTips::toolOnScreen() const {
  RECT r{};
  if (keyboardFocus_) {
    GetWindowRect(controlFor(keyboardFocus_), &r);
    return r;
  }
  TOOLINFOW current{};
  current.cbSize = TTTOOLINFOW_V2_SIZE;
  if (!SendMessageW(tip_.get(), TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)))
    return r;
  if (current.uFlags & TTF_IDISHWND) {
    GetWindowRect(controlFor(reinterpret_cast<HWND>(current.uId)), &r);
  } else {
    r = current.rect;
    MapWindowPoints(current.hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

void ToolTips::keepOnScreen(WINDOWPOS& pos) const {
  if ((pos.flags & SWP_HIDEWINDOW) || ((pos.flags & SWP_NOMOVE) && (pos.flags & SWP_NOSIZE)))
    return;
  RECT now{};
  GetWindowRect(tip_.get(), &now);
  const bool moves = !(pos.flags & SWP_NOMOVE);
  const bool sizes = !(pos.flags & SWP_NOSIZE);
  const ui::Point wanted{moves ? pos.x : now.left, moves ? pos.y : now.top};
  const int width = sizes ? pos.cx : now.right - now.left;
  const int height = sizes ? pos.cy : now.bottom - now.top;
  RECT tool = toolOnScreen();
  if (IsRectEmpty(&tool)) tool = {wanted.x, wanted.y, wanted.x, wanted.y};
  const ui::Point at =
      ui::tipPlace(uiRect(workAreaAt(tool)), uiRect(tool), wanted, width, height, scaled(2));
  if (at == wanted) return;
  pos.x = at.x;
  pos.y = at.y;
  pos.flags &= ~static_cast<UINT>(SWP_NOMOVE);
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
  // Under the control; moved where that is off the screen (see keepOnScreen).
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
