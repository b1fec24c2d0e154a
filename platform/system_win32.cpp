#include "platform/system_win32.h"

#include <optional>
#include <vector>

#include "platform/errors.h"
#include "platform/handles_win32.h"
#include "platform/system_error_win32.h"
#include "platform/wide_text_win32.h"

namespace vesk::win32 {

UINT messageBoxType(Buttons buttons, Icon icon, bool standsAlone) {
  // Every OK/Cancel box asks "Are you sure": a key that reaches it by accident (a held Enter)
  // must say no.
  UINT type = (buttons == Buttons::OkCancel ? MB_OKCANCEL | MB_DEFBUTTON2 : MB_OK) |
              (icon == Icon::Warning ? MB_ICONWARNING : 0);
  // Brought to the front, so a player who clicked elsewhere meanwhile still sees it. Not
  // topmost: it may wait behind whatever the player then brings forward.
  if (standsAlone) type |= MB_TASKMODAL | MB_SETFOREGROUND;
  return type;
}

namespace {

// A box with only OK has nothing to ask: a repeat of a key held since before it opened (Enter
// held on Launch) would only close it before the player read it. A fresh press still does.
LRESULT CALLBACK dropHeldRepeats(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_DIALOGBOX) {
    const MSG& m = *reinterpret_cast<const MSG*>(lParam);
    const bool repeat = (m.lParam & (LPARAM{1} << 30)) != 0;
    if ((m.message == WM_KEYDOWN || m.message == WM_CHAR) && repeat) return TRUE;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class HeldRepeatsDropped {
 public:
  HeldRepeatsDropped()
      : hook_(SetWindowsHookExW(WH_MSGFILTER, dropHeldRepeats, nullptr, GetCurrentThreadId())) {}
  ~HeldRepeatsDropped() {
    if (hook_) UnhookWindowsHookEx(hook_);
  }
  HeldRepeatsDropped(const HeldRepeatsDropped&) = delete;
  HeldRepeatsDropped& operator=(const HeldRepeatsDropped&) = delete;

 private:
  HHOOK hook_;
};

}  // namespace

Answer MessageBoxDialogs::messageBox(const std::string& text, const std::string& title,
                                     Buttons buttons, Icon icon) {
  // Without a window on screen, the box stands alone: owned by none, so it has a taskbar entry
  // of its own.
  const UINT type = messageBoxType(buttons, icon, owner_ == nullptr);
  std::optional<HeldRepeatsDropped> dropped;
  if (buttons != Buttons::OkCancel) dropped.emplace();
  int result = MessageBoxW(owner_, wide(text).c_str(), wide(title).c_str(), type);
  return result == IDOK ? Answer::Ok : Answer::Cancel;
}

namespace {

// The player is told which file would not start by its full name, whichever name started it.
std::string fullName(const std::wstring& program) {
  std::wstring out(GetFullPathNameW(program.c_str(), 0, nullptr, nullptr), L'\0');
  out.resize(
      GetFullPathNameW(program.c_str(), static_cast<DWORD>(out.size()), out.data(), nullptr));
  return narrow(out.empty() ? program : out);
}

}  // namespace

void CreateProcessStarter::start(const std::string& program, const std::string& commandLine) {
  std::wstring app = wide(program);
  std::wstring line = wide(commandLine);
  // CreateProcessW takes at most 32,767 characters with the final null; a longer line would
  // be refused, never cut, so say so plainly.
  if (line.size() >= 32767)
    throw LauncherError(couldNot("start \"" + fullName(app) + "\"",
                                 "the command line is " + std::to_string(line.size()) +
                                     " characters long; Windows accepts at most 32,766."));
  std::vector<wchar_t> buffer(line.begin(), line.end());
  buffer.push_back(L'\0');  // CreateProcessW may write into the command line
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(app.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    const DWORD code = GetLastError();
    const std::size_t name = program.find_last_of("\\/");
    throw systemFailure("start \"" + fullName(app) + "\"", code,
                        name == std::string::npos ? program : program.substr(name + 1));
  }
  // Nothing waits for the game: neither handle is needed.
  UniqueHandle thread(pi.hThread);
  UniqueHandle process(pi.hProcess);
}

void ExitProcessExit::exitNow(int code) { ExitProcess(static_cast<UINT>(code)); }

}  // namespace vesk::win32
