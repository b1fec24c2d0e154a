// The modder aids in this process: the tooltips' texts as the tooltip control gets them, the
// keyboard's tip, the system menu's items and what they do, and the shortcut as the shell
// reads it back. The real program on the real desktop is tests/e2e/modder_e2e_test.cpp.
#include "ui/modder_aids_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/command_line.h"
#include "platform/dpi_win32.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/wide_text_win32.h"
#include "tests/support/clipboard_win32.h"
#include "tests/support/expected_window.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/links.h"
#include "tests/support/shell_link_header.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fixture_win32.h"
#include "ui/main_window_win32.h"
#include "ui/modder_aids.h"
#include "ui/tooltips.h"
#include "ui/tooltips_win32.h"

namespace vesk::win32 {
namespace {

SystemFiles files;

using vesk::testing::clipboardText;
using vesk::testing::kDefaultCommandLine;
using vesk::testing::kLaunchTip;
using vesk::testing::kSettingsFile;
using vesk::testing::oneLine;
using vesk::testing::putOnClipboard;

using vesk::testing::TempGameDir;

class ModderWindowTest : public vesk::testing::InProcessWindowTest {
 protected:
  void SetUp() override {
    InProcessWindowTest::SetUp();
    // Not over the centred window, where it would bring up tips of its own.
    SetCursorPos(0, 0);
  }
  // What the tooltip control shows for the tool of this window (it asks the window).
  std::string toolText(HWND tool) { return narrow(toolTextWide(reinterpret_cast<UINT_PTR>(tool))); }
  std::string toolText(UINT_PTR tool) { return narrow(toolTextWide(tool)); }
  // As the control holds it, half characters too.
  std::wstring toolTextWide(UINT_PTR tool) {
    std::vector<wchar_t> buffer(INFOTIPSIZE + 1, L'\0');
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = window().hwnd();
    ti.uId = tool;
    ti.lpszText = buffer.data();
    SendMessageW(window().tooltip(), TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&ti));
    return buffer.data();
  }
  std::string tipOnScreen() {
    HWND tip = window().tooltip();
    if (!IsWindowVisible(tip)) return "(hidden)";
    wchar_t text[INFOTIPSIZE + 1] = {};
    GetWindowTextW(tip, text, static_cast<int>(std::size(text)));
    return narrow(text);
  }
};

std::vector<std::pair<UINT, std::string>> menuItems(HMENU menu) {
  std::vector<std::pair<UINT, std::string>> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, static_cast<int>(std::size(text)),
                   MF_BYPOSITION);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    items.emplace_back((state & MF_SEPARATOR) ? 0u : GetMenuItemID(menu, i), narrow(text));
  }
  return items;
}

