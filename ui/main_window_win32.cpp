#include "ui/main_window_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/command_line.h"
#include "core/failure.h"
#include "core/option_names.h"
#include "platform/errors.h"
#include "platform/wide_text_win32.h"
#include "resources/resource.h"
#include "ui/accessible_field_win32.h"
#include "ui/caption_fit_win32.h"
#include "ui/common_controls_win32.h"
#include "ui/dpi_win32.h"
#include "ui/modder_aids.h"
#include "ui/modder_aids_win32.h"
#include "ui/tooltips.h"
#include "ui/window_place.h"

namespace vesk::win32 {
namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr wchar_t kClassName[] = L"VeskLauncherForm";
// Fixed single border with a caption and the close box only: no resizing, no min/max box.
// Like a dialog it does not clip its children: the frames leave their inside to the window.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = 0;
// A drop-down list shows this many entries before it scrolls.
constexpr int kVisibleListEntries = 12;

// A drop-down's window height is its list's; the field itself is fitted afterwards.
int comboWindowHeight(int fieldHeight) { return fieldHeight * (kVisibleListEntries + 2); }

std::string windowText(HWND h) {
  int n = GetWindowTextLengthW(h);
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  n = GetWindowTextW(h, text.data(), n + 1);
  return narrow(text.data(), n);
}

// A drop-down shows its text through the list entry of exactly that text, so that the arrow
// keys and the open list start from it; any other text stands alone, with no entry selected.
// (CB_FINDSTRINGEXACT ignores case, and "ultra" must stay "ultra".)
void showComboText(HWND combo, const EntryInfo& entry, const std::string& text) {
  for (std::size_t i = 0; i < entry.list.size(); ++i) {
    if (entry.list[i] == text) {
      SendMessageW(combo, CB_SETCURSEL, i, 0);
      return;
    }
  }
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetWindowTextW(combo, wide(text).c_str());
}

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

// The window class of each kind of control, and the styles it adds to WS_CHILD | WS_VISIBLE.
struct ControlClass {
  const wchar_t* name;
  DWORD style;
  DWORD exStyle;
};

ControlClass controlClass(ControlKind kind) {
  switch (kind) {
    case ControlKind::Picture:
      // Clickable; keeps its size instead of shrinking to the icon.
      return {L"STATIC", SS_ICON | SS_NOTIFY | SS_REALSIZECONTROL, 0};
    case ControlKind::Label:
      return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::Button:
      return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::Frame:
      return {L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT};  // Tab walks into the boxes it holds
    case ControlKind::Check:
      return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case ControlKind::Combo:
      // Editable, unsorted; typing may run past the field's width.
      return {WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0};
    case ControlKind::Text:
      return {WC_EDITW, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
  }
  throw std::logic_error("unknown kind of control");
}

std::size_t indexOf(const ControlSpec& row) {
  return static_cast<std::size_t>(&row - ui::controlTable().data());
}

// The frames hold some check boxes; their notifications must reach the window like those of
// every other control.
LRESULT CALLBACK frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return SendMessageW(GetParent(frame), message, wParam, lParam);
    case WM_NCDESTROY:
      commonControls().removeWindowSubclass(frame, frameProc, 0);
      break;
    default:
      break;
  }
  return commonControls().defSubclassProc(frame, message, wParam, lParam);
}

void registerClass(HINSTANCE instance, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(instance, kClassName, &wc)) return;
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc))
    throw LauncherError("Could not register the main window: " + systemMessage(GetLastError()));
}

