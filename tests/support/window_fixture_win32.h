#pragma once
// The main window in the test's own process, with a recording process starter and program end,
// driven by handing its messages to the host as the program's loop would.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "tests/support/fakes.h"
#include "ui/main_window_win32.h"

namespace vesk::testing {

class InProcessWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    hooks.untrapped = [this](win32::MainWindow&, const std::exception& e) {
      failures.emplace_back(e.what());
    };
  }
  void TearDown() override {
    host.reset();
    pump();  // nothing of the window may be left in this thread's queue
  }

  void open() {
    host = std::make_unique<win32::WindowHost>(GetModuleHandleW(nullptr), process, exit, *files,
                                               hooks, boxes);
    host->open();
    pump();
  }
  win32::MainWindow& window() { return *host->window(); }
  HWND control(std::string_view name) { return window().control(name); }

  // Hands every waiting message to the host, as its loop would.
  void pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        quit = true;
        continue;
      }
      if (host) {
        host->dispatch(m);
      } else {
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
    }
  }

  void pressKey(UINT vk) {
    HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    PostMessageW(focus, WM_KEYDOWN, vk, 1);
    PostMessageW(focus, WM_KEYUP, vk, 1 | (LPARAM{3} << 30));
    pump();
  }

  RecordingProcess process;
  RecordingExit exit;
  SystemFiles systemFiles;
  Files* files = &systemFiles;  // the system's files unless a test gives others
  win32::WindowHooks hooks;
  Dialogs* boxes = nullptr;  // the system's message boxes unless a test gives a double
  std::unique_ptr<win32::WindowHost> host;
  std::vector<std::string> failures;
  bool quit = false;
};

}  // namespace vesk::testing