TEST_F(ModderWindowTest, EveryKindOfControlHasItsTipAndLaunchFollowsTheOptions) {
  open();
  EXPECT_EQ(toolText(control("Check9")), "+seta g_fov <field of view>");
  EXPECT_EQ(toolText(control("Check20")), "+seta net_clientLagOMeter 1");  // held by a frame
  EXPECT_EQ(toolText(control("Check17")), "Adds no command to the game's command line.");
  EXPECT_EQ(toolText(control("Command3")),
            "Deletes the game's configuration, base\\veskconfig.cfg.");
  EXPECT_EQ(toolText(control("Text3")),
            "Field of view, used when \"FOV override\" is checked:\n+seta g_fov <this text>\n"
            "Sent exactly as typed, without quotes.");
  // The mouse over a drop-down's text is over its edit field.
  COMBOBOXINFO combo{};
  combo.cbSize = sizeof combo;
  ASSERT_TRUE(GetComboBoxInfo(control("Combo2"), &combo));
  const std::string qualityTip =
      "Quality preset, used when \"Quality override\" is checked.\nOnly a text from the list adds "
      "a command.";
  EXPECT_EQ(toolText(control("Combo2")), qualityTip);
  EXPECT_EQ(toolText(combo.hwndItem), qualityTip);
  // A disabled field gets no mouse input; its place in the window carries the same tip.
  ASSERT_FALSE(IsWindowEnabled(control("Text3")));
  RECT r{};
  GetWindowRect(control("Text3"), &r);
  TTHITTESTINFOW hit{};
  hit.hwnd = window().hwnd();
  hit.pt = {r.left + 2, r.top + 2};
  ScreenToClient(window().hwnd(), &hit.pt);
  hit.ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ASSERT_TRUE(SendMessageW(window().tooltip(), TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(hit.ti.uId, static_cast<UINT_PTR>(ui::control("Text3").id));
  EXPECT_EQ(toolText(hit.ti.uId), toolText(control("Text3")));

  EXPECT_EQ(oneLine(toolText(control("Command1"))), oneLine(kLaunchTip + kDefaultCommandLine));
  LaunchOptions& o = window().options();
  SendMessageW(control("Check9"), BM_CLICK, 0, 0);
  o.setEnabled("Text3", true);
  SetWindowTextW(control("Text3"), L"110");
  o.setChecked("Check23", true);
  EXPECT_EQ(oneLine(toolText(control("Command1"))),
            oneLine(kLaunchTip + "vesk.exe +seta g_fov 110 +seta g_tips 1 +seta com_showFPS 1 "));

  // A line longer than a tip holds is cut, and says so and where to get it whole.
  o.setChecked("Check18", true);
  o.setText("Text1", std::string(3000, 'm'));
  const std::string cut = toolText(control("Command1"));
  EXPECT_LE(wide(cut).size(), static_cast<std::size_t>(INFOTIPSIZE - 1));  // UTF-16 characters
  EXPECT_EQ(oneLine(cut.substr(0, kLaunchTip.size() + 9)), oneLine(kLaunchTip + "vesk.exe "));
  EXPECT_EQ(oneLine(cut.substr(cut.size() - kTooltipCut.size())),
            oneLine(std::string(kTooltipCut)));
  EXPECT_TRUE(failures.empty());
}

// The tip as it reads, whichever spaces it broke its lines at.
std::wstring asOneLine(std::wstring text) {
  for (wchar_t& c : text)
    if (c == L'\n' || c == L'\u00A0') c = L' ';
  return text;
}

// A tip holds at most INFOTIPSIZE - 1 characters (Wine drops the rest without a word): a tip of
// that many shows whole, one more is cut and says so, and the cut never leaves half of a
// character that takes two (an emoji) before the note.
TEST_F(ModderWindowTest, ALongTipIsCutWithItsNoteAtTheLimitAndNeverThroughACharacter) {
  open();
  LaunchOptions& o = window().options();
  o.setChecked("Check18", true);
  const auto tipWith = [&](const std::string& mod) {
    o.setText("Text1", mod);
    return wide(buttonTooltip("Command1", o));
  };
  const std::size_t limit = INFOTIPSIZE - 1;
  const std::wstring note = wide(std::string(kTooltipCut));
  const std::size_t keep = limit - note.size();          // what a cut tip keeps before its note
  const std::size_t at = tipWith("\x01").find(L'\x01');  // where the mod folder's text starts
  const std::size_t rest = tipWith("").size() - at;      // after it
  // Words a line can break between, `n` characters in all.
  const auto words = [](std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += i % 3 == 2 ? ' ' : 'm';
    return out;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 characters
  struct Row {
    const char* name;
    std::string mod;
    std::size_t kept;  // characters of the tip shown before the note; 0: shown whole
  };
  const Row rows[] = {
      {"exactly as many as a tip holds: whole", words(limit - at - rest), 0},
      {"one more: cut, with its note", words(limit + 1 - at - rest), keep},
      {"cut between the halves of an emoji: the whole emoji goes",
       words(keep - 1 - at) + emoji + words(200), keep - 1},
      {"an emoji that ends where the cut comes: kept", words(keep - 2 - at) + emoji + words(200),
       keep},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::wstring tip = tipWith(row.mod);
    const std::wstring shown = toolTextWide(reinterpret_cast<UINT_PTR>(control("Command1")));
    if (row.kept == 0) {
      ASSERT_EQ(tip.size(), limit);
      EXPECT_TRUE(asOneLine(shown) == asOneLine(tip)) << narrow(shown);
      continue;
    }
    ASSERT_GT(tip.size(), limit);
    ASSERT_GE(shown.size(), note.size());
    const std::wstring before = shown.substr(0, shown.size() - note.size());
    EXPECT_TRUE(asOneLine(shown.substr(before.size())) == asOneLine(note))
        << "no note at the end: " << narrow(shown.substr(before.size()));
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(IS_HIGH_SURROGATE(before.back())) << "half a character before the note";
    EXPECT_EQ(before.size(), row.kept);
    EXPECT_TRUE(asOneLine(before) == asOneLine(tip.substr(0, before.size())));
  }
}

// What DrawText paints for `text` in `font` within `width` (as the tooltip control paints its
// text), as 0xRRGGBB pixels.
std::vector<unsigned> painted(const std::wstring& text, HFONT font, int width, int height,
                              UINT flags) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT r{0, 0, width, height};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            flags | DT_EXTERNALLEADING | DT_NOPREFIX);
  GdiFlush();
  const auto* px = static_cast<const unsigned*>(bits);
  std::vector<unsigned> out(px, px + static_cast<std::size_t>(width) * height);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return out;
}

// At every DPI, Launch's tip as the tooltip control holds it ends its lines only where a
// command ends ("+seta" and "g_tips 1" never on two lines), each line within the tips' line
// width there, and the control breaks none of them itself: given the width it is, it lays the
// text out as its lines are, and paints it so. The level and the user map bring commands with
// a "/", after which Wine's own word break would end a line.
TEST_F(ModderWindowTest, LaunchTipBreaksOnlyBetweenCommandsAtEveryDpi) {
  open();
  LaunchOptions& o = window().options();
  for (const char* box :
       {"Check2", "Check3", "Check10", "Check11", "Check13", "Check14", "Check15", "Check16",
        "Check18", "Check19", "Check21", "Check23", "Check26", "Check27"})
    o.setChecked(box, true);
  o.setText("Text1", "two boltcutter");
  const std::vector<std::string> commands = gameCommands(o);
  const HWND tips = window().tooltip();
  ASSERT_TRUE(tips);
  for (const UINT dpi : {96u, 120u, 144u, 168u, 192u, 240u, 288u}) {
    SCOPED_TRACE(dpi);
    RECT r{};
    GetWindowRect(window().hwnd(), &r);
    SendMessageW(window().hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&r));
    const std::string tip = toolText(control("Command1"));
    ASSERT_EQ(oneLine(tip), oneLine(kLaunchTip + buildCommandLine(o)));

    // Each command whole on its line: a line ends only at the space after one.
    std::size_t at = kLaunchTip.size();
    int lines = 1;
    for (const std::string& command : commands) {
      const std::string shown = tip.substr(at, command.size());
      const std::size_t end = shown.find('\n');
      EXPECT_TRUE(end == std::string::npos || end + 1 == shown.size()) << shown;
      lines += end != std::string::npos;
      at += command.size();
    }
    EXPECT_GE(lines, 3) << "too short a line to show where it breaks";

    // Each line within the line width at this DPI, as the tip's font measures it.
    const auto drawn = reinterpret_cast<HFONT>(SendMessageW(tips, WM_GETFONT, 0, 0));
    LOGFONTW used{};  // the tip keeps a copy of the font it is given
    ASSERT_TRUE(GetObjectW(drawn, sizeof used, &used));
    EXPECT_EQ(used.lfHeight, messageFont(dpi).lfHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, drawn);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const std::wstring text = wide(tip);
    std::size_t start = 0;
    int count = 0;
    for (std::size_t end = 0; end != std::wstring::npos; start = end + 1, ++count) {
      end = text.find(L'\n', start);
      const std::wstring line = text.substr(start, end - start);
      SIZE size{};
      GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
      EXPECT_LE(size.cx, MulDiv(420, static_cast<int>(dpi), 96)) << narrow(line);
    }

    // The control lays it out within its width (as it does to size itself), with the word
    // break that width turns on, and then paints it at the width that gave: nothing but its
    // own lines.
    const int width = static_cast<int>(SendMessageW(tips, TTM_GETMAXTIPWIDTH, 0, 0));
    RECT laid{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &laid,
              DT_CALCRECT | DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ(laid.bottom, count * (tm.tmHeight + tm.tmExternalLeading));
    EXPECT_TRUE(painted(text, drawn, laid.right, laid.bottom, DT_WORDBREAK) ==
                painted(text, drawn, laid.right, laid.bottom, 0))
        << "the system breaks the tip's lines further:\n"
        << tip;
  }
}

TEST_F(ModderWindowTest, TabShowsTheFocusedControlsTipUntilTheMouseMovesOrTheFocusGoes) {
  open();
  ASSERT_EQ(GetFocus(), control("Command1"));
  EXPECT_EQ(tipOnScreen(), "(hidden)");  // the first focus is no keyboard's doing

  pressKey(VK_TAB);
  ASSERT_EQ(GetFocus(), control("Command3"));
  EXPECT_EQ(tipOnScreen(), "Deletes the game's configuration, base\\veskconfig.cfg.");
  RECT button{}, tip{};
  GetWindowRect(control("Command3"), &button);
  GetWindowRect(window().tooltip(), &tip);
  EXPECT_GE(tip.top, button.bottom);  // under the control, not over it
  EXPECT_LE(tip.top, button.bottom + 10);
  EXPECT_EQ(GetForegroundWindow(), window().hwnd());  // the tip takes no focus

  pressKey(VK_TAB);  // Reset options
  pressKey(VK_TAB);  // Refresh rate override, first of the Video frame
  ASSERT_EQ(GetFocus(), control("Check22"));
  EXPECT_EQ(tipOnScreen(),
            "+seta r_displayrefresh <display refresh rate>\nThen +vid_restart at the end");
  pressKey(VK_SPACE);  // toggling the box keeps its tip
  EXPECT_TRUE(window().options().checked("Check22"));
  EXPECT_NE(tipOnScreen(), "(hidden)");

  // A mouse message where the mouse already was (a window appearing sends one) keeps the tip;
  // one from somewhere else hides it.
  PostMessageW(window().hwnd(), WM_MOUSEMOVE, 0, 0);
  pump();
  EXPECT_NE(tipOnScreen(), "(hidden)");
  POINT cursor{};
  GetCursorPos(&cursor);
  SetCursorPos(cursor.x + 7, cursor.y + 5);
  PostMessageW(window().hwnd(), WM_MOUSEMOVE, 0, 0);
  pump();
  EXPECT_EQ(tipOnScreen(), "(hidden)");

  pressKey(VK_TAB);
  ASSERT_EQ(GetFocus(), control("Check14"));
  EXPECT_EQ(tipOnScreen(), "+cm_backfaceCull 1");
  SetFocus(control("Command1"));  // the focus moves on without the keyboard
  PostMessageW(window().hwnd(), WM_NULL, 0, 0);
  pump();
  EXPECT_EQ(tipOnScreen(), "(hidden)");

  pressKey(VK_TAB);
  EXPECT_NE(tipOnScreen(), "(hidden)");
  pressKey(VK_ESCAPE);
  EXPECT_EQ(tipOnScreen(), "(hidden)");
  EXPECT_TRUE(IsWindow(window().hwnd()));

  // Round to Launch from the last box: its tip on screen follows an option that changes
  // under it.
  const auto lastBox = std::find_if(
      testing::kTabOrder.rbegin(), testing::kTabOrder.rend(),
      [](const std::string& name) { return ui::control(name).kind == ui::ControlKind::Check; });
  SetFocus(control(*lastBox));
  for (auto next = lastBox.base(); next != testing::kTabOrder.end(); ++next) {
    pressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), control(*next));
  }
  pressKey(VK_TAB);
  ASSERT_EQ(GetFocus(), control("Command1"));
  EXPECT_EQ(oneLine(tipOnScreen()),
            oneLine(kLaunchTip + kDefaultCommandLine + "+seta r_displayrefresh 60 +vid_restart"));
  window().options().setChecked("Check22", false);
  EXPECT_EQ(oneLine(tipOnScreen()), oneLine(kLaunchTip + kDefaultCommandLine));
}