UniqueIcon loadProgramIcon(HINSTANCE instance, int size) {
  // A missing icon (a test program has none) leaves the picture empty rather than failing.
  return UniqueIcon(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(VESK_IDI_PROGRAM),
                                                  IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// MainWindow

MainWindow::MainWindow(WindowHost& host)
    : host_(host),
      boxes_(host.dialogs() ? *host.dialogs() : dialogs_),
      platform_{boxes_, host.process(), host.exit()} {
  registerClass(host_.instance(), &MainWindow::windowProc);
  // Create on the primary monitor, where it will be centred, so its DPI is that monitor's.
  POINT origin{0, 0};
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &mi);
  // WM_NCCREATE hands the window to hwnd_, before the first message that needs it.
  if (!CreateWindowExW(kExStyle, kClassName, wide(std::string(ui::kWindowCaption)).c_str(), kStyle,
                       mi.rcMonitor.left, mi.rcMonitor.top, 100, 100, nullptr, nullptr,
                       host_.instance(), this))
    throw LauncherError("Could not create the main window: " + systemMessage(GetLastError()));
  dpi_ = dpiForWindow(hwnd());
  createControls();
  // A window without them still launches; only the modders' shortcuts would be missing.
  addModderMenuItems(hwnd());
  layout(dpi_);

  options_.setChangeObserver([this](std::string_view name, LaunchOptions::Property property) {
    onOptionChanged(name, property);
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

HWND MainWindow::control(std::string_view name) const {
  return controls_[indexOf(ui::control(name))];
}

void MainWindow::recreate() { host_.requestRecreate(); }

void MainWindow::createControls() {
  const auto table = ui::controlTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ControlSpec& row = table[i];
    HWND h = controls_[i] = createControl(row);
    // The fields have no caption of their own to be named by.
    if (row.kind == ControlKind::Combo || row.kind == ControlKind::Text)
      nameForScreenReaders(h, wide(std::string(entryInfo(row.name).title)), tooltipText(h));
  }
  placedDpi_ = dpi_;
  showOptions();
}

HWND MainWindow::createControl(const ControlSpec& row) {
  const ControlClass cls = controlClass(row.kind);
  DWORD style = WS_CHILD | WS_VISIBLE | cls.style;
  std::wstring text;
  if (row.kind == ControlKind::Text) {
    text = wide(options_.text(row.name));
  } else if (row.kind != ControlKind::Picture && row.kind != ControlKind::Combo) {
    text = wide(std::string(row.text));  // a drop-down's text is set with its list
  }
  // Made as the options are (the defaults of a new window): disabling a control afterwards
  // costs messages to it and its parts.
  const bool option = row.kind == ControlKind::Check || row.kind == ControlKind::Combo ||
                      row.kind == ControlKind::Text;
  if (option && !options_.enabled(row.name)) style |= WS_DISABLED;
  HWND parent = row.parent.empty() ? hwnd() : control(row.parent);
  // Made in place: moving 47 controls afterwards costs more than making them.
  const ui::Rect r = ui::layoutRect(row, static_cast<int>(dpi_));
  const int height = row.kind == ControlKind::Combo ? comboWindowHeight(r.height) : r.height;
  HWND h = CreateWindowExW(cls.exStyle, cls.name, text.c_str(), style, r.left, r.top, r.width,
                           height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
                           host_.instance(), nullptr);
  if (!h)
    throw LauncherError("Could not create the control " + std::string(row.name) + ": " +
                        systemMessage(GetLastError()));
  if (row.kind == ControlKind::Frame) commonControls().setWindowSubclass(h, frameProc, 0, 0);
  return h;
}

void MainWindow::showOptions() {
  updatingFromModel_ = true;
  for (const EntryInfo& entry : allEntries()) {
    HWND h = control(entry.name);
    if (entry.kind == EntryKind::Check) {
      SendMessageW(h, BM_SETCHECK, options_.checked(entry.name) ? BST_CHECKED : BST_UNCHECKED, 0);
    } else {
      if (entry.kind == EntryKind::Combo) {
        for (std::string_view item : entry.list)
          SendMessageW(h, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(wide(std::string(item)).c_str()));
        SendMessageW(h, CB_LIMITTEXT, 0, 0);  // no limit
        SendMessageW(h, CB_SETMINVISIBLE, kVisibleListEntries, 0);
        showComboText(h, entry, options_.text(entry.name));
      } else {
        SendMessageW(h, EM_SETLIMITTEXT, 0, 0);  // no limit
      }
    }
  }
  updatingFromModel_ = false;
}

void MainWindow::ensureTooltips() {
  if (tipsTried_ || !hwnd()) return;
  // Tried once: a system that cannot make them now will not on the next mouse move either.
  tipsTried_ = true;
  // A convenience like the modder menu items: the window works the same without them.
  try {
    addTooltips();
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

void MainWindow::addTooltips() {
  tips_.create(hwnd(), host_.instance(), [this](HWND control) { return tooltipText(control); });
  const auto table = ui::controlTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    switch (table[i].kind) {
      case ControlKind::Check:
      case ControlKind::Button:
        tips_.add(controls_[i]);
        break;
      case ControlKind::Combo:
      case ControlKind::Text:
        tips_.add(controls_[i]);
        // Fields start disabled, which is when saying what they are for helps most.
        tips_.addArea(controls_[i], static_cast<UINT_PTR>(table[i].id));
        break;
      case ControlKind::Picture:
      case ControlKind::Label:
      case ControlKind::Frame:
        break;
    }
  }
}

std::wstring MainWindow::tooltipText(HWND control) {
  const ControlSpec* row = ui::controlById(GetDlgCtrlID(control));
  if (!row || controls_[indexOf(*row)] != control) return {};
  switch (row->kind) {
    case ControlKind::Check:
      return wide(boxTooltip(row->name));
    case ControlKind::Button:
      return wide(buttonTooltip(row->name, options_));  // Launch's line as it is now
    case ControlKind::Combo:
    case ControlKind::Text:
      return wide(fieldTooltip(row->name));
    case ControlKind::Picture:
    case ControlKind::Label:
    case ControlKind::Frame:
      break;
  }
  return {};
}

void MainWindow::afterInput(const MSG& message, HWND focusBefore) {
  HWND focus = GetFocus();
  const bool key = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  if (key && focus != focusBefore && focus && IsChild(hwnd(), focus)) {
    tips_.showForKeyboard(focus);
    return;
  }
  if (!tips_.keyboardTipShown()) return;
  const bool mouse = message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST;
  const bool moved = message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE;
  if ((moved && tips_.mouseMovedSinceShown(message.pt)) || (mouse && !moved) ||
      (key && message.wParam == VK_ESCAPE) || focus != tips_.keyboardFocus())
    tips_.hideKeyboardTip();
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
    } else {
      createDesktopShortcut(options_);
    }
  } catch (const std::exception& e) {
    boxes_.messageBox(e.what(), std::string(failureTitle), Buttons::Ok, Icon::Warning);
  }
}

void MainWindow::layout(UINT dpi) {
  dpi_ = dpi;
  LOGFONTW lf = captionFont(hwnd(), controls_, dpi);
  UniqueFont made(CreateFontIndirectW(&lf));
  const HFONT font = made ? made.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // The controls were made in place for the DPI they were placed for; only a new one moves them.
  const bool move = dpi != placedDpi_;
  const auto table = ui::controlTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ControlSpec& row = table[i];
    HWND h = controls_[i];
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const ui::Rect r = ui::layoutRect(row, static_cast<int>(dpi));
    const int height = row.kind == ControlKind::Combo ? comboWindowHeight(r.height) : r.height;
    if (move)
      SetWindowPos(h, nullptr, r.left, r.top, r.width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (row.kind == ControlKind::Combo) fitComboHeight(h, r.height);
  }
  if (tips_.hwnd()) {
    UniqueFont old(tipFont_.release());  // the tip draws with it until it has the new one
    tips_.layout(dpi, tooltipFont());
  } else {
    tipFont_.reset();  // made for this DPI when the tips are
  }
  placedDpi_ = dpi;
  // Only now may the old font go: no control uses it any more.
  font_ = std::move(made);

  const int picture = ui::scaleTwips(ui::control(ctl::Picture).twips.width, static_cast<int>(dpi));
  UniqueIcon icon = loadProgramIcon(host_.instance(), picture);
  SendMessageW(control(ctl::Picture), STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
  pictureIcon_ = std::move(icon);
  UniqueIcon big = loadProgramIcon(host_.instance(), systemMetricForDpi(SM_CXICON, dpi));
  UniqueIcon small = loadProgramIcon(host_.instance(), systemMetricForDpi(SM_CXSMICON, dpi));
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
  bigIcon_ = std::move(big);
  smallIcon_ = std::move(small);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void MainWindow::fitComboHeight(HWND combo, int height) {
  // The field's height follows from its font and can only be set through the item height of
  // the field, which systems count with or without its padding: measure, correct, repeat.
  // A system with a least height of its own (Wine: 19 px items for its 8 pt Tahoma) moves
  // the field no closer; trying again would only cost the work of resizing it.
  int missedBy = -1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    RECT r{};
    GetWindowRect(combo, &r);
    const int difference = height - (r.bottom - r.top);
    if (difference == 0 || (missedBy >= 0 && std::abs(difference) >= missedBy)) return;
    missedBy = std::abs(difference);
    const LRESULT item = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    if (item == CB_ERR || item + difference <= 0) return;
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), item + difference);
  }
}

template <class Place>
void MainWindow::placeFrame(int width, int height, Place place) {
  place(width, height);
  // Where the frame is not drawn at the computed metrics, correct by what the client got.
  const int clientWidth = ui::scaleTwips(ui::kClientWidthTwips, static_cast<int>(dpi_));
  const int clientHeight = ui::scaleTwips(ui::kClientHeightTwips, static_cast<int>(dpi_));
  RECT client{};
  GetClientRect(hwnd(), &client);
  if (client.right != clientWidth || client.bottom != clientHeight)
    place(width + clientWidth - client.right, height + clientHeight - client.bottom);
}

void MainWindow::placeCentred() {
  const int width = ui::scaleTwips(ui::kClientWidthTwips, static_cast<int>(dpi_));
  const int height = ui::scaleTwips(ui::kClientHeightTwips, static_cast<int>(dpi_));
  RECT frame = windowRectForClient(width, height, kStyle, kExStyle, dpi_);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &mi);
  auto rect = [](const RECT& r) {
    return ui::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  auto place = [&](int w, int h) {
    const ui::Point at = ui::centredPlace(rect(mi.rcMonitor), rect(mi.rcWork), w, h);
    SetWindowPos(hwnd(), nullptr, at.x, at.y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  placeFrame(frame.right - frame.left, frame.bottom - frame.top, place);
}

void MainWindow::onDpiChanged(UINT dpi, const RECT& suggested) {
  layout(dpi);
  // The suggestion assumes a frame scaled with the DPI; the client size is kept exact anyway.
  auto place = [&](int w, int h) {
    SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, w, h,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  placeFrame(suggested.right - suggested.left, suggested.bottom - suggested.top, place);
}

void MainWindow::load() {
  guarded([&] {
    if (host_.hooks().load) host_.hooks().load(*this);
  });
}

void MainWindow::show() {
  placeCentred();
  // Activation gives the focus back to the last control that had it: Launch, the first time.
  lastFocus_ = control(ctl::Launch);
  ShowWindow(hwnd(), SW_SHOW);
  UpdateWindow(hwnd());
  SetForegroundWindow(hwnd());
  SetFocus(control(ctl::Launch));
  // Only now is there a window for a box to be modal to (see MessageBoxDialogs).
  dialogs_.setOwner(hwnd());
}

template <class F>
void MainWindow::guarded(F&& f) noexcept {
  // No failure may cross the window procedure: this is the untrapped path of every event. A
  // program end that unwinds (a test's exit) stops the event, and the message loop with it.
  try {
    try {
      try {
        f();
      } catch (const std::exception& e) {
        if (host_.hooks().untrapped) {
          host_.hooks().untrapped(*this, e);
        } else {
          boxes_.messageBox(e.what(), kProgramTitle, Buttons::Ok, Icon::Warning);
          platform_.exit.exitNow(1);
        }
      }
    } catch (const std::exception&) {
      platform_.exit.exitNow(1);
    }
  } catch (const ProgramEnded& ended) {
    host_.end(ended.code);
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
    self->dialogs_.setOwner(nullptr);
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
  const ControlSpec* row = ui::controlById(id);
  if (!row || updatingFromModel_) return;
  HWND h = controls_[indexOf(*row)];
  switch (row->kind) {
    case ControlKind::Button:
      if (code == BN_CLICKED) {
        const auto& hook = buttonHook(host_.hooks(), row->name);
        if (hook) hook(*this);
      }
      break;
    case ControlKind::Picture:
      if (code == STN_CLICKED)
        boxes_.messageBox("No easter egg here.", "pwnt", Buttons::Ok, Icon::None);
      break;
    case ControlKind::Check:
      if (code == BN_CLICKED)
        options_.setChecked(row->name, SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED);
      break;
    case ControlKind::Combo:
      if (code == CBN_EDITCHANGE) {
        options_.setText(row->name, windowText(h));
      } else if (code == CBN_SELCHANGE) {
        // The field still shows the old text while this notification runs.
        const LRESULT sel = SendMessageW(h, CB_GETCURSEL, 0, 0);
        if (sel != CB_ERR) {
          const LRESULT n = SendMessageW(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0);
          std::wstring text(static_cast<std::size_t>(n > 0 ? n : 0) + 1, L'\0');
          SendMessageW(h, CB_GETLBTEXT, static_cast<WPARAM>(sel),
                       reinterpret_cast<LPARAM>(text.data()));
          options_.setText(row->name, narrow(text.c_str(), static_cast<int>(n)));
        }
      }
      break;
    case ControlKind::Text:
      if (code == EN_CHANGE) options_.setText(row->name, windowText(h));
      break;
    case ControlKind::Label:
    case ControlKind::Frame:
      break;
  }
}

const ControlSpec* MainWindow::buttonOf(HWND h) const {
  if (!h || !IsChild(hwnd(), h)) return nullptr;
  const ControlSpec* row = ui::controlById(GetDlgCtrlID(h));
  return row && row->kind == ControlKind::Button && controls_[indexOf(*row)] == h ? row : nullptr;
}

void MainWindow::clickFocusedButton() {
  if (const ControlSpec* row = buttonOf(GetFocus())) onCommand(row->id, BN_CLICKED);
}

void MainWindow::onOptionChanged(std::string_view name, LaunchOptions::Property property) {
  HWND h = control(name);
  // What the control sends back while it is set from the options is not a user's change.
  const bool outer = !updatingFromModel_;
  updatingFromModel_ = true;
  switch (property) {
    case LaunchOptions::Property::Checked: {
      const WPARAM state = options_.checked(name) ? BST_CHECKED : BST_UNCHECKED;
      if (static_cast<WPARAM>(SendMessageW(h, BM_GETCHECK, 0, 0)) != state)
        SendMessageW(h, BM_SETCHECK, state, 0);
      break;
    }
    case LaunchOptions::Property::Text:
      // The control a user is typing in already shows the text; setting it again would move
      // the caret back to the start.
      if (windowText(h) != options_.text(name)) {
        const EntryInfo& entry = entryInfo(name);
        if (entry.kind == EntryKind::Combo) {
          showComboText(h, entry, options_.text(name));
        } else {
          SetWindowTextW(h, wide(options_.text(name)).c_str());
          // A text cut while it was typed or pasted: the caret stays where the kept part ends.
          if (GetFocus() == h) {
            const int end = GetWindowTextLengthW(h);
            SendMessageW(h, EM_SETSEL, end, end);
          }
        }
      }
      break;
    case LaunchOptions::Property::Enabled:
      if ((IsWindowEnabled(h) != FALSE) != options_.enabled(name))
        EnableWindow(h, options_.enabled(name));
      break;
  }
  if (outer) updatingFromModel_ = false;
  tips_.refresh();  // Launch's tip, if it is up, shows the new command line
}

// ---------------------------------------------------------------------------------------------
// WindowHost

WindowHost::WindowHost(HINSTANCE instance, ProcessStarter& process, ProgramExit& exit,
                       WindowHooks hooks, Dialogs* dialogs)
    : instance_(instance),
      process_(process),
      exit_(exit),
      hooks_(std::move(hooks)),
      dialogs_(dialogs) {}

WindowHost::~WindowHost() = default;

void WindowHost::open() {
  window_ = std::make_unique<MainWindow>(*this);
  window_->load();  // may end the program, or (in a test) close the window
  if (window_ && window_->hwnd() && !ended_) window_->show();
  GetCursorPos(&cursorAtOpen_);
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
  HWND dialog = window_ ? window_->hwnd() : nullptr;
  // Tips are made only once the user moves the mouse, clicks or types: making some fifty tools
  // costs more than the rest of the window, and the system also reports a "move" when a window
  // merely appears under a resting pointer. Made before this message is handled, they see it.
  const UINT m = message.message;
  const bool moved = (m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE) &&
                     (message.pt.x != cursorAtOpen_.x || message.pt.y != cursorAtOpen_.y);
  const bool pressed = (m >= WM_LBUTTONDOWN && m <= WM_MOUSELAST) ||
                       (m >= WM_NCLBUTTONDOWN && m <= WM_NCMBUTTONDBLCLK) || m == WM_KEYDOWN ||
                       m == WM_SYSKEYDOWN;
  if (dialog && (moved || pressed)) window_->guarded([&] { window_->ensureTooltips(); });
  HWND focusBefore = GetFocus();
  // A held key repeats its key-down, with bit 30 set (the key was down already). A button acts
  // on Enter once per press, so that a held Enter can neither answer the question its first
  // press opened nor press Launch in the window that a reset puts in this one's place.
  if (dialog && m == WM_KEYDOWN && message.wParam == VK_RETURN && (message.lParam & (1 << 30)) &&
      window_->buttonOf(focusBefore))
    return;
  if (!dialog || !IsDialogMessageW(dialog, &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (window_ && window_->hwnd() && !recreatePending_) window_->afterInput(message, focusBefore);
  if (recreatePending_ && !ended_) {
    // Nothing of the old window is on the stack any more: the message that asked for this
    // has been handled completely.
    recreatePending_ = false;
    window_.reset();
    open();
  }
}

}  // namespace vesk::win32
