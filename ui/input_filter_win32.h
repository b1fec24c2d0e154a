#pragma once
// What the message loop does with the user's input around the window's own handling: the
// tooltips are made at the first real use of the mouse or the keys, a held Enter presses a
// button only once, and a focus that a key moved shows the focused control's tip until the
// mouse, Escape or the focus moving on takes it away.
#include <windows.h>

#include <bitset>

#include "ui/tooltips_win32.h"

namespace vesk::win32 {

class InputFilter {
 public:
  // Where the pointer rests as the window appears: the system reports a "move" there too.
  void windowShown(POINT cursor) { cursorAtOpen_ = cursor; }
  // A move of the mouse away from where it rested, a click or a key: the tips are wanted.
  bool wantsTooltips(const MSG& message) const;
  // A repeat of a held Enter while a button has the focus: it must not press the button again.
  static bool isHeldEnter(const MSG& message, bool buttonHasFocus);
  // A repeat of a held key whose first key-down the window never got (it picked an item of the
  // window menu, or went to a box now closed): it must not type in the field with the focus.
  bool isStrayRepeat(const MSG& message);
  // After the window handled `message`: what becomes of the keyboard's tip. `window` is the
  // main window, `focusBefore` the focus before the message was handled.
  static void afterInput(const MSG& message, HWND focusBefore, HWND window, ToolTips& tips);

 private:
  POINT cursorAtOpen_{};
  std::bitset<256> pressedHere_;  // keys down whose first key-down the window got
};

}  // namespace vesk::win32
