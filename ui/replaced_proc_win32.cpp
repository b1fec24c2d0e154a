#include "ui/replaced_proc_win32.h"

#include <string>

#include "platform/errors.h"
#include "platform/system_error_win32.h"
#include "platform/wide_text_win32.h"

namespace vesk::win32 {
namespace {

ReplacedProc* topState(HWND control) {
  return reinterpret_cast<ReplacedProc*>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

// Whether `proc` is code of the launcher itself: only replaceWindowProc puts one of its
// procedures on a control, so that control's user data is a ReplacedProc. What the system or
// another program put there is never read as one.
bool isOwnCode(WNDPROC proc) {
  HMODULE procModule = nullptr;
  HMODULE ownModule = nullptr;
  constexpr DWORD kFlags =
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  return proc && GetModuleHandleExW(kFlags, reinterpret_cast<LPCWSTR>(proc), &procModule) &&
         GetModuleHandleExW(kFlags, reinterpret_cast<LPCWSTR>(&isOwnCode), &ownModule) &&
         procModule == ownModule;
}

}  // namespace

void replaceWindowProc(HWND control, WNDPROC proc, std::unique_ptr<ReplacedProc> state,
                       std::string_view what) {
  const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
  ReplacedProc* under = topState(control);
  if (under && !isOwnCode(current))
    throw LauncherError(couldNot(std::string(what), "the control's own data is in use."));
  // Twice in front of itself, a procedure would hand every message on to itself for ever.
  if (replacedProc(control, proc))
    throw LauncherError(couldNot(std::string(what), "it is in place already."));
  state->proc = proc;
  state->own = current;
  state->under = under;
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.get()));
  SetLastError(0);
  if (!current || !SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc))) {
    const DWORD error = GetLastError();
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(under));
    throw systemFailure(std::string(what), error);
  }
  static_cast<void>(state.release());  // the control's now: freed as it goes
}

ReplacedProc* replacedProc(HWND control, WNDPROC proc) {
  for (ReplacedProc* state = topState(control); state; state = state->under)
    if (state->proc == proc) return state;
  return nullptr;
}

LRESULT callOwnProc(HWND control, WNDPROC proc, UINT message, WPARAM wParam, LPARAM lParam) {
  ReplacedProc* state = replacedProc(control, proc);
  // Only another hand can have cleared the data; the class's own procedure then serves.
  const WNDPROC own =
      state ? state->own : reinterpret_cast<WNDPROC>(GetClassLongPtrW(control, GCLP_WNDPROC));
  if (message == WM_NCDESTROY && state) {
    // The launcher's procedures in front of this one have put theirs back already.
    if (topState(control) == state) {
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
      SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state->under));
    }
    delete state;
  }
  return CallWindowProcW(own, control, message, wParam, lParam);
}

}  // namespace vesk::win32