TEST_F(ModderWindowTest, SystemMenuItemsOnEveryWindowAndNoTooltipLeftBehind) {
  hooks.resetOptions = [](MainWindow& w) { w.recreate(); };
  open();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const auto items = menuItems(GetSystemMenu(window().hwnd(), FALSE));
    ASSERT_GE(items.size(), 6u);
    const std::vector<std::pair<UINT, std::string>> last(items.end() - 6, items.end());
    EXPECT_EQ(last, (std::vector<std::pair<UINT, std::string>>{
                        {0u, ""},
                        {kCopyCommandLineCommand, "Copy command &line"},
                        {kCopyConsoleCommandsCommand, "Copy c&onsole commands"},
                        {kCreateShortcutCommand, "Create s&hortcut\xE2\x80\xA6"},
                        {0x0140, "&Paste setup"},
                        {0x0150, "Op&en shortcut\xE2\x80\xA6"}}));
    // Each of the modders' items has an access key of its own, none of those the system's
    // items take: the six of every window, whichever this menu shows, and whatever else it
    // holds (Wine adds "&About Wine").
    std::string keys = "RMSNXC";  // Restore, Move, Size, Minimize, Maximize, Close
    const auto keyOf = [](const std::string& text) {
      const std::size_t amp = text.find('&');
      return amp == std::string::npos || amp + 1 == text.size()
                 ? '\0'
                 : static_cast<char>(std::toupper(static_cast<unsigned char>(text[amp + 1])));
    };
    for (const auto& [id, text] : items)
      if (id >= 0xF000 && keyOf(text)) keys += keyOf(text);
    for (const auto& [id, text] : last) {
      if (id == 0) continue;
      const char key = keyOf(text);
      ASSERT_NE(key, '\0') << "no access key: " << text;
      EXPECT_EQ(keys.find(key), std::string::npos) << "the key of \"" << text << "\" is taken";
      keys += key;
    }
    // The items follow the system's own, Close among them.
    EXPECT_NE(std::find_if(items.begin(), items.end() - 6,
                           [](const auto& item) { return item.first == SC_CLOSE; }),
              items.end() - 6);

    const HWND oldWindow = window().hwnd();
    const HWND oldTip = window().tooltip();
    ASSERT_TRUE(IsWindow(oldTip));
    EXPECT_EQ(GetWindow(oldTip, GW_OWNER), oldWindow);
    PostMessageW(control("Command4"), BM_CLICK, 0, 0);
    pump();
    ASSERT_NE(window().hwnd(), oldWindow);
    EXPECT_FALSE(IsWindow(oldTip)) << "the old window's tooltip was left behind";
    EXPECT_TRUE(IsWindow(window().tooltip()));
  }
}

