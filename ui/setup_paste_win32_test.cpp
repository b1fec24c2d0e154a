// "Paste setup" and "Open shortcut…" in this process: the clipboard and the shortcut read as
// the system gives them, the window set from them as clicks would set it, and every refusal
// told with the window left as it was. The real program is tests/e2e/setup_paste_e2e_test.cpp.
#include "ui/setup_paste_win32.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <thread>
#include <vector>

#include "core/command_line.h"
#include "core/interlock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/wide_text_win32.h"
#include "tests/support/clipboard_win32.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fixture_win32.h"
#include "ui/modder_aids.h"
#include "ui/modder_aids_win32.h"
#include "ui/setup_paste.h"

namespace vesk::win32 {
namespace {

using vesk::testing::clipboardText;
using vesk::testing::putOnClipboard;
using vesk::testing::RecordingDialogs;
using vesk::testing::ShownBox;
using vesk::testing::TempGameDir;

// Every control as the window shows it: a box's check, a field's text, and whether it is
// enabled.
std::vector<std::string> shown(MainWindow& w) {
  std::vector<std::string> out;
  for (const OptionRow& e : optionRows()) {
    HWND h = w.control(e.name);
    std::string state = std::string(e.name) + (IsWindowEnabled(h) ? " enabled" : " disabled");
    if (e.kind == OptionKind::Check) {
      state += SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? ", checked" : ", unchecked";
    } else {
      wchar_t text[512] = {};
      GetWindowTextW(h, text, 512);
      state += ": " + narrow(text);
    }
    out.push_back(state);
  }
  return out;
}

class SetupPasteWindowTest : public vesk::testing::InProcessWindowTest {
 protected:
  void SetUp() override {
    InProcessWindowTest::SetUp();
    SetCursorPos(0, 0);  // not over the window, where tips would come up
    boxes = &recorded;
    hooks.boxChanged = [](MainWindow& w, std::string_view box) {
      applyInterlock(w.options(), box, w.dialogs());
    };
  }
  void command(UINT id) {
    SendMessageW(window().hwnd(), WM_SYSCOMMAND, id, 0);
    pump();
  }
  void click(std::string_view name) {
    SendMessageW(control(name), BM_CLICK, 0, 0);
    pump();
  }
  // The command line as "Copy command line" copies it.
  std::string copied() {
    command(kCopyCommandLineCommand);
    return clipboardText();
  }
  RecordingDialogs recorded;
};

TEST_F(SetupPasteWindowTest, APastedLineShowsInEveryControlAndIsCopiedBackTheSame) {
  open();
  // Something to be changed: boxes the line leaves unchecked, the quicksave's lock, and the
  // texts of fields it does not send.
  click("Check12");
  click("Check10");
  SetWindowTextW(control("Text5"), L"144");
  pump();
  const std::string line =
      "vesk.exe +seta com_AllowConsole 1 +exec highquality.cfg +map game/veldtb.map "
      "+seta g_fov  +seta g_tips 1 +set fs_game my +mod  +seta com_showFPS 1 +vid_restart";
  ASSERT_TRUE(putOnClipboard(L"\r\n" + wide(line) + L"\r\n"));
  command(kPasteSetupCommand);
  EXPECT_TRUE(recorded.shown.empty());
  EXPECT_EQ(copied(), line);
  EXPECT_EQ(buildCommandLine(window().options()), line);
  const auto state = shown(window());
  for (const char* expected :
       {"Check2 enabled, checked", "Check1 enabled, checked", "Combo2 enabled: High",
        "Check3 enabled, checked", "Combo1 enabled: Ninth Bell", "Check9 enabled, checked",
        "Text3 enabled: ", "Check18 enabled, checked", "Text1 enabled: my +mod ",
        "Check23 enabled, checked", "Check12 enabled, unchecked", "Check10 enabled, unchecked",
        "Check22 enabled, unchecked", "Text5 disabled: 144"})
    EXPECT_NE(std::find(state.begin(), state.end(), expected), state.end()) << expected;
  EXPECT_TRUE(failures.empty());
}

// Whatever is not a setup leaves every control as it was, says why under the paste's title, and
// the clipboard keeps what it held.
TEST_F(SetupPasteWindowTest, ARefusedPasteChangesNothingAndSaysWhy) {
  open();
  click("Check9");
  SetWindowTextW(control("Text3"), L"100");
  click("Check12");
  pump();
  const auto before = shown(window());
  const std::string lineBefore = buildCommandLine(window().options());
  const std::string kept = " The window was left as it was.";
  struct Row {
    std::string name;
    std::wstring clipboard;  // empty: no text at all
    std::string text;
  };
  const std::vector<Row> rows = {
      {"a command the launcher does not make", L"vesk.exe +seta r_gamma 1.2",
       "Could not paste the setup: the launcher has no option that sends \"r_gamma\"." + kept},
      {"two levels",
       L"+map game/tollhouse.map +map game/cisterna.map +seta g_tips 1 +seta com_showFPS 0",
       "Could not paste the setup: the launcher never sends \"+map game/cisterna.map\" after "
       "\"+map game/tollhouse.map\"." +
           kept},
      {"spaces only", L" \r\n ",
       "Could not paste the setup: the clipboard's text is empty." + kept},
      {"no text", L"", "Could not paste the setup: the clipboard holds no text." + kept},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.clipboard.empty()) {
      ASSERT_TRUE(OpenClipboard(nullptr));
      EmptyClipboard();
      CloseClipboard();
    } else {
      ASSERT_TRUE(putOnClipboard(row.clipboard));
    }
    recorded.shown.clear();
    command(kPasteSetupCommand);
    EXPECT_EQ(recorded.shown,
              (std::vector<ShownBox>{{row.text, "Setup not pasted", Buttons::Ok, Icon::Warning}}));
    EXPECT_EQ(shown(window()), before);
    EXPECT_EQ(buildCommandLine(window().options()), lineBefore);
    if (!row.clipboard.empty()) {
      EXPECT_EQ(wide(clipboardText()), row.clipboard);
    }
  }
  EXPECT_TRUE(failures.empty());
}

TEST_F(SetupPasteWindowTest, AClipboardHeldByAnotherProgramIsTold) {
  open();
  const auto before = shown(window());
  ASSERT_TRUE(putOnClipboard(L"+seta g_tips 0 +seta com_showFPS 1 "));
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE letGo = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool holding = false;
  std::thread holder([&] {
    holding = OpenClipboard(nullptr);
    SetEvent(opened);
    WaitForSingleObject(letGo, INFINITE);
    if (holding) CloseClipboard();
  });
  WaitForSingleObject(opened, INFINITE);
  EXPECT_TRUE(holding);
  command(kPasteSetupCommand);
  SetEvent(letGo);
  holder.join();
  CloseHandle(opened);
  CloseHandle(letGo);
  EXPECT_EQ(recorded.shown,
            (std::vector<ShownBox>{{"Could not open the clipboard: another program "
                                    "is using the clipboard. Try again in a moment.",
                                    "Setup not pasted", Buttons::Ok, Icon::Warning}}));
  EXPECT_EQ(shown(window()), before);
  // Once it is free, the same paste goes through.
  recorded.shown.clear();
  command(kPasteSetupCommand);
  EXPECT_TRUE(recorded.shown.empty());
  EXPECT_EQ(copied(), "vesk.exe +seta g_tips 0 +seta com_showFPS 1 ");
}

// The script-reload warning of a level with reloaded scripts comes once, as after the clicks.
TEST_F(SetupPasteWindowTest, APasteRunsTheBoxesRulesAsClicksDo) {
  open();
  ASSERT_TRUE(
      putOnClipboard(L"+map game/ferrya.map +reloadScript +seta g_tips 1 +seta com_showFPS 0 "));
  command(kPasteSetupCommand);
  EXPECT_EQ(recorded.shown,
            (std::vector<ShownBox>{{"The map will exit once it has loaded to reload scripts.",
                                    "Warning", Buttons::Ok, Icon::None}}));
  EXPECT_TRUE(IsWindowEnabled(control("Combo1")));
  // The quicksave pasted over a level: the level's box unchecked and locked, its field greyed.
  recorded.shown.clear();
  ASSERT_TRUE(putOnClipboard(L"+loadGame +seta g_tips 1 +seta com_showFPS 0 "));
  command(kPasteSetupCommand);
  EXPECT_TRUE(recorded.shown.empty());
  EXPECT_EQ(SendMessageW(control("Check3"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(IsWindowEnabled(control("Check3")));
  EXPECT_FALSE(IsWindowEnabled(control("Combo1")));
  EXPECT_EQ(copied(), "vesk.exe +loadGame " + testing::kDefaultTail);
}

std::wstring currentFolder() {
  wchar_t buffer[MAX_PATH * 2];
  GetCurrentDirectoryW(MAX_PATH * 2, buffer);
  return buffer;
}

class ShortcutSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    options.setBoxListener(
        [this](LaunchOptions& o, std::string_view box) { applyInterlock(o, box, dialogs); });
  }
  void TearDown() override { CoUninitialize(); }
  // A shortcut in the test's folder that starts `program` with `arguments`.
  std::wstring shortcut(const std::wstring& name, const std::wstring& program,
                        const std::wstring& arguments) {
    const std::wstring path = currentFolder() + L"\\" + name;
    saveShortcut(files, path, {program, arguments, currentFolder(), program, 0, L"For the test"});
    return path;
  }
  TempGameDir dir;
  SystemFiles files;
  LaunchOptions options;
  RecordingDialogs dialogs;
};

// Another copy of the game is read too: players move setups between them.
TEST_F(ShortcutSetupTest, AShortcutOfAnyCopyOfTheGameSetsTheOptions) {
  vesk::testing::makeDir("Other copy");
  vesk::testing::writeBytes("Other copy\\vesk.exe", "MZ");
  const std::wstring arguments =
      L"+seta r_mode 4 +seta g_tips 1 +set fs_game two words +seta com_showFPS 0 +vid_restart";
  const std::wstring path =
      shortcut(L"Vesk - two words.lnk", currentFolder() + L"\\Other copy\\vesk.exe", arguments);
  const ShortcutCommand read = readShortcutCommand(path);
  EXPECT_EQ(read.target, currentFolder() + L"\\Other copy\\vesk.exe");
  openShortcutSetup(path, options);
  EXPECT_EQ(buildCommandLine(options), "vesk.exe " + narrow(arguments));
  EXPECT_TRUE(options.checked("Check6"));
  EXPECT_EQ(options.text("Combo3"), "800x600");
  EXPECT_TRUE(options.enabled("Combo3"));
  EXPECT_EQ(options.text("Text1"), "two words");
}

TEST_F(ShortcutSetupTest, AShortcutThatHoldsNoSetupIsRefusedAndChangesNothing) {
  vesk::testing::writeBytes("vesk.exe", "MZ");
  vesk::testing::writeBytes("notes.exe", "MZ");
  vesk::testing::writeBytes("Not a shortcut.lnk", "just some text");
  options.setChecked("Check21", true);
  const std::string before = buildCommandLine(options);
  const std::wstring game = currentFolder() + L"\\vesk.exe";
  const std::string kept = " The window was left as it was.";
  struct Row {
    std::string name;
    std::wstring path;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"another program", shortcut(L"Notes.lnk", currentFolder() + L"\\notes.exe", L"+x"),
       "it starts \"notes.exe\", not the game's vesk.exe." + kept},
      {"a command the launcher does not make",
       shortcut(L"Gamma.lnk", game, L"+seta g_tips 1 +seta com_showFPS 0 +seta r_gamma 1.2"),
       "the launcher has no option that sends \"r_gamma\"." + kept},
      {"no console commands", shortcut(L"Bare.lnk", game, L""),
       "it stops before \"+seta g_tips 0\" or \"+seta g_tips 1\", which the launcher always "
       "sends." +
           kept},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      openShortcutSetup(row.path, options);
      ADD_FAILURE() << "read as a setup";
    } catch (const LauncherError& e) {
      EXPECT_EQ(std::string(e.what()), "Could not read a setup from the shortcut \"" +
                                           narrow(row.path) + "\": " + row.text);
    }
    EXPECT_EQ(buildCommandLine(options), before);
  }
  // A file that is no shortcut at all says so (the system's sentence for it is "Call failed."
  // or "Unspecified error"); one the system cannot reach, the system's reason.
  vesk::testing::writeBytes("Empty.lnk", "");
  const std::pair<std::wstring, std::string> unread[] = {
      {L"Not a shortcut.lnk", "the file is not a shortcut."},
      {L"Empty.lnk", "the file is not a shortcut."},
      {L"Gone.lnk", systemMessage(ERROR_FILE_NOT_FOUND, "Gone.lnk")},
  };
  for (const auto& [name, reason] : unread) {
    SCOPED_TRACE(narrow(name));
    const std::wstring path = currentFolder() + L"\\" + name;
    try {
      openShortcutSetup(path, options);
      ADD_FAILURE() << "read as a setup";
    } catch (const LauncherError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Could not open the shortcut \"" + narrow(path) + "\": " + reason);
    }
    EXPECT_EQ(buildCommandLine(options), before);
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace vesk::win32
