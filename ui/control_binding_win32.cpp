#include "ui/control_binding_win32.h"

#include <commctrl.h>

#include <memory>
#include <stdexcept>

#include "core/failure.h"
#include "platform/errors.h"
#include "platform/system_error_win32.h"
#include "platform/timing_marks.h"
#include "platform/wide_text_win32.h"
#include "ui/accessible_field_win32.h"
#include "ui/replaced_proc_win32.h"

namespace vesk::win32 {
namespace {

using ui::ControlKind;
using ui::ControlRow;

std::string windowText(HWND h) {
  int n = GetWindowTextLengthW(h);
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  n = GetWindowTextW(h, text.data(), n + 1);
  return narrow(text.data(), n);
}

// The list entry of exactly this text, or CB_ERR. (CB_FINDSTRINGEXACT ignores case, and
// "ultra" is no entry.)
LRESULT entryOf(const OptionRow& entry, const std::string& text) {
  for (std::size_t i = 0; i < entry.list.size(); ++i)
    if (entry.list[i] == text) return static_cast<LRESULT>(i);
  return CB_ERR;
}

// A drop-down shows its text through the list entry of exactly that text, so that the arrow
// keys and the open list start from it; any other text stands alone, with no entry selected.
void showComboText(HWND combo, const OptionRow& entry, const std::string& text) {
  const LRESULT i = entryOf(entry, text);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  if (i == CB_ERR) SetWindowTextW(combo, wide(text).c_str());
}

void showChecked(HWND box, bool checked) {
  const WPARAM state = checked ? BST_CHECKED : BST_UNCHECKED;
  if (static_cast<WPARAM>(SendMessageW(box, BM_GETCHECK, 0, 0)) != state)
    SendMessageW(box, BM_SETCHECK, state, 0);
}

// The control a user is typing in already shows the text; setting it again would move the caret
// back to the start.
void showText(HWND field, const OptionRow& entry, const std::string& text) {
  if (windowText(field) == text) return;
  if (entry.kind == OptionKind::Combo) {
    showComboText(field, entry, text);
    return;
  }
  SetWindowTextW(field, wide(text).c_str());
  // A text cut while it was typed or pasted: the caret stays where the kept part ends.
  if (GetFocus() != field) return;
  const int end = GetWindowTextLengthW(field);
  SendMessageW(field, EM_SETSEL, end, end);
}

void showEnabled(HWND control, bool enabled) {
  if ((IsWindowEnabled(control) != FALSE) != enabled) EnableWindow(control, enabled);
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

std::size_t indexOf(const ControlRow& row) {
  return static_cast<std::size_t>(&row - ui::controlTable().data());
}

bool isOption(ControlKind kind) {
  return kind == ControlKind::Check || kind == ControlKind::Combo || kind == ControlKind::Text;
}

// The frames hold some check boxes; their notifications must reach the window like those of
// every other control.
LRESULT CALLBACK frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return SendMessageW(GetParent(frame), message, wParam, lParam);
    default:
      return callOwnProc(frame, &frameProc, message, wParam, lParam);
  }
}

void forwardFrameNotifications(HWND frame, std::string_view name) {
  replaceWindowProc(frame, &frameProc, std::make_unique<ReplacedProc>(),
                    "set up the frame " + std::string(name));
}

// A drop-down's text set from outside (dictation, a screen reader, a macro tool: WM_SETTEXT to
// the drop-down, which hands it to its edit box, or to the edit box itself) and a WM_CLEAR
// handed on by the drop-down change the edit box's text without a word to the window. The
// edit box tells it, at once: what that program does next (press Launch) finds the option set.
struct ComboEdit : ReplacedProc {
  ComboEdit(HWND window, int id) : window(window), id(id) {}
  HWND window;
  int id;
};

LRESULT CALLBACK comboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = callOwnProc(edit, &comboEditProc, message, wParam, lParam);
  if (message == WM_SETTEXT || message == WM_CLEAR) {
    if (const auto* hook = static_cast<const ComboEdit*>(replacedProc(edit, &comboEditProc)))
      SendMessageW(hook->window, ControlBinding::kReadFieldAgain, static_cast<WPARAM>(hook->id), 0);
  }
  return result;
}

void watchComboEdit(HWND combo, HWND window, const ControlRow& row) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(combo, &info) || !info.hwndItem || info.hwndItem == combo) return;
  replaceWindowProc(info.hwndItem, &comboEditProc, std::make_unique<ComboEdit>(window, row.id),
                    "watch the drop-down " + std::string(row.name));
}

}  // namespace

ControlBinding::ControlBinding(LaunchOptions& options)
    : options_(options), controls_(ui::controlTable().size()) {}

void ControlBinding::create(HWND window, HINSTANCE instance, const ui::WindowLayout& layout,
                            const std::function<std::wstring(HWND)>& describe) {
  const auto table = ui::controlTable();
  for (std::size_t i = 0; i < table.size(); ++i)
    controls_[i] = createControl(table[i], window, instance, layout.places[i]);
  timingMark("controls made");
  // The fields have no caption of their own to be named by. A field that cannot be named
  // works all the same, as a window without tooltips does: a screen reader then says its kind.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].kind != ControlKind::Combo && table[i].kind != ControlKind::Text) continue;
    try {
      nameForScreenReaders(controls_[i], wide(std::string(optionRow(table[i].name).title)),
                           describe(controls_[i]));
    } catch (const LauncherError&) {
    }
  }
  timingMark("fields named for screen readers");
}