TEST_F(ModderWindowTest, EachCopyPutsExactlyItsTextOnTheClipboardAndDoesNothingElse) {
  TempGameDir dir;
  open();
  LaunchOptions& o = window().options();
  o.setChecked("Check11", true);
  o.setText("Text2", "game/my map \xC3\xA9");  // a space and a non-ASCII letter, verbatim
  o.setChecked("Check1", true);

  SendMessageW(window().hwnd(), WM_SYSCOMMAND, kCopyCommandLineCommand, 0);
  EXPECT_EQ(clipboardText(),
            "vesk.exe +exec lowquality.cfg +map game/my map \xC3\xA9 +seta g_tips 1 "
            "+seta com_showFPS 0 +vid_restart");
  // Windows may set the low four bits; the command is the same.
  o.setChecked("Check1", false);
  SendMessageW(window().hwnd(), WM_SYSCOMMAND, kCopyCommandLineCommand | 0x3, 0);
  EXPECT_EQ(clipboardText(), "vesk.exe +map game/my map \xC3\xA9 " + testing::kDefaultTail);
  // The console commands alone.
  SendMessageW(window().hwnd(), WM_SYSCOMMAND, kCopyConsoleCommandsCommand, 0);
  EXPECT_EQ(clipboardText(), "+map game/my map \xC3\xA9 " + testing::kDefaultTail);

  EXPECT_FALSE(vesk::testing::exists(kSettingsFile));
  EXPECT_TRUE(process.started.empty());
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(IsWindow(window().hwnd()));
}

