#pragma once
// The launcher's one window, Form1: every control of the control table, kept identical to
// the window's own LaunchOptions in both directions. The operations behind the buttons, the
// startup and the interlock rules plug in through WindowHooks; the WindowHost
// (ui/window_host_win32.h) runs the message loop and recreates the window on request.
#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

#include "core/launch_options.h"
#include "platform/handles_win32.h"
#include "platform/platform.h"
#include "platform/system_win32.h"
#include "ui/control_binding_win32.h"
#include "ui/control_table.h"
#include "ui/input_filter_win32.h"
#include "ui/tooltips_win32.h"
#include "ui/window_host_win32.h"
#include "ui/window_layout_win32.h"

namespace vesk::win32 {

class MainWindow {
 public:
  explicit MainWindow(WindowHost& host);  // created hidden, with all its controls
  ~MainWindow();                          // destroys the window, its controls, font and icons
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND hwnd() const { return hwnd_.get(); }
  LaunchOptions& options() { return options_; }
  Dialogs& dialogs() { return dialogsInUse_; }
  Platform& platform() { return platform_; }
  HWND control(std::string_view name) const;
  UINT dpi() const { return dpi_; }
  // The tooltips are made when first needed (see ensureTooltips); asking for them makes them.
  HWND tooltip() {
    ensureTooltips();
    return tips_.hwnd();
  }
  // Makes the tooltips unless they were tried: no tip is wanted before the mouse or a key is
  // used. A window whose tips cannot be made goes without them.
  void ensureTooltips();

  // Destroys this window and creates it anew with default options once the current message
  // has been handled completely. The message loop carries on with the new window.
  void recreate() { recreateRequested_ = true; }
  bool recreateRequested() const { return recreateRequested_; }

  // Runs the load hook (see WindowHooks::load).
  void load();
  // Shows the window centred, with the focus on Launch; from then on boxes are modal to it.
  void show();
  // One message of the loop, while the window exists: the input rules around it (see
  // InputFilter), the dialog keys, or its window's procedure.
  void dispatch(MSG& message);

 private:
  static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void relayout(UINT dpi);  // font, icons and every rectangle for a new DPI
  void onDpiChanged(UINT dpi, const RECT& suggested);
  void onCommand(int id, int code);
  void clickFocusedButton();
  bool isButton(HWND h) const;  // one of the table's buttons
  HFONT tooltipFont();          // the message font for dpi_, made when first asked for
  std::wstring tooltipText(HWND control);
  void onSystemCommand(UINT command);
  template <class F>
  void guarded(F&& f) noexcept;
  void untrapped(const std::exception& failure) noexcept;

  WindowHost& host_;
  LaunchOptions options_;
  MessageBoxDialogs systemDialogs_;  // the system's message boxes, modal to the window
  Dialogs& dialogsInUse_;            // systemDialogs_, or the host's stand-in for them
  Platform platform_;
  UniqueFont font_;
  UniqueFont tipFont_;  // the tooltips keep the message font at its own size
  WindowIcons icons_;
  ControlBinding binding_{options_};  // the window's children, bound to options_
  ToolTips tips_;                     // owned by the window: gone with it
  bool tipsTried_ = false;
  InputFilter input_;
  bool recreateRequested_ = false;
  UINT dpi_ = 96;
  HWND lastFocus_ = nullptr;
  // Declared last, so destroyed first: whether the constructor completes or throws, the window
  // goes while everything its last messages reach is still there, and the font and icons it
  // uses outlive it.
  UniqueWindow hwnd_;
};

}  // namespace vesk::win32
