#pragma once
// A control's window procedure replaced by one of the launcher's, which sees every message
// first: the frames pass their boxes' notifications on to the window, the fields answer a
// screen reader, the drop-downs' edit boxes tell the window of a text set from outside. What
// the new procedure needs, and the procedure it replaced, are kept in the control's user data,
// which is the application's to use. Not through SetWindowSubclass: that looks its data up in
// a window property at every message, a call to the server under Wine (some 75 us a message
// against 1 us), and the frames and fields get hundreds of messages while the window is made
// and first painted.
#include <windows.h>

#include <memory>
#include <string_view>

namespace vesk::win32 {

struct ReplacedProc {
  virtual ~ReplacedProc() = default;
  WNDPROC proc = nullptr;         // the launcher's procedure that this state serves
  WNDPROC own = nullptr;          // the procedure it replaced
  ReplacedProc* under = nullptr;  // that one's state, where it is the launcher's too
};

// Puts `proc` in place of the control's procedure, with `state` in its user data. A control
// whose procedure is already one of the launcher's keeps that one underneath: each sees every
// message, the last put in place first. Throws a LauncherError ("Could not " + `what` ...)
// where anything else took the user data or the system refuses; the control is then left as
// it was.
void replaceWindowProc(HWND control, WNDPROC proc, std::unique_ptr<ReplacedProc> state,
                       std::string_view what);

// The state that replaceWindowProc gave the control with `proc`, or null.
ReplacedProc* replacedProc(HWND control, WNDPROC proc);

// Hands a message on from `proc` to the procedure it replaced. At WM_NCDESTROY, its last
// message, that procedure is put back and the state freed first.
LRESULT callOwnProc(HWND control, WNDPROC proc, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vesk::win32
