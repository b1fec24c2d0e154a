#pragma once
// The launcher's one window, Form1: every control of the control table, kept identical to
// the window's own LaunchOptions in both directions. The operations behind the buttons, the
// startup and the interlock rules plug in through WindowHooks; the WindowHost runs the
// message loop and recreates the window on request.
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/launch_options.h"
#include "platform/handles_win32.h"
#include "platform/platform.h"
#include "platform/system_win32.h"
#include "ui/control_binding_win32.h"
#include "ui/control_table.h"
#include "ui/input_filter_win32.h"
#include "ui/tooltips_win32.h"
#include "ui/window_layout_win32.h"

namespace vesk::win32 {

class MainWindow;

// Every hook may be left empty: the event then does nothing.
struct WindowHooks {
  // After the controls exist and show the default options, before the window is first shown;
  // again for every recreated window. It may end the program.
  std::function<void(MainWindow&)> load;
  // After every real change of a box's `checked`, whoever made it.
  std::function<void(MainWindow&, std::string_view box)> boxChanged;
  // The clicks on the five buttons.
  std::function<void(MainWindow&)> launch;         // Command1
  std::function<void(MainWindow&)> backupConfig;   // Command2
  std::function<void(MainWindow&)> resetConfig;    // Command3
  std::function<void(MainWindow&)> resetOptions;   // Command4
  std::function<void(MainWindow&)> restoreBackup;  // Command5
  // A failure that escaped a handler or hook. Empty: report it in a box and end the program.
  std::function<void(MainWindow&, const std::exception&)> untrapped;
};

class WindowHost;

class MainWindow {
 public:
  explicit MainWindow(WindowHost& host);  // created hidden, with all its controls
  ~MainWindow();                          // destroys the window, its controls, font and icons
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND hwnd() const { return hwnd_.get(); }
  LaunchOptions& options() { return options_; }
  Dialogs& dialogs() { return boxes_; }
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
  MessageBoxDialogs dialogs_;
  Dialogs& boxes_;  // dialogs_, or the host's stand-in for them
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

class WindowHost {
 public:
  // The windows' operations reach the system through `process`, `exit` and `files`.
  // `dialogs`, when given, shows every box of the windows instead of the system's message
  // boxes (a test's recording double).
  WindowHost(HINSTANCE instance, ProcessStarter& process, ProgramExit& exit, Files& files,
             WindowHooks hooks = {}, Dialogs* dialogs = nullptr);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  WindowHooks& hooks() { return hooks_; }
  HINSTANCE instance() const { return instance_; }
  ProcessStarter& process() { return process_; }
  ProgramExit& exit() { return exit_; }
  Files& files() { return files_; }
  Dialogs* dialogs() { return dialogs_; }
  // The code the program ended with, when an exit that unwinds (a test's) ended it; from then
  // on no message reaches the window.
  std::optional<int> endedWith() const { return ended_; }

  // Creates the window, runs the load hook, then shows it centred with the focus on Launch.
  void open();
  // The message loop, until the window is closed; returns the program's exit code.
  int run();
  // One message to the window (or, when there is none, to its own), then any recreation it
  // requested.
  void dispatch(MSG& message);
  MainWindow* window() { return window_.get(); }
  // Ends the message loop with `code`: an exit that unwinds (a test's) ended the program.
  void end(int code) noexcept;

 private:
  HINSTANCE instance_;
  ProcessStarter& process_;
  ProgramExit& exit_;
  Files& files_;
  WindowHooks hooks_;
  Dialogs* dialogs_;
  std::optional<int> ended_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace vesk::win32
