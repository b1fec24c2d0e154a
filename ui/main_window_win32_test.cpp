// The window in this process, where its options can be watched directly: the binding in both
// directions, Enter and Escape, recreation from a button, a DPI change, the failure boundary,
// and controls or tips the system will not make. What a user sees of it is proved through the
// real program in tests/e2e.
#include "ui/main_window_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/wide_text_win32.h"
#include "tests/support/fakes.h"
#include "tests/support/window_fixture_win32.h"
#include "ui/control_table.h"

namespace vesk::win32 {
namespace {

std::string textOf(HWND h) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
  return narrow(text);
}

HWND editOf(HWND field) {
  HWND inner = FindWindowExW(field, nullptr, L"Edit", nullptr);
  return inner ? inner : field;
}

void typeInto(HWND field, const std::string& text) {
  HWND edit = editOf(field);
  SendMessageW(edit, EM_SETSEL, 0, -1);  // replace what is there, as a user selecting it would
  for (wchar_t c : wide(text)) SendMessageW(edit, WM_CHAR, c, 1);
}

ui::Rect rectInClient(HWND window, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// For as long as it lives, the system refuses to make the windows of this thread that `refuse`
// picks, as a system short of windows does.
class RefusedWindows {
 public:
  using Choice = std::function<bool(HWND created, const CREATESTRUCTW& how)>;
  explicit RefusedWindows(Choice refuse) : refuse_(std::move(refuse)) {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CBT, &cbt, nullptr, GetCurrentThreadId());
    EXPECT_NE(hook_, nullptr);
  }
  ~RefusedWindows() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  RefusedWindows(const RefusedWindows&) = delete;
  RefusedWindows& operator=(const RefusedWindows&) = delete;
  int refused = 0;

 private:
  static LRESULT CALLBACK cbt(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && current_ &&
        current_->refuse_(reinterpret_cast<HWND>(wParam),
                          *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs)) {
      ++current_->refused;
      return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline RefusedWindows* current_ = nullptr;
  Choice refuse_;
  HHOOK hook_ = nullptr;
};

std::wstring classOf(HWND h) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  return name;
}

RefusedWindows::Choice theControl(std::string_view name) {
  const auto id = static_cast<INT_PTR>(ui::control(name).id);
  return [id](HWND, const CREATESTRUCTW& how) {
    return (how.style & WS_CHILD) && reinterpret_cast<INT_PTR>(how.hMenu) == id;
  };
}

// The main windows this thread still has, made by whatever host.
std::vector<HWND> mainWindowsLeft() {
  std::vector<HWND> found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM found) {
        if (classOf(h) == L"VeskLauncherForm")
          reinterpret_cast<std::vector<HWND>*>(found)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

class WindowTest : public vesk::testing::InProcessWindowTest {
 protected:
  void SetUp() override {
    InProcessWindowTest::SetUp();
    hooks.boxChanged = [this](MainWindow&, std::string_view box) { boxes.emplace_back(box); };
  }

  std::vector<std::string> boxes;
};

TEST_F(WindowTest, ControlsChangeTheOptionsAtOnce) {
  open();
  LaunchOptions& o = window().options();

  SendMessageW(control("Check9"), BM_CLICK, 0, 0);
  EXPECT_TRUE(o.checked("Check9"));
  SendMessageW(control("Check20"), BM_CLICK, 0, 0);  // a box held by a frame
  EXPECT_TRUE(o.checked("Check20"));
  SendMessageW(control("Check9"), BM_CLICK, 0, 0);
  EXPECT_FALSE(o.checked("Check9"));
  EXPECT_EQ(boxes, (std::vector<std::string>{"Check9", "Check20", "Check9"}));

  for (const char* field : {"Text3", "Combo2"}) o.setEnabled(field, true);
  // Typed one character at a time: each lands at the caret, which no update moves back.
  typeInto(control("Text3"), "110");
  EXPECT_EQ(o.text("Text3"), "110");
  typeInto(control("Text3"), "");
  SendMessageW(control("Text3"), WM_CHAR, 'x', 1);
  SendMessageW(control("Text3"), WM_CHAR, 'y', 1);
  EXPECT_EQ(o.text("Text3"), "xy");

  // A list entry picked with the arrow key, then a text typed over it.
  SendMessageW(editOf(control("Combo2")), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(o.text("Combo2"), "Medium");
  typeInto(control("Combo2"), "ultra");
  EXPECT_EQ(o.text("Combo2"), "ultra");  // kept exactly as typed

  // A field takes any length: far past the old 30000-character default.
  const std::string longText(40000, 'm');
  o.setEnabled("Text1", true);
  SetWindowTextW(control("Text1"), wide(longText).c_str());
  EXPECT_EQ(o.text("Text1"), longText);
}

// However a line break gets into a field (pasted, or set by another program), the field and
// its option keep the text before it, the same.
TEST_F(WindowTest, APastedOrSetTextStopsAtTheFirstLineBreak) {
  open();
  LaunchOptions& o = window().options();
  o.setEnabled("Text2", true);
  struct Row {
    const wchar_t* text;
    bool paste;  // else set from outside (WM_SETTEXT)
    std::string kept;
  };
  const Row rows[] = {
      {L"game/first\r\nsecond line", true, "game/first"},
      {L"game/lf\nsecond", true, "game/lf"},
      {L"game/cr\rsecond", true, "game/cr"},
      {L"game/set\rsecond", false, "game/set"},
      {L"game/set\nagain", false, "game/set"},  // the same kept text as the row before
  };
  SetFocus(control("Text2"));
  for (const Row& row : rows) {
    SCOPED_TRACE(narrow(row.text));
    if (row.paste) {
      ASSERT_TRUE(OpenClipboard(window().hwnd()));
      EmptyClipboard();
      const std::wstring clip = row.text;
      HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (clip.size() + 1) * sizeof(wchar_t));
      memcpy(GlobalLock(mem), clip.c_str(), (clip.size() + 1) * sizeof(wchar_t));
      GlobalUnlock(mem);
      SetClipboardData(CF_UNICODETEXT, mem);
      CloseClipboard();
      SendMessageW(control("Text2"), EM_SETSEL, 0, -1);
      SendMessageW(control("Text2"), WM_PASTE, 0, 0);
    } else {
      SendMessageW(control("Text2"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(row.text));
    }
    pump();
    EXPECT_EQ(o.text("Text2"), row.kept);
    EXPECT_EQ(textOf(control("Text2")), row.kept);
    if (row.paste) {
      // Typing goes on after the kept text, as it would after a paste.
      DWORD start = 0, end = 0;
      SendMessageW(control("Text2"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
      EXPECT_EQ(start, row.kept.size());
      EXPECT_EQ(end, row.kept.size());
    }
  }
}

TEST_F(WindowTest, OptionChangesShowAtOnceAndNeverFeedBack) {
  // A rule as the interlocks will be: a box enables its field, another unchecks a box.
  hooks.boxChanged = [this](MainWindow& w, std::string_view box) {
    boxes.emplace_back(box);
    if (box == "Check9") w.options().setEnabled("Text3", w.options().checked("Check9"));
    if (box == "Check4" && w.options().checked("Check4")) w.options().setChecked("Check3", false);
  };
  open();
  LaunchOptions& o = window().options();

  o.setChecked("Check5", true);
  EXPECT_EQ(SendMessageW(control("Check5"), BM_GETCHECK, 0, 0), BST_CHECKED);
  o.setText("Text1", "mymod");
  EXPECT_EQ(textOf(control("Text1")), "mymod");
  o.setText("Combo4", "Trilinear");
  EXPECT_EQ(textOf(control("Combo4")), "Trilinear");
  EXPECT_EQ(SendMessageW(control("Combo4"), CB_GETCURSEL, 0, 0), 3);  // shown through its entry
  // A text that is no entry stands alone: the entry shown before is not left selected behind
  // it, for the arrow keys and the list to start from.
  o.setText("Combo4", "trilinear");
  EXPECT_EQ(textOf(control("Combo4")), "trilinear");
  EXPECT_EQ(SendMessageW(control("Combo4"), CB_GETCURSEL, 0, 0), CB_ERR);
  o.setEnabled("Combo1", true);
  EXPECT_TRUE(IsWindowEnabled(control("Combo1")));
  o.setEnabled("Check3", false);
  EXPECT_FALSE(IsWindowEnabled(control("Check3")));
  o.setEnabled("Check3", true);
  // Each change was announced once, by the options, not again by the control it updated.
  EXPECT_EQ(boxes, (std::vector<std::string>{"Check5"}));
  EXPECT_EQ(o.text("Text1"), "mymod");

  // A click whose rule changes other controls, nested inside the click.
  SendMessageW(control("Check9"), BM_CLICK, 0, 0);
  EXPECT_TRUE(IsWindowEnabled(control("Text3")));
  SendMessageW(control("Check3"), BM_CLICK, 0, 0);
  SendMessageW(control("Check4"), BM_CLICK, 0, 0);
  EXPECT_FALSE(o.checked("Check3"));
  EXPECT_EQ(SendMessageW(control("Check3"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Check5", "Check9", "Check3", "Check4", "Check3"}));
}

TEST_F(WindowTest, EnterClicksOnlyAFocusedButtonAndEscapeNothing) {
  int launches = 0, backups = 0;
  hooks.launch = [&](MainWindow&) { ++launches; };
  hooks.backupConfig = [&](MainWindow&) { ++backups; };
  open();
  ASSERT_EQ(GetFocus(), control("Command1"));  // the focus starts on Launch

  pressKey(VK_ESCAPE);
  EXPECT_EQ(launches, 0);
  pressKey(VK_RETURN);
  EXPECT_EQ(launches, 1);

  // In a box or a field, Enter and Escape reach the window as IDOK and IDCANCEL: ignored.
  SetFocus(control("Check2"));
  pressKey(VK_RETURN);
  pressKey(VK_ESCAPE);
  window().options().setEnabled("Text5", true);
  SetFocus(control("Text5"));
  pressKey(VK_RETURN);
  pressKey(VK_ESCAPE);
  SendMessageW(window().hwnd(), WM_COMMAND, IDOK, 0);
  SendMessageW(window().hwnd(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(backups, 0);
  EXPECT_FALSE(quit);
  EXPECT_TRUE(IsWindow(window().hwnd()));

  SetFocus(control("Command2"));
  pressKey(VK_RETURN);
  EXPECT_EQ(backups, 1);
  EXPECT_EQ(launches, 1);
}

// A held key repeats its key-down with bit 30 set: a button acts once per press.
TEST_F(WindowTest, AHeldEnterClicksAButtonOnce) {
  int launches = 0;
  hooks.launch = [&](MainWindow&) { ++launches; };
  open();
  HWND launch = control("Command1");
  ASSERT_EQ(GetFocus(), launch);
  PostMessageW(launch, WM_KEYDOWN, VK_RETURN, 1);
  for (int i = 0; i < 5; ++i) PostMessageW(launch, WM_KEYDOWN, VK_RETURN, 1 | (LPARAM{1} << 30));
  PostMessageW(launch, WM_KEYUP, VK_RETURN, 1 | (LPARAM{3} << 30));
  pump();
  EXPECT_EQ(launches, 1);
  pressKey(VK_RETURN);  // the next press is a click again
  EXPECT_EQ(launches, 2);
}

TEST_F(WindowTest, AnOpenDropDownKeepsItsEnterAndEscape) {
  int launches = 0;
  hooks.launch = [&](MainWindow&) { ++launches; };
  open();
  LaunchOptions& o = window().options();
  o.setEnabled("Combo3", true);
  HWND combo = control("Combo3");
  SetFocus(combo);

  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  pressKey(VK_ESCAPE);
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << "Escape did not reach the list";

  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  pressKey(VK_DOWN);
  pressKey(VK_RETURN);
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << "Enter did not reach the list";
  EXPECT_EQ(o.text("Combo3"), "400x300");
  EXPECT_EQ(textOf(combo), "400x300");
  EXPECT_EQ(launches, 0);
  EXPECT_TRUE(IsWindow(window().hwnd()));
}

// Sees every message that reaches a watched main window, before its procedure does, and
// notes each one that arrives while the window object no longer names its own window.
class HandleWatch {
 public:
  HandleWatch() {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &seen, nullptr, GetCurrentThreadId());
    EXPECT_NE(hook_, nullptr);
  }
  ~HandleWatch() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  HandleWatch(const HandleWatch&) = delete;
  HandleWatch& operator=(const HandleWatch&) = delete;
  void watch(MainWindow& w) {
    window_ = &w;
    hwnd_ = w.hwnd();
  }
  std::vector<UINT> withoutHandle;  // the messages that found hwnd() not naming the window
  bool sawNcDestroy = false;

 private:
  static LRESULT CALLBACK seen(int code, WPARAM wParam, LPARAM lParam) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    HandleWatch* self = current_;
    if (code == HC_ACTION && self && self->window_ && m->hwnd == self->hwnd_) {
      if (self->window_->hwnd() != self->hwnd_) self->withoutHandle.push_back(m->message);
      if (m->message == WM_NCDESTROY) {
        self->sawNcDestroy = true;
        self->window_ = nullptr;  // the object goes right after its window
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline HandleWatch* current_ = nullptr;
  MainWindow* window_ = nullptr;
  HWND hwnd_ = nullptr;
  HHOOK hook_ = nullptr;
};

// Whoever destroys the window (Reset options' recreation, the host going), its last messages
// still find it in hwnd(): none of them may reach the system with a null window.
TEST_F(WindowTest, TheWindowNamesItsHandleUntilItIsGone) {
  hooks.resetOptions = [](MainWindow& w) { w.recreate(); };
  open();
  for (const bool recreated : {true, false}) {
    SCOPED_TRACE(recreated ? "recreated by Reset options" : "the host going");
    HandleWatch watch;
    watch.watch(window());
    if (recreated) {
      PostMessageW(control("Command4"), BM_CLICK, 0, 0);
      pump();
    } else {
      host.reset();
    }
    EXPECT_TRUE(watch.sawNcDestroy);
    EXPECT_EQ(watch.withoutHandle, std::vector<UINT>{});
  }
}

TEST_F(WindowTest, RecreatedFromAButtonWithDefaultsNothingOfTheOldLeft) {
  std::vector<bool> visibleWhileLoading;
  hooks.load = [&](MainWindow& w) {
    visibleWhileLoading.push_back(IsWindowVisible(w.hwnd()) != FALSE);
  };
  hooks.resetOptions = [](MainWindow& w) {
    w.recreate();
    // The old window stays whole until the handler is done.
    w.options().setChecked("Check2", true);
    EXPECT_TRUE(IsWindow(w.hwnd()));
  };
  open();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    LaunchOptions& before = window().options();
    before.setChecked("Check28", true);
    before.setEnabled("Combo5", true);
    before.setText("Combo5", "16:9");
    before.setText("Text3", "120");
    const HWND oldWindow = window().hwnd();
    const HWND oldBox = control("Check28");
    const auto oldFont = reinterpret_cast<HGDIOBJ>(SendMessageW(oldBox, WM_GETFONT, 0, 0));
    ASSERT_NE(GetObjectType(oldFont), 0u);

    PostMessageW(control("Command4"), BM_CLICK, 0, 0);
    pump();

    EXPECT_FALSE(IsWindow(oldWindow));
    EXPECT_FALSE(IsWindow(oldBox));
    EXPECT_EQ(GetObjectType(oldFont), 0u) << "the old window's font was not deleted";
    ASSERT_NE(host->window(), nullptr);
    const HWND fresh = window().hwnd();
    ASSERT_TRUE(IsWindow(fresh));
    EXPECT_TRUE(IsWindowVisible(fresh));
    EXPECT_EQ(GetFocus(), control("Command1"));
    LaunchOptions& after = window().options();
    EXPECT_FALSE(after.checked("Check28"));
    EXPECT_FALSE(after.checked("Check2"));
    EXPECT_FALSE(after.enabled("Combo5"));
    EXPECT_EQ(after.text("Combo5"), "4:3");
    EXPECT_EQ(after.text("Text3"), "90");
    EXPECT_EQ(SendMessageW(control("Check28"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(textOf(control("Text3")), "90");
    EXPECT_FALSE(IsWindowEnabled(control("Combo5")));
    // The new window's options are bound like the first one's.
    SendMessageW(control("Check11"), BM_CLICK, 0, 0);
    EXPECT_TRUE(after.checked("Check11"));
    after.setChecked("Check11", false);
  }
  EXPECT_EQ(visibleWhileLoading, (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(quit);

  // The loop carries on with the new window until its close box.
  SendMessageW(window().hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  pump();
  EXPECT_TRUE(quit);
  EXPECT_EQ(window().hwnd(), nullptr);
  EXPECT_TRUE(process.started.empty());
}

TEST_F(WindowTest, DpiChangeLaysEverythingOutAgain) {
  open();
  HWND w = window().hwnd();
  const auto fontAt96 =
      reinterpret_cast<HFONT>(SendMessageW(control("Command1"), WM_GETFONT, 0, 0));
  LOGFONTW lf96{};
  GetObjectW(fontAt96, sizeof lf96, &lf96);

  RECT suggested{};
  GetWindowRect(w, &suggested);
  suggested.right = suggested.left + (suggested.right - suggested.left) * 3 / 2;
  suggested.bottom = suggested.top + (suggested.bottom - suggested.top) * 3 / 2;
  SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

  EXPECT_EQ(window().dpi(), 144u);
  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 851);
  EXPECT_EQ(client.bottom, 596);
  RECT now{};
  GetWindowRect(w, &now);
  EXPECT_EQ(now.left, suggested.left);
  EXPECT_EQ(now.top, suggested.top);
  // Written out: 1455 x 495 twips are 146 x 50 pixels at 144 DPI; halves round up.
  EXPECT_EQ(rectInClient(w, control("Command1")), (ui::Rect{12, 132, 146, 50}));
  EXPECT_EQ(rectInClient(w, control("Check20")), (ui::Rect{396, 528, 206, 38}));
  EXPECT_EQ(rectInClient(w, control("Text3")), (ui::Rect{312, 420, 50, 29}));
  EXPECT_EQ(rectInClient(w, control("Image1")), (ui::Rect{48, 12, 72, 72}));

  const auto fontAt144 =
      reinterpret_cast<HFONT>(SendMessageW(control("Command1"), WM_GETFONT, 0, 0));
  LOGFONTW lf144{};
  ASSERT_NE(GetObjectW(fontAt144, sizeof lf144, &lf144), 0);
  // The same face, chosen anew for the larger pixels (ui/caption_fit_win32_test.cpp).
  EXPECT_STREQ(lf144.lfFaceName, lf96.lfFaceName);
  EXPECT_GT(std::abs(lf144.lfHeight), std::abs(lf96.lfHeight));
  EXPECT_EQ(GetObjectType(fontAt96), 0u) << "the font for 96 DPI was not deleted";
  for (const ui::ControlRow& row : ui::controlTable()) {
    if (row.kind == ui::ControlKind::Picture) continue;  // an icon has no text to draw
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control(row.name), WM_GETFONT, 0, 0)), fontAt144)
        << row.name;
  }
}

TEST_F(WindowTest, AFailureInAHandlerTakesTheUntrappedPathAndNeverCrossesTheWindow) {
  hooks.backupConfig = [](MainWindow&) { throw LauncherError("Could not copy: disk full."); };
  hooks.restoreBackup = [](MainWindow&) { throw std::runtime_error("plain failure"); };
  open();
  PostMessageW(control("Command2"), BM_CLICK, 0, 0);
  PostMessageW(control("Command5"), BM_CLICK, 0, 0);
  pump();
  EXPECT_EQ(failures, (std::vector<std::string>{"Could not copy: disk full.", "plain failure"}));
  EXPECT_TRUE(IsWindow(window().hwnd()));
}

TEST_F(WindowTest, CloseBoxEndsTheLoop) {
  open();
  PostMessageW(window().hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  // run() is the loop the program uses; it must come back with the close.
  EXPECT_EQ(host->run(), 0);
  EXPECT_EQ(host->window(), nullptr);
}

TEST_F(WindowTest, AControlThatCannotBeMadeLeavesNoWindowBehind) {
  // The first control, a box inside a frame, and the last control made.
  for (const char* name : {"Image1", "Check20", "Command5"}) {
    SCOPED_TRACE(name);
    {
      RefusedWindows refused(theControl(name));
      try {
        open();
        ADD_FAILURE() << "the window opened without " << name;
      } catch (const LauncherError& e) {
        const std::string expected = "Could not create the control " + std::string(name) + ": ";
        EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected);
      }
      EXPECT_EQ(refused.refused, 1);
    }
    // The box that reports the failure pumps this thread's messages: no window may be left to
    // receive them.
    EXPECT_EQ(mainWindowsLeft(), std::vector<HWND>{});
    host.reset();
    pump();
  }
}

TEST_F(WindowTest, ARecreationWhoseControlCannotBeMadeLeavesNoWindowBehind) {
  hooks.resetOptions = [](MainWindow& w) { w.recreate(); };
  open();
  const HWND first = window().hwnd();
  {
    RefusedWindows refused(theControl("Text3"));
    PostMessageW(control("Command4"), BM_CLICK, 0, 0);
    EXPECT_THROW(pump(), LauncherError);
    EXPECT_EQ(refused.refused, 1);
  }
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(host->window(), nullptr);
  EXPECT_EQ(mainWindowsLeft(), std::vector<HWND>{});
}

TEST_F(WindowTest, WithoutItsTooltipsTheWindowCarriesOn) {
  std::vector<std::string> clicked;
  hooks.backupConfig = [&](MainWindow&) { clicked.push_back("Command2"); };
  open();
  RefusedWindows refused(
      [](HWND created, const CREATESTRUCTW&) { return classOf(created) == TOOLTIPS_CLASSW; });
  // The first key or click of the user is when the tips are made.
  SetFocus(control("Check2"));
  pressKey(VK_TAB);
  PostMessageW(control("Command2"), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  PostMessageW(control("Command2"), WM_LBUTTONUP, 0, 0);
  pump();
  EXPECT_EQ(refused.refused, 1) << "not tried once, and only once";
  EXPECT_EQ(window().tooltip(), nullptr);
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_FALSE(quit);
  EXPECT_TRUE(IsWindow(window().hwnd()));
  // Everything but the tips works as before.
  EXPECT_NE(GetFocus(), control("Check2"));
  EXPECT_EQ(clicked, std::vector<std::string>{"Command2"});
  SendMessageW(control("Check9"), BM_CLICK, 0, 0);
  EXPECT_TRUE(window().options().checked("Check9"));
  EXPECT_EQ(boxes, std::vector<std::string>{"Check9"});
}

}  // namespace
}  // namespace vesk::win32
