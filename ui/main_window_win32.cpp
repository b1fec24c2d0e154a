#include "ui/main_window_win32.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "core/command_line.h"
#include "core/failure.h"
#include "core/option_table.h"
#include "platform/dpi_win32.h"
#include "platform/errors.h"
#include "platform/system_error_win32.h"
#include "platform/timing_marks.h"
#include "platform/wide_text_win32.h"
#include "ui/caption_fit_win32.h"
#include "ui/modder_aids.h"
#include "ui/modder_aids_win32.h"
#include "ui/setup_paste.h"
#include "ui/setup_paste_win32.h"
#include "ui/window_tips_win32.h"

namespace vesk::win32 {
namespace {

using ui::ControlKind;
using ui::ControlRow;

constexpr wchar_t kClassName[] = L"VeskLauncherForm";
// Fixed single border with a caption and the close box only: no resizing, no min/max box.
// Like a dialog it does not clip its children: the frames leave their inside to the window.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = 0;
// What a click on each button runs.
using Hook = std::function<void(MainWindow&)>;
constexpr std::pair<std::string_view, Hook WindowHooks::*> kButtonHooks[] = {
    {ctl::Launch, &WindowHooks::launch},
    {ctl::BackupConfig, &WindowHooks::backupConfig},
    {ctl::ResetConfig, &WindowHooks::resetConfig},
    {ctl::ResetOptions, &WindowHooks::resetOptions},
    {ctl::RestoreBackup, &WindowHooks::restoreBackup},
};

const Hook& buttonHook(const WindowHooks& hooks, std::string_view button) {
  for (const auto& [name, hook] : kButtonHooks)
    if (name == button) return hooks.*hook;
  throw std::out_of_range("No hook for the button " + std::string(button));
}

HFONT fontOrDefault(HFONT font) {
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void registerClass(HINSTANCE instance, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(instance, kClassName, &wc)) return;
  wc.cbSize = sizeof wc;
  // No CS_HREDRAW/CS_VREDRAW: the window never resizes but for a DPI change, whose layout
  // repaints it all anyway, and the flags would erase and repaint it for the first placing too.
  wc.style = 0;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc)) {
    const DWORD code = GetLastError();
    throw systemFailure("register the main window", code);
  }
}

}  // namespace

MainWindow::MainWindow(WindowHost& host)
    : host_(host),
      dialogsInUse_(host.dialogs() ? *host.dialogs() : systemDialogs_),
      platform_{dialogsInUse_, host.process(), host.exit(), host.files()} {
  registerClass(host_.instance(), &MainWindow::windowProc);
  // Made on the primary monitor, centred there for the DPI it most likely has, so that showing
  // it needs no move (show() corrects it where the guess was wrong).
  const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  const ui::Rect frame =
      centredFrame(primary, ui::windowLayout(static_cast<int>(systemDpi())), kStyle, kExStyle);
  // WM_NCCREATE hands the window to hwnd_, before the first message that needs it.
  if (!CreateWindowExW(kExStyle, kClassName, wide(std::string(ui::kWindowCaption)).c_str(), kStyle,
                       frame.left, frame.top, frame.width, frame.height, nullptr, nullptr,
                       host_.instance(), this)) {
    const DWORD code = GetLastError();
    throw systemFailure("create the main window", code);
  }
  timingMark("window made");
  dpi_ = dpiForWindow(hwnd());
  const ui::WindowLayout layout = ui::windowLayout(static_cast<int>(dpi_));
  binding_.create(hwnd(), host_.instance(), layout,
                  [this](HWND control) { return tooltipText(control); });
  // The font is fitted to the captions as the controls measure them; made in place for this
  // layout, they need no move.
  LOGFONTW lf = captionFont(hwnd(), binding_.controls(), dpi_);
  font_.reset(CreateFontIndirectW(&lf));
  placeControls(binding_.controls(), layout, fontOrDefault(font_.get()), false);
  timingMark("fonts set, drop-downs fitted");
  // A window without them still launches; only the modders' shortcuts would be missing.
  addModderMenuItems(hwnd());
  addSetupMenuItems(hwnd());
  timingMark("window menu");
  icons_.show(hwnd(), control(ctl::Picture), host_.instance(), layout);
  timingMark("icons");
  binding_.showOptions();
  timingMark("options shown");

  options_.setChangeObserver([this](std::string_view name, LaunchOptions::Property property) {
    binding_.show(name, property);
    tips_.refresh();  // Launch's tip, if it is up, shows the new command line
  });
  options_.setBoxListener([this](LaunchOptions&, std::string_view box) {
    if (host_.hooks().boxChanged) host_.hooks().boxChanged(*this, box);
  });
}

