/*
 * Lets one window procedure take over a control and still pass messages to the former one. Both
 * the state and that former procedure hang on GWLP_USERDATA: replaceWindowProc fills it,
 * replacedProc reads it, callOwnProc clears it at WM_NCDESTROY.
 */
#include "ui/replaced_proc_win32.h"

#include <string>

#include "platform/errors.h"
#include "platform/system_error_win32.h"
#include "platform/wide_text_win32.h"

namespace vesk::win32 {

void replaceWindowProc(HWND control, WNDPROC proc, std::unique_ptr<ReplacedProc> state,
                       std::string_view what) {
  if (GetWindowLongPtrW(control, GWLP_USERDATA) != 0)
    throw LauncherError(couldNot(std::string(what), "the control's own data is in use."));
  state->own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
  // Stored before the swap, because proc may be called as soon as it is in place and looks for its
  // state here.
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.get()));
  SetLastError(0);
  if (!state->own || !SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc))) {
    const DWORD error = GetLastError();
    // The unique_ptr still owns the state and frees it during the throw, so the control must not
    // keep the pointer.
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
    throw systemFailure(std::string(what), error);
  }
  static_cast<void>(state.release());  // the control's now: freed as it goes
}

ReplacedProc* replacedProc(HWND control) {
  return reinterpret_cast<ReplacedProc*>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

LRESULT callOwnProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  ReplacedProc* state = replacedProc(control);
  // Only another hand can have cleared the data; the class's own procedure then serves.
  const WNDPROC own =
      state ? state->own : reinterpret_cast<WNDPROC>(GetClassLongPtrW(control, GCLP_WNDPROC));
  if (message == WM_NCDESTROY && state) {
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
    // `own` was copied out above, so the call below no longer needs the state.
    delete state;
  }
  return CallWindowProcW(own, control, message, wParam, lParam);
}

}  // namespace vesk::win32
