#pragma once
// The window's one tooltip control. Each tip asks for its text as it shows, so a text that
// follows the options (Launch's command line) is never stale. When the keyboard moves the
// focus, the focused control's tip shows under it until the mouse moves, the focus moves on,
// the window is left, or a while has passed.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/handles_win32.h"
#include "ui/tooltips.h"

namespace vesk::win32 {

class ToolTips {
 public:
  // A control's text at this moment; empty for no tip.
  using TextSource = std::function<std::wstring(HWND control)>;

  ToolTips() = default;
  ~ToolTips() { destroy(); }
  ToolTips(const ToolTips&) = delete;
  ToolTips& operator=(const ToolTips&) = delete;

  // Throws LauncherError when the tooltip control cannot be made.
  void create(HWND owner, HINSTANCE instance, TextSource text);
  // Before the owner goes: the owner destroys it too, but the handle must not outlive it.
  void destroy();
  HWND hwnd() const { return tip_.get(); }

  // A tip for the control under the mouse; a drop-down's edit field counts as the drop-down.
  void add(HWND control);
  // The same tip over the control's place in the owner: a disabled control gets no mouse
  // input, so the owner's is watched there instead. `id` is the control's id.
  void addArea(HWND control, UINT_PTR id);
  // Font, line width and the areas' places, after the owner's layout at this DPI. The font
  // stays the owner's, and must outlive its use here.
  void layout(UINT dpi, HFONT font);

  // The owner's WM_NOTIFY: answers the tip's request for its text. True when it was that.
  bool onNotify(NMHDR& header);
  // The owner's WM_TIMER: true when it was the keyboard tip's time running out.
  bool onTimer(WPARAM id);
  // The text of a tip on screen, again: the options may have changed under it.
  void refresh();

  void showForKeyboard(HWND focus);
  void hideKeyboardTip();
  bool keyboardTipShown() const { return keyboardFocus_ != nullptr; }
  HWND keyboardFocus() const { return keyboardFocus_; }
  // Moved since the keyboard tip appeared (a window showing up sends a mouse move in place).
  bool mouseMovedSinceShown(POINT now) const { return now.x != shownAt_.x || now.y != shownAt_.y; }

  // The tip's WM_WINDOWPOSCHANGING: a tip that would not lie inside the work area of its
  // monitor goes where it does, off its control where there is room (ui::tipPlace).
  void keepOnScreen(WINDOWPOS& pos) const;

 private:
  TOOLINFOW tool(UINT flags, UINT_PTR id) const;
  HWND controlFor(HWND h) const;  // a drop-down for its edit field
  int scaled(int pixelsAt96) const { return MulDiv(pixelsAt96, static_cast<int>(dpi_), 96); }
  // A control's text as the tip shows it: lines broken, cut where it is too long, and the
  // control told the width that holds them.
  std::wstring shown(std::wstring text);
  TipLines broken(const std::wstring& text) const;
  RECT toolOnScreen() const;  // the control whose tip is up, empty for none

  HWND owner_ = nullptr;
  UINT dpi_ = 96;
  HFONT font_ = nullptr;  // the owner's
  UniqueWindow tip_;
  TextSource text_;
  std::wstring buffer_;  // what the tip was last told; it reads it after the notification
  std::vector<std::pair<HWND, HWND>> edits_;      // edit field, its drop-down
  std::vector<std::pair<UINT_PTR, HWND>> areas_;  // area tool id, its control
  HWND keyboardFocus_ = nullptr;
  POINT shownAt_{};
};

}  // namespace vesk::win32
