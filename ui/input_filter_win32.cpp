#include "ui/input_filter_win32.h"

namespace vesk::win32 {

bool InputFilter::wantsTooltips(const MSG& message) const {
  // Making some fifty tools costs more than the rest of the window, so they wait for the user;
  // the system also reports a "move" when a window merely appears under a resting pointer.
  const UINT m = message.message;
  const bool moved = (m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE) &&
                     (message.pt.x != cursorAtOpen_.x || message.pt.y != cursorAtOpen_.y);
  const bool pressed = (m >= WM_LBUTTONDOWN && m <= WM_MOUSELAST) ||
                       (m >= WM_NCLBUTTONDOWN && m <= WM_NCMBUTTONDBLCLK) || m == WM_KEYDOWN ||
                       m == WM_SYSKEYDOWN;
  return moved || pressed;
}

bool InputFilter::isHeldEnter(const MSG& message, bool buttonHasFocus) {
  // A held key repeats its key-down with bit 30 set (the key was down already). A button acts
  // on Enter once per press, so that a held Enter can neither answer the question its first
  // press opened nor press Launch in the window that a reset puts in this one's place.
  return buttonHasFocus && message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
         (message.lParam & (LPARAM{1} << 30)) != 0;
}

bool InputFilter::isStrayRepeat(const MSG& message) {
  // A menu's own loop takes the key-down that picks its item; the repeats then reach the focus.
  const std::size_t key = message.wParam & 0xFF;
  if (message.message == WM_KEYUP) pressedHere_.reset(key);
  if (message.message != WM_KEYDOWN) return false;
  if ((message.lParam & (LPARAM{1} << 30)) == 0) pressedHere_.set(key);
  return !pressedHere_.test(key);
}

void InputFilter::afterInput(const MSG& message, HWND focusBefore, HWND window, ToolTips& tips) {
  HWND focus = GetFocus();
  const bool key = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  if (key && focus != focusBefore && focus && IsChild(window, focus)) {
    tips.showForKeyboard(focus);
    return;
  }
  if (!tips.keyboardTipShown()) return;
  const bool mouse = message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST;
  const bool moved = message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE;
  if ((moved && tips.mouseMovedSinceShown(message.pt)) || (mouse && !moved) ||
      (key && message.wParam == VK_ESCAPE) || focus != tips.keyboardFocus())
    tips.hideKeyboardTip();
}

}  // namespace vesk::win32
