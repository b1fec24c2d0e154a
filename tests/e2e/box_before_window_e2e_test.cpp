// A message shown before the launcher's window is on screen stands alone: no hidden window owns
// it (which would keep it off the taskbar and inactive), and it comes to the front even when
// the player clicked into another program meanwhile. Once the window is shown, every box is
// modal to it.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "tests/e2e/e2e_support.h"

namespace vesk::e2e {
namespace {

// The player's click elsewhere: a window of another program, made the foreground window, with
// a thread of its own that answers what the system sends it, as a program would.
class WindowElsewhere {
 public:
  WindowElsewhere() {
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, ready] {
      threadId_ = GetCurrentThreadId();
      hwnd_ = CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              50, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
      SetForegroundWindow(hwnd_);
      SetEvent(ready);
      MSG m;
      while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
      DestroyWindow(hwnd_);
    });
    WaitForSingleObject(ready, 5000);
    CloseHandle(ready);
  }
  ~WindowElsewhere() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  WindowElsewhere(const WindowElsewhere&) = delete;
  WindowElsewhere& operator=(const WindowElsewhere&) = delete;
  HWND hwnd() const { return hwnd_; }

 private:
  std::thread thread_;
  DWORD threadId_ = 0;
  HWND hwnd_ = nullptr;
};

// The foreground window once it is `box`, or whatever it still is after a while.
HWND foregroundOnceItIs(HWND box) {
  const ULONGLONG end = GetTickCount64() + 2000;
  while (GetForegroundWindow() != box && GetTickCount64() < end) Sleep(10);
  return GetForegroundWindow();
}

TEST(BoxBeforeTheWindow, StandsAloneOnTheTaskbarAndComesToTheFront) {
  struct Case {
    const char* name;
    bool withGame;
    std::string settings;
    std::string text;
  };
  const Case cases[] = {
      {"no game", false, "", testing::kMissingGameText},
      // Line 5 is no number: the damaged file is deleted, which its read-only flag refuses.
      {"settings that cannot be deleted", true, settingsWith({{"Check5", "five"}}),
       "Could not delete \"VeskLauncher.cfg\": " + systemMessage(ERROR_ACCESS_DENIED)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowElsewhere elsewhere;
    ASSERT_EQ(GetForegroundWindow(), elsewhere.hwnd());
    LaunchSetup setup;
    setup.withGame = c.withGame;
    setup.waitForWindow = false;
    if (!c.settings.empty()) {
      setup.files = {{kSettingsFile, c.settings}};
      setup.prepare = [](const Launcher& l) {
        l.setAttributes(kSettingsFile, FILE_ATTRIBUTE_READONLY);
      };
    }
    Launcher l(setup);
    const auto box = l.waitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, c.text);
    EXPECT_FALSE(l.findWindow());

    // A top-level window of its own: no owner, not a tool window, so the taskbar shows it.
    EXPECT_EQ(box->owner, nullptr);
    EXPECT_EQ(box->exStyle & WS_EX_TOOLWINDOW, 0);
    // In front of the program the player was in, and the launcher's active window.
    EXPECT_EQ(foregroundOnceItIs(box->hwnd), box->hwnd);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(box->hwnd, nullptr), &info));
    EXPECT_EQ(info.hwndActive, box->hwnd);

    l.answer(*box, IDOK);
    // A failure told is a failure to whatever started the launcher (a script, a shortcut
    // manager).
    EXPECT_EQ(expectEndsWithoutAWindow(l), 1u);
    if (!c.settings.empty()) {
      EXPECT_EQ(l.readFile(kSettingsFile), c.settings);
      l.setAttributes(kSettingsFile, FILE_ATTRIBUTE_NORMAL);  // so the folder can go
    }
  }
}

// The window a reset puts in place of the old one owns its boxes, as the first window does.
TEST(BoxBeforeTheWindow, BoxesOfTheShownWindowAreModalToIt) {
  Launcher l;
  l.click("Command4");
  const auto confirm = l.waitForMessageBox();
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->owner, l.window());
  const HWND first = l.window();
  l.answer(*confirm, IDOK);
  ASSERT_NE(l.window(), nullptr);
  ASSERT_NE(l.window(), first) << "the window was not recreated";

  l.click("Image1");
  const auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, "No easter egg here.");
  EXPECT_EQ(box->owner, l.window());
  EXPECT_FALSE(IsWindowEnabled(l.window()));
  l.answer(*box, IDOK);
}

}  // namespace
}  // namespace vesk::e2e
