#pragma once
// The window's controls, made from the control table and kept identical to one LaunchOptions
// in both directions: a control's notification changes its entry, a change of an entry shows
// in its control, and what a control sends back while it is being set is not taken for the
// user's change.
#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/launch_options.h"
#include "ui/control_table.h"
#include "ui/window_layout.h"

namespace vesk::win32 {

class ControlBinding {
 public:
  explicit ControlBinding(LaunchOptions& options);
  ControlBinding(const ControlBinding&) = delete;
  ControlBinding& operator=(const ControlBinding&) = delete;

  // Makes every control of the table in `window`, in place for the layout and as the options
  // are; each field is named for screen readers and described by `describe`. Throws
  // LauncherError when a control cannot be made; those made stay the window's children.
  void create(HWND window, HINSTANCE instance, const ui::WindowLayout& layout,
              const std::function<std::wstring(HWND)>& describe);

  HWND control(std::string_view name) const;
  std::span<const HWND> controls() const { return controls_; }
  // The table's row of one of these controls; null for any other window (a drop-down's parts).
  const ui::ControlRow* rowOf(HWND h) const;

  // A control's WM_COMMAND notification. An option's control updates its entry; a click on a
  // button or the picture is handed back for the window to act on (null otherwise).
  const ui::ControlRow* onCommand(int id, int code);
  // To the window from a drop-down whose text may have changed without a word: posted when
  // its list opened or closed (opening completes "ultra" to the entry "Ultra") or its selection
  // ended, as it does when the focus leaves it; sent by its edit box when its text was set or
  // cleared from outside. wParam is the
  // control's id; the window hands it to readAgain, which takes the text into the options and
  // selects the list entry of exactly that text, or none.
  static constexpr UINT kReadFieldAgain = WM_APP + 1;
  void readAgain(int id);
  // A change of an entry, shown in its control.
  void show(std::string_view name, LaunchOptions::Property property);
  // What the controls show of the options beyond what they were made with: the drop-downs'
  // lists and texts, no limit on any text. Once the controls have their font: filled before,
  // a list would be measured again for the font.
  void showOptions();

 private:
  HWND createControl(const ui::ControlRow& row, HWND window, HINSTANCE instance,
                     const ui::ControlPlace& place);

  LaunchOptions& options_;
  std::vector<HWND> controls_;  // parallel to ui::controlTable(), sized from it
  bool updatingFromModel_ = false;
};

}  // namespace vesk::win32