HGLOBAL WINAPI noMemory(UINT, SIZE_T) {
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

// The text is made before the clipboard is opened: when it cannot be made, or the clipboard
// cannot be opened, the clipboard keeps what it held.
TEST(Clipboard, ACopyThatFailsLeavesTheClipboardAsItWas) {
  const HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(owner);
  struct Row {
    std::string name;
    GlobalAllocFn allocate;
    bool held;  // another window holds the clipboard open
    std::string why;
  };
  const std::vector<Row> rows = {
      {"no memory for the text", noMemory, false,
       "Could not copy to the clipboard: " + systemMessage(ERROR_NOT_ENOUGH_MEMORY)},
      {"held by another window", GlobalAlloc, true,
       "Could not open the clipboard: another program is using the clipboard. Try again in a "
       "moment."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(putOnClipboard(L"something else"));
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE letGo = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder;
    bool holding = false;
    if (row.held) {
      holder = std::thread([&] {
        holding = OpenClipboard(nullptr);
        SetEvent(opened);
        WaitForSingleObject(letGo, INFINITE);
        if (holding) CloseClipboard();
      });
      WaitForSingleObject(opened, INFINITE);
      EXPECT_TRUE(holding) << "the other window could not open the clipboard";
    }
    try {
      copyToClipboard(owner, "vesk.exe +seta g_tips 1 ", row.allocate);
      ADD_FAILURE() << "reported as copied";
    } catch (const LauncherError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what, row.why);
    }
    SetEvent(letGo);
    if (holder.joinable()) holder.join();
    CloseHandle(opened);
    CloseHandle(letGo);
    EXPECT_EQ(clipboardText(), "something else");
  }
  // And without a fault the copy goes through.
  copyToClipboard(owner, "vesk.exe +seta g_tips 1 ");
  EXPECT_EQ(clipboardText(), "vesk.exe +seta g_tips 1 ");
  DestroyWindow(owner);
}

// The shortcut as the shell reads it from the file.
struct ReadShortcut {
  std::wstring target, arguments, folder, icon, description;
  int iconIndex = -1;
};

ReadShortcut readShortcut(const std::wstring& path) {
  ReadShortcut out;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))))
    return out;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_PPV_ARGS(&file))) &&
      SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
    std::vector<wchar_t> b(40000, L'\0');
    const int n = static_cast<int>(b.size());
    if (SUCCEEDED(link->GetPath(b.data(), n, nullptr, SLGP_RAWPATH))) out.target = b.data();
    if (SUCCEEDED(link->GetArguments(b.data(), n))) out.arguments = b.data();
    if (SUCCEEDED(link->GetWorkingDirectory(b.data(), n))) out.folder = b.data();
    if (SUCCEEDED(link->GetIconLocation(b.data(), n, &out.iconIndex))) out.icon = b.data();
    if (SUCCEEDED(link->GetDescription(b.data(), n))) out.description = b.data();
  }
  if (file) file->Release();
  link->Release();
  return out;
}

std::wstring currentFolder() {
  wchar_t buffer[MAX_PATH * 2];
  GetCurrentDirectoryW(static_cast<DWORD>(std::size(buffer)), buffer);
  return buffer;
}

class ShortcutTest : public ::testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { CoUninitialize(); }
  ShortcutContent shortcutWith(std::wstring arguments) const {
    const std::wstring game = currentFolder() + L"\\vesk.exe";
    return {game, std::move(arguments), currentFolder(), game, 0, L"For the test"};
  }
  TempGameDir dir;
};