MainWindow::~MainWindow() {
  options_.setChangeObserver(nullptr);
  options_.setBoxListener(nullptr);
  // Here, while every member is whole, rather than in hwnd_'s own destructor: the window's
  // last messages reach this object.
  hwnd_.reset();
}

HWND MainWindow::control(std::string_view name) const { return binding_.control(name); }

void MainWindow::ensureTooltips() {
  if (tipsTried_ || !hwnd()) return;
  // Tried once: a system that cannot make them now will not on the next mouse move either.
  tipsTried_ = true;
  // A convenience like the modder menu items: the window works the same without them.
  try {
    tips_.create(hwnd(), host_.instance(), [this](HWND control) { return tooltipText(control); });
    addControlTips(tips_, binding_);
  } catch (const LauncherError&) {
    tips_.destroy();
    return;
  }
  tips_.layout(dpi_, tooltipFont());
}

HFONT MainWindow::tooltipFont() {
  // A tip has room for the message font at its own size, whatever the captions needed.
  if (!tipFont_) {
    LOGFONTW lf = messageFont(dpi_);
    tipFont_.reset(CreateFontIndirectW(&lf));
  }
  return tipFont_ ? tipFont_.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

std::wstring MainWindow::tooltipText(HWND control) {
  return controlTipText(binding_, options_, control);
}

void MainWindow::onSystemCommand(UINT command) {
  // A convenience, not an operation: its failure is told and the window carries on.
  std::string_view failureTitle = kShortcutFailureTitle;
  try {
    if (command == kCopyCommandLineCommand) {
      failureTitle = kClipboardFailureTitle;
      copyToClipboard(hwnd(), buildCommandLine(options_));
    } else if (command == kCopyConsoleCommandsCommand) {
      failureTitle = kConsoleCommandsFailureTitle;
      copyToClipboard(hwnd(), shortcutArguments(buildCommandLine(options_)));
    } else if (command == kPasteSetupCommand) {
      failureTitle = kPasteFailureTitle;
      pasteSetup(hwnd(), options_);
    } else if (command == kOpenShortcutCommand) {
      failureTitle = kOpenFailureTitle;
      openShortcutSetup(hwnd(), options_);
    } else {
      createShortcut(hwnd(), options_, platform_.files, dialogsInUse_);
    }
  } catch (const std::exception& e) {
    dialogsInUse_.messageBox(e.what(), std::string(failureTitle), Buttons::Ok, Icon::Warning);
  }
}

void MainWindow::relayout(UINT dpi) {
  dpi_ = dpi;
  const ui::WindowLayout layout = ui::windowLayout(static_cast<int>(dpi));
  LOGFONTW lf = captionFont(hwnd(), binding_.controls(), dpi);
  UniqueFont made(CreateFontIndirectW(&lf));
  placeControls(binding_.controls(), layout, fontOrDefault(made.get()), true);
  if (tips_.hwnd()) {
    UniqueFont old(tipFont_.release());  // the tip draws with it until it has the new one
    tips_.layout(dpi, tooltipFont());
  } else {
    tipFont_.reset();  // made for this DPI when the tips are
  }
  // Only now may the old font go: no control uses it any more.
  font_ = std::move(made);
  icons_.show(hwnd(), control(ctl::Picture), host_.instance(), layout);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void MainWindow::onDpiChanged(UINT dpi, const RECT& suggested) {
  relayout(dpi);
  // The suggestion assumes a frame scaled with the DPI; the client size is kept exact anyway.
  sizeFrame(hwnd(), ui::windowLayout(static_cast<int>(dpi)), suggested.right - suggested.left,
            suggested.bottom - suggested.top, [&](int w, int h) {
              SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, w, h,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            });
}

void MainWindow::load() {
  guarded([&] {
    if (host_.hooks().load) host_.hooks().load(*this);
  });
}

void MainWindow::show() {
  placeCentred(hwnd(), ui::windowLayout(static_cast<int>(dpi_)), kStyle, kExStyle);
  // Activation gives the focus back to the last control that had it: Launch, the first time.
  lastFocus_ = control(ctl::Launch);
  ShowWindow(hwnd(), SW_SHOW);
  UpdateWindow(hwnd());
  timingMark("painted");
  SetForegroundWindow(hwnd());
  SetFocus(control(ctl::Launch));
  // Only now is there a window for a box to be modal to (see MessageBoxDialogs).
  systemDialogs_.setOwner(hwnd());
  POINT cursor{};
  GetCursorPos(&cursor);
  input_.windowShown(cursor);
}

void MainWindow::dispatch(MSG& message) {
  // Made before this message is handled, the tips see it.
  if (input_.wantsTooltips(message)) guarded([&] { ensureTooltips(); });
  HWND focusBefore = GetFocus();
  if (InputFilter::isHeldEnter(message, isButton(focusBefore))) return;
  if (input_.isStrayRepeat(message)) return;
  if (!IsDialogMessageW(hwnd(), &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // A window closed or to be made anew by this message has no tip to look after.
  if (hwnd() && !recreateRequested_) InputFilter::afterInput(message, focusBefore, hwnd(), tips_);
}

// No failure may cross the window procedure: this is the untrapped path of every event. A
// program end that unwinds (a test's exit) stops the event, and the message loop with it.
template <class F>
void MainWindow::guarded(F&& f) noexcept {
  try {
    f();
  } catch (const ProgramEnded& ended) {
    host_.end(ended.code);
  } catch (const std::exception& e) {
    untrapped(e);
  }
}

// The failure in a box (or to the hook), and the program ends; a report that fails ends it too.
void MainWindow::untrapped(const std::exception& failure) noexcept {
  try {
    if (host_.hooks().untrapped) {
      host_.hooks().untrapped(*this, failure);
      return;
    }
    dialogsInUse_.messageBox(failure.what(), kProgramTitle, Buttons::Ok, Icon::Warning);
    platform_.exit.exitNow(kExitFailed);
  } catch (const ProgramEnded& ended) {
    host_.end(ended.code);
  } catch (...) {
    host_.end(kExitFailed);
  }
}

LRESULT CALLBACK MainWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_.reset(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Whoever destroyed it, the window is gone: nothing may reach this object through it.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_.release();
    self->systemDialogs_.setOwner(nullptr);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  LRESULT result = 0;
  bool handled = false;
  self->guarded([&] {
    result = self->handle(message, wParam, lParam);
    handled = true;
  });
  return handled ? result : 0;
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      onCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case ControlBinding::kReadFieldAgain:
      binding_.readAgain(static_cast<int>(wParam));
      return 0;
    case WM_NOTIFY:
      if (tips_.onNotify(*reinterpret_cast<NMHDR*>(lParam))) return 0;
      break;
    case WM_TIMER:
      if (tips_.onTimer(wParam)) return 0;
      break;
    case WM_SYSCOMMAND:
      // The low four bits are the system's own.
      switch (wParam & 0xFFF0) {
        case kCopyCommandLineCommand:
        case kCopyConsoleCommandsCommand:
        case kCreateShortcutCommand:
        case kPasteSetupCommand:
        case kOpenShortcutCommand:
          onSystemCommand(static_cast<UINT>(wParam & 0xFFF0));
          return 0;
        default:
          break;
      }
      break;
    case WM_DESTROY:
      tips_.destroy();
      break;
    case WM_ACTIVATE:
      // Give the focus back where it was when the window was left.
      if (LOWORD(wParam) == WA_INACTIVE) {
        tips_.hideKeyboardTip();
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd(), focus)) lastFocus_ = focus;
      } else if (lastFocus_ && IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_DPICHANGED:
      onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      // The close box ends the program and stores nothing.
      PostQuitMessage(0);
      DestroyWindow(hwnd());
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd(), message, wParam, lParam);
}

void MainWindow::onCommand(int id, int code) {
  if (id == IDOK) {
    // Enter: IsDialogMessage sends IDOK when no default button is known. Only a button that
    // has the focus reacts to it.
    clickFocusedButton();
    return;
  }
  if (id == IDCANCEL) return;  // Escape: no button reacts to it
  const ControlRow* clicked = binding_.onCommand(id, code);
  if (!clicked) return;
  if (clicked->kind == ControlKind::Picture) {
    dialogsInUse_.messageBox("No easter egg here.", "pwnt", Buttons::Ok, Icon::None);
  } else if (const auto& hook = buttonHook(host_.hooks(), clicked->name)) {
    hook(*this);
  }
}

bool MainWindow::isButton(HWND h) const {
  const ControlRow* row = h && IsChild(hwnd(), h) ? binding_.rowOf(h) : nullptr;
  return row && row->kind == ControlKind::Button;
}

void MainWindow::clickFocusedButton() {
  HWND focus = GetFocus();
  if (isButton(focus)) onCommand(GetDlgCtrlID(focus), BN_CLICKED);
}

}  // namespace vesk::win32
