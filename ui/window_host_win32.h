#pragma once
// What owns the launcher's window and runs its message loop: it makes the MainWindow, hands it
// each message, and makes it anew when it asks. The hooks say which operation each event runs.
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/platform.h"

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
