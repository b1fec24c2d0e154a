#pragma once
// A control's window procedure replaced by one of the launcher's, which sees every message
// first: the frames pass their boxes' notifications on to the window, the fields answer a
// screen reader. What the new procedure needs, and the control's own procedure, are kept in the
// control's user data, which is the application's to use. Not through SetWindowSubclass: that
// looks its data up in a window property at every message, a call to the server under Wine
// (some 75 us a message against 1 us), and the frames and fields get hundreds of messages while
// the window is made and first painted.
#include <windows.h>

#include <memory>
#include <string_view>

namespace vesk::win32 {

struct ReplacedProc {
  virtual ~ReplacedProc() = default;
  WNDPROC own = nullptr;  // the control's own procedure
};

// Puts `proc` in place of the control's procedure, with `state` in its user data. Throws a
// LauncherError ("Could not " + `what` ...) where the user data is taken or the system refuses;
// the control is then left as it was.
void replaceWindowProc(HWND control, WNDPROC proc, std::unique_ptr<ReplacedProc> state,
                       std::string_view what);

// The state that replaceWindowProc gave the control, or null.
ReplacedProc* replacedProc(HWND control);

// Hands a message on to the control's own procedure. At WM_NCDESTROY, its last message, the own
// procedure is put back and the state freed first.
LRESULT callOwnProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vesk::win32