TEST_F(ShortcutTest, ReadsBackAsWrittenAndReplacesAFileOfItsName) {
  vesk::testing::writeBytes("vesk.exe", "MZ");
  vesk::testing::writeBytes("Vesk (launcher options).lnk", "not a shortcut at all");
  const std::wstring link = currentFolder() + L"\\Vesk (launcher options).lnk";
  // The boundary itself fits: 1023 characters, with the spaces and quotes left as they are.
  std::wstring arguments = L"+set fs_game \"my mod\" +map game/x ";
  arguments.resize(kShortcutArgumentsMax, L'z');
  saveShortcut(files, link, shortcutWith(arguments));

  const ReadShortcut read = readShortcut(link);
  EXPECT_EQ(read.target, currentFolder() + L"\\vesk.exe");
  EXPECT_EQ(read.arguments, arguments);
  EXPECT_EQ(read.folder, currentFolder());
  EXPECT_EQ(read.icon, currentFolder() + L"\\vesk.exe");
  EXPECT_EQ(read.iconIndex, 0);
  EXPECT_EQ(read.description, L"For the test");
  // As Launch starts the game: minimized, with the focus (it was shown normal before).
  EXPECT_EQ(vesk::testing::showCommandOf(vesk::testing::readBytes("Vesk (launcher options).lnk")),
            SW_SHOWMINIMIZED);
}

std::wstring times(int n, const std::wstring& character) {
  std::wstring out;
  for (int i = 0; i < n; ++i) out += character;
  return out;
}

// A name of 253 bytes of UTF-8 (83 kana): the shortcut is made under it, through a temporary
// name short enough for any folder. Before, "<name>.lnk.tmp" was past the 255 bytes a Linux file
// system holds, Wine cut it, and the shortcut failed with "File not found.".
TEST_F(ShortcutTest, ANameOfWideCharactersIsWrittenThroughAShortTemporaryName) {
  vesk::testing::writeBytes("vesk.exe", "MZ");
  const std::wstring name = times(83, L"\u30A2") + L".lnk";
  const std::wstring link = currentFolder() + L"\\" + name;
  saveShortcut(files, link, shortcutWith(L"+seta g_tips 1 "));
  EXPECT_EQ(readShortcut(link).arguments, L"+seta g_tips 1 ");
  std::vector<std::string> names;
  for (const auto& entry : vesk::testing::folderContents()) names.push_back(entry.first);
  EXPECT_EQ(names, (std::vector<std::string>{"vesk.exe", narrow(name)}));
}

// A name the folder does not take (too long for it, or a device's) is told in the player's
// words, nothing is written, and a file that a name cut short would have hit stays as it was.
TEST_F(ShortcutTest, ANameTheFolderDoesNotTakeIsToldAndNothingIsWritten) {
  vesk::testing::writeBytes("vesk.exe", "MZ");
  // 85 kana are the 255 bytes a Linux file system keeps of 86 kana and ".lnk".
  vesk::testing::writeBytes(narrow(times(85, L"\u30A4")), "another file");
  struct Row {
    std::string name;
    std::wstring fileName;
    bool linuxOnly;  // a file system under Wine refuses it; Windows takes it
    std::string why;
  };
  const std::string tooLong(kNameRefused);
  const std::vector<Row> rows = {
      {"256 characters", std::wstring(256, L'n') + L".lnk", false, tooLong},
      {"86 kana, past 255 bytes", times(86, L"\u30A2") + L".lnk", true, tooLong},
      {"cut short, the name of another file", times(86, L"\u30A4") + L".lnk", true, tooLong},
      {"con", L"con.lnk", false, reservedNameReason("con")},
      {"NUL with an extension of its own", L"NUL.txt.lnk", false, reservedNameReason("NUL")},
      {"com1", L"com1.lnk", false, reservedNameReason("com1")},
      {"lpt9", L"Lpt9.lnk", false, reservedNameReason("Lpt9")},
  };
  const bool wine = vesk::testing::underWine();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.linuxOnly && !wine) continue;
    const std::wstring link = currentFolder() + L"\\" + row.fileName;
    const auto before = vesk::testing::folderContents();
    try {
      saveShortcut(files, link, shortcutWith(L"+seta g_tips 1 "));
      ADD_FAILURE() << "made";
    } catch (const LauncherError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Could not create the shortcut \"" + narrow(link) + "\": " + row.why);
    }
    EXPECT_EQ(vesk::testing::differences(before, vesk::testing::folderContents()), "");
  }
}