HWND ControlBinding::createControl(const ControlRow& row, HWND window, HINSTANCE instance,
                                   const ui::ControlPlace& place) {
  const ControlClass cls = controlClass(row.kind);
  DWORD style = WS_CHILD | WS_VISIBLE | cls.style;
  std::wstring text;
  if (row.kind == ControlKind::Text) {
    text = wide(options_.text(row.name));
  } else if (row.kind != ControlKind::Picture && row.kind != ControlKind::Combo) {
    text = wide(std::string(row.initialText));  // a drop-down's text is set with its list
  }
  // Made as the options are (the defaults of a new window): disabling a control afterwards
  // costs messages to it and its parts.
  if (isOption(row.kind) && !options_.enabled(row.name)) style |= WS_DISABLED;
  HWND parent = row.parent.empty() ? window : control(row.parent);
  // Made in place: moving 47 controls afterwards costs more than making them.
  const ui::Rect& r = place.rect;
  HWND h = CreateWindowExW(
      cls.exStyle, cls.name, text.c_str(), style, r.left, r.top, r.width, place.windowHeight,
      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance, nullptr);
  if (!h) {
    const DWORD code = GetLastError();
    throw systemFailure("create the control " + std::string(row.name), code);
  }
  if (row.kind == ControlKind::Frame) forwardFrameNotifications(h, row.name);
  if (row.kind == ControlKind::Combo) {
    // One that cannot be watched works all the same; it reads a text set from outside once
    // its list opens or closes, or the focus leaves it.
    try {
      watchComboEdit(h, window, row);
    } catch (const LauncherError&) {
    }
  }
  return h;
}

void ControlBinding::showOptions() {
  updatingFromModel_ = true;
  for (const OptionRow& entry : optionRows()) {
    HWND h = control(entry.name);
    if (entry.kind == OptionKind::Check) {
      SendMessageW(h, BM_SETCHECK, options_.checked(entry.name) ? BST_CHECKED : BST_UNCHECKED, 0);
    } else {
      if (entry.kind == OptionKind::Combo) {
        for (std::string_view item : entry.list)
          SendMessageW(h, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(wide(std::string(item)).c_str()));
        SendMessageW(h, CB_LIMITTEXT, 0, 0);  // no limit
        SendMessageW(h, CB_SETMINVISIBLE, ui::kVisibleListEntries, 0);
        showComboText(h, entry, options_.text(entry.name));
      } else {
        SendMessageW(h, EM_SETLIMITTEXT, 0, 0);  // no limit
      }
    }
  }
  updatingFromModel_ = false;
}

HWND ControlBinding::control(std::string_view name) const {
  return controls_[indexOf(ui::control(name))];
}

const ControlRow* ControlBinding::rowOf(HWND h) const {
  if (!h) return nullptr;
  const ControlRow* row = ui::controlById(GetDlgCtrlID(h));
  return row && controls_[indexOf(*row)] == h ? row : nullptr;
}

const ControlRow* ControlBinding::onCommand(int id, int code) {
  const ControlRow* row = ui::controlById(id);
  if (!row || updatingFromModel_) return nullptr;
  HWND h = controls_[indexOf(*row)];
  switch (row->kind) {
    // A click, a button's or the picture's: both say it with the same code.
    case ControlKind::Button:
    case ControlKind::Picture:
      static_assert(BN_CLICKED == STN_CLICKED);
      return code == BN_CLICKED ? row : nullptr;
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
      } else if (code == CBN_DROPDOWN || code == CBN_CLOSEUP || code == CBN_SELENDOK ||
                 code == CBN_SELENDCANCEL) {
        // The drop-down may change its text after these without telling: read it once it is
        // done, not now. Losing the focus ends the selection too (CBN_SELENDCANCEL before
        // CBN_KILLFOCUS), list open or not.
        PostMessageW(GetParent(h), kReadFieldAgain, static_cast<WPARAM>(id), 0);
      }
      break;
    case ControlKind::Text:
      if (code == EN_CHANGE) options_.setText(row->name, windowText(h));
      break;
    case ControlKind::Label:
    case ControlKind::Frame:
      break;
  }
  return nullptr;
}

void ControlBinding::readAgain(int id) {
  const ControlRow* row = ui::controlById(id);
  if (!row || row->kind != ControlKind::Combo || updatingFromModel_) return;
  HWND h = controls_[indexOf(*row)];
  if (!h) return;  // still being made
  const std::string text = windowText(h);
  if (text != options_.text(row->name)) options_.setText(row->name, text);
  // A text set from outside leaves the entry selected behind it as it was.
  const OptionRow& entry = optionRow(row->name);
  const std::string& shown = options_.text(row->name);
  if (SendMessageW(h, CB_GETCURSEL, 0, 0) != entryOf(entry, shown)) {
    updatingFromModel_ = true;
    showComboText(h, entry, shown);
    updatingFromModel_ = false;
  }
}

void ControlBinding::show(std::string_view name, LaunchOptions::Property property) {
  HWND h = control(name);
  // What the control sends back while it is set from the options is not a user's change.
  const bool outer = !updatingFromModel_;
  updatingFromModel_ = true;
  switch (property) {
    case LaunchOptions::Property::Checked:
      showChecked(h, options_.checked(name));
      break;
    case LaunchOptions::Property::Text:
      showText(h, optionRow(name), options_.text(name));
      break;
    case LaunchOptions::Property::Enabled:
      showEnabled(h, options_.enabled(name));
      break;
  }
  if (outer) updatingFromModel_ = false;
}

}  // namespace vesk::win32
