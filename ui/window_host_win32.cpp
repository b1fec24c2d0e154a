#include "ui/window_host_win32.h"

#include <utility>

#include "platform/timing_marks.h"
#include "ui/main_window_win32.h"

namespace vesk::win32 {

WindowHost::WindowHost(HINSTANCE instance, ProcessStarter& process, ProgramExit& exit, Files& files,
                       WindowHooks hooks, Dialogs* dialogs)
    : instance_(instance),
      process_(process),
      exit_(exit),
      files_(files),
      hooks_(std::move(hooks)),
      dialogs_(dialogs) {}

WindowHost::~WindowHost() = default;

void WindowHost::open() {
  window_ = std::make_unique<MainWindow>(*this);
  window_->load();  // may end the program, or (in a test) close the window
  timingMark("startup run");
  if (window_ && window_->hwnd() && !ended_) window_->show();
  timingMark("shown");
  writeTimingMarks();
}

int WindowHost::run() {
  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) break;
    if (got == -1) {
      message.wParam = 1;
      break;
    }
    dispatch(message);
  }
  window_.reset();
  return static_cast<int>(message.wParam);
}

void WindowHost::end(int code) noexcept {
  if (ended_) return;
  ended_ = code;
  PostQuitMessage(code);
}

void WindowHost::dispatch(MSG& message) {
  if (ended_) return;  // the program has ended: no handler may run any more
  if (window_ && window_->hwnd()) {
    window_->dispatch(message);
  } else {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (window_ && window_->recreateRequested() && !ended_) {
    // Nothing of the old window is on the stack any more: the message that asked for this
    // has been handled completely.
    window_.reset();
    open();
  }
}

}  // namespace vesk::win32