TEST_F(ShortcutTest, TooLongForAShortcutOrUnwritableIsRefusedWithTheReason) {
  const std::wstring link = currentFolder() + L"\\Vesk (launcher options).lnk";
  vesk::testing::writeBytes("Vesk (launcher options).lnk", "an older one");
  try {
    saveShortcut(files, link, shortcutWith(std::wstring(kShortcutArgumentsMax + 1, L'a')));
    FAIL() << "a line the shortcut cannot hold was accepted";
  } catch (const LauncherError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Could not create the shortcut \"" + narrow(link) +
                  "\": its console commands are 1024 characters long, and a shortcut holds at most "
                  "1023. Nothing was written.");
  }
  EXPECT_EQ(vesk::testing::readBytes("Vesk (launcher options).lnk"), "an older one");

  const std::wstring nowhere = currentFolder() + L"\\no such folder\\x.lnk";
  try {
    saveShortcut(files, nowhere, shortcutWith(L"+seta g_tips 1 "));
    FAIL() << "a shortcut in a missing folder was reported as made";
  } catch (const LauncherError& e) {
    const std::string head = "Could not create the shortcut \"" + narrow(nowhere) + "\": ";
    const std::string what = e.what();
    ASSERT_EQ(what.substr(0, head.size()), head);
    EXPECT_GT(what.size(), head.size() + 3) << "no reason given";
  }
}

// A temporary shortcut left by a crash, read-only, hidden and system, is cleared: none of its
// attributes reach the new shortcut, and nothing of it is left.
TEST_F(ShortcutTest, AStaleTemporaryShortcutLeavesNothingOnTheNewOne) {
  vesk::testing::writeBytes("vesk.exe", "MZ");
  const std::string name = "Vesk (launcher options).lnk";
  const std::string temporary = "VeskLauncher-shortcut.tmp";
  vesk::testing::writeBytes(temporary, "left by a crash");
  constexpr DWORD stale = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  ASSERT_TRUE(SetFileAttributesW(wide(temporary).c_str(), stale));
  const std::wstring link = currentFolder() + L"\\" + wide(name);
  saveShortcut(files, link, shortcutWith(L"+seta g_tips 1 "));

  EXPECT_EQ(readShortcut(link).arguments, L"+seta g_tips 1 ");
  EXPECT_EQ(GetFileAttributesW(link.c_str()) & (stale | FILE_ATTRIBUTE_DIRECTORY), 0u);
  EXPECT_EQ(GetFileAttributesW(wide(temporary).c_str()), INVALID_FILE_ATTRIBUTES);
  const auto contents = vesk::testing::folderContents();
  std::vector<std::string> names;
  for (const auto& entry : contents) names.push_back(entry.first);
  EXPECT_EQ(names, (std::vector<std::string>{name, "vesk.exe"}));
}

// Something under the temporary shortcut's name that cannot be cleared, a folder or a file another
// program holds open, is named for the player, who could not tell why the desktop refused them
// ("Access denied."); nothing is written, and it and an older shortcut stay as they were.
TEST_F(ShortcutTest, ATemporaryNameThatCannotBeClearedIsToldForWhatItIs) {
  vesk::testing::writeBytes("vesk.exe", "MZ");
  const std::string name = "Vesk.lnk";
  const std::string temporary = "VeskLauncher-shortcut.tmp";
  const std::wstring link = currentFolder() + L"\\" + wide(name);
  struct Row {
    const char* name;
    bool folder;  // else a file held open, sharing nothing
    std::string why;
  };
  const Row rows[] = {
      {"a folder", true,
       "a folder named \"VeskLauncher-shortcut.tmp\" is in the way there. Move or rename it, "
       "then try again."},
      {"a file held open", false,
       "\"VeskLauncher-shortcut.tmp\" there is in use by another program. Close that program, "
       "then try again."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vesk::testing::writeBytes(name, "an older shortcut");
    HANDLE held = INVALID_HANDLE_VALUE;
    if (row.folder) {
      ASSERT_TRUE(CreateDirectoryW(wide(temporary).c_str(), nullptr));
    } else {
      vesk::testing::writeBytes(temporary, "another program's");
      held =
          CreateFileW(wide(temporary).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    try {
      saveShortcut(files, link, shortcutWith(L"+seta g_tips 1 "));
      ADD_FAILURE() << "made through a temporary name in the way";
    } catch (const LauncherError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Could not create the shortcut \"" + narrow(link) + "\": " + row.why);
    }
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(vesk::testing::readBytes(name), "an older shortcut");
    const DWORD a = GetFileAttributesW(wide(temporary).c_str());
    ASSERT_NE(a, INVALID_FILE_ATTRIBUTES) << "what was in the way was removed";
    EXPECT_EQ((a & FILE_ATTRIBUTE_DIRECTORY) != 0, row.folder);
    if (row.folder) {
      RemoveDirectoryW(wide(temporary).c_str());
    } else {
      EXPECT_EQ(vesk::testing::readBytes(temporary), "another program's");
      DeleteFileW(wide(temporary).c_str());
    }
  }
}

// The Save dialog opens in the first of the desktop, the profile and the game folder that is a
// folder: a profile may have no Desktop folder.
TEST_F(ShortcutTest, TheDialogsFolderIsTheFirstThatExists) {
  vesk::testing::writeBytes("a file", "");
  ASSERT_TRUE(CreateDirectoryW(L"profile", nullptr));
  const std::wstring here = currentFolder();
  const std::wstring missing = here + L"\\Desktop", file = here + L"\\a file";
  const std::wstring profile = here + L"\\profile";
  struct Row {
    const char* name;
    std::vector<std::wstring> nearestFirst;
    std::wstring expected;
  };
  const std::vector<Row> rows = {
      {"the nearest, a folder", {profile, here}, profile},
      {"no desktop", {missing, profile, here}, profile},
      {"a file where the desktop was", {file, profile, here}, profile},
      {"no desktop and no profile", {missing, L"", here}, here},
      {"none of them", {missing, file}, L""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(firstExistingFolder(row.nearestFirst), row.expected);
  }
  RemoveDirectoryW(L"profile");
}

// The new shortcut is made beside the older one and moves over it only once it has been read
// back whole: a replacement that fails leaves the older shortcut as it was, and nothing else.
TEST_F(ShortcutTest, AFailedReplacementKeepsTheOlderShortcut) {
  vesk::testing::writeBytes("vesk.exe", "MZ");
  const std::string name = "Vesk (launcher options).lnk";
  const std::wstring link = currentFolder() + L"\\" + wide(name);
  struct Row {
    std::string name;
    ShortcutContent shortcut;
    bool readOnly;  // the older shortcut
    std::string why;
  };
  // A game in another folder, as the shortcut of a launcher there would have it.
  const auto inFolder = [&](const std::wstring& folder) {
    ShortcutContent s = shortcutWith(L"+seta g_tips 1 ");
    s.target = s.iconFile = folder + L"\\vesk.exe";
    s.workingDirectory = folder;
    return s;
  };
  ShortcutContent longTarget = shortcutWith(L"+seta g_tips 1 ");
  longTarget.target = currentFolder() + L"\\" + std::wstring(300, L'v') + L".exe";
  ShortcutContent longTargetAndNul = longTarget;
  longTargetAndNul.arguments = std::wstring(L"+set fs_game my\0mod ", 21);
  ShortcutContent folderAndNul = shortcutWith(L"+seta g_tips 1 ");
  folderAndNul.workingDirectory = currentFolder() + std::wstring(L"\0\\other", 7);
  std::wstring folder252 = currentFolder();
  while (folder252.size() < 252)
    folder252 += L"\\" + std::wstring(std::min<std::size_t>(100, 251 - folder252.size()), L'f');
  const auto unkept = [](const std::string& parts) {
    return "the saved shortcut did not hold " + parts +
           " whole, so it was not kept; an older one stays as it was.";
  };
  const std::vector<Row> rows = {
      // A NUL ends what the shell stores, so the file holds less than was asked for.
      {"arguments the shell does not store whole",
       shortcutWith(std::wstring(L"+set fs_game my\0mod ", 21)), false,
       unkept("the console commands")},
      {"a target longer than the shell stores", longTarget, false, unkept("the game's path")},
      // 252 characters: the game's path is 261, past what the shell stores; the folder fits.
      {"a game folder of 252 characters", inFolder(folder252), false, unkept("the game's path")},
      // Wine's shell keeps the path in the code page, where an emoji is "??".
      {"a game folder with a character outside the code page",
       inFolder(currentFolder() + L"\\game \U0001F600"), false, unkept("the game's path")},
      {"a target and arguments the shell does not store", longTargetAndNul, false,
       unkept("the game's path and the console commands")},
      // Kept, the game would start in another folder than its own.
      {"a game folder the shell stores only up to a NUL", folderAndNul, false,
       unkept("the game folder")},
      {"a read-only older shortcut", shortcutWith(L"+seta developer 1 "), true,
       win32::systemMessage(ERROR_ACCESS_DENIED)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    saveShortcut(files, link, shortcutWith(L"+seta g_tips 1 "));
    if (row.readOnly) vesk::testing::setReadOnly(name, true);
    const auto before = vesk::testing::folderContents();
    try {
      saveShortcut(files, link, row.shortcut);
      ADD_FAILURE() << "replaced";
    } catch (const LauncherError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Could not create the shortcut \"" + narrow(link) + "\": " + row.why);
    }
    EXPECT_EQ(vesk::testing::differences(before, vesk::testing::folderContents()), "");
    EXPECT_EQ(readShortcut(link).arguments, L"+seta g_tips 1 ");
    vesk::testing::setReadOnly(name, false);
  }
}

}  // namespace
}  // namespace vesk::win32
