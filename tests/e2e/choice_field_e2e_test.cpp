// A choice field's text and the options stay the same whatever changed the text: typing,
// picking, the list opened and closed without a pick, which completes a typed "ultra" to the
// entry "Ultra" without a word to the window, and another program setting the text. Played
// with real keys and clicks, as a player's hand makes them, and read back where it counts: in
// the game's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/clipboard_win32.h"

namespace vesk::e2e {
namespace {

// A key as the keyboard sends it to the focus: through the launcher's message loop, as a
// key-down and a key-up; with Alt held, as the system's keys with the context bit set.
void press(const Launcher& l, UINT vk, bool withAlt = false) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(l.window(), nullptr), &info));
  ASSERT_TRUE(info.hwndFocus) << "nothing has the focus";
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  const LPARAM alt = withAlt ? LPARAM{1} << 29 : 0;
  const UINT down = withAlt ? WM_SYSKEYDOWN : WM_KEYDOWN;
  const UINT up = withAlt ? WM_SYSKEYUP : WM_KEYUP;
  ASSERT_TRUE(PostMessageW(info.hwndFocus, down, vk, scan | alt | 1));
  ASSERT_TRUE(PostMessageW(info.hwndFocus, up, vk, scan | alt | 1 | (LPARAM{3} << 30)));
}

// Input from the keyboard and the mouse is read after everything posted (Launcher::sync), so
// its effect is waited for by what it shows.
template <typename Condition>
bool waitUntil(Condition done) {
  for (const ULONGLONG end = GetTickCount64() + 10000; GetTickCount64() < end; Sleep(5))
    if (done()) return true;
  return false;
}

DWORD_PTR ask(HWND h, UINT message) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(h, message, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
  return result;
}

// What is typed next replaces the whole text.
void selectAll(Launcher& l, HWND combo) {
  ASSERT_TRUE(PostMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1)));
  l.sync();
}

void clickAt(POINT at) {
  ASSERT_TRUE(SetCursorPos(at.x, at.y));
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(SendInput(2, in, sizeof(INPUT)), 2u);
}

// The drop-down's arrow, and a spot of its text, in screen coordinates.
POINT arrowOf(HWND combo) {
  RECT r{};
  GetWindowRect(combo, &r);
  return {r.right - 6, (r.top + r.bottom) / 2};
}
POINT textOf(HWND combo) {
  RECT r{};
  GetWindowRect(combo, &r);
  return {r.left + 8, (r.top + r.bottom) / 2};
}

bool dropped(HWND combo) { return ask(combo, CB_GETDROPPEDSTATE) != 0; }

enum class Open { F4, AltDown, Arrow };
enum class Close { F4, Escape, Arrow, Elsewhere };

const char* nameOf(Open o) {
  switch (o) {
    case Open::F4:
      return "opened with F4";
    case Open::AltDown:
      return "opened with Alt+Down";
    case Open::Arrow:
      return "opened with a click on the arrow";
  }
  return "";
}
const char* nameOf(Close c) {
  switch (c) {
    case Close::F4:
      return "closed with F4";
    case Close::Escape:
      return "closed with Esc";
    case Close::Arrow:
      return "closed with a click on the arrow";
    case Close::Elsewhere:
      return "closed with a click on the title bar";
  }
  return "";
}

void openList(Launcher& l, HWND combo, Open how) {
  if (how == Open::F4) press(l, VK_F4);
  if (how == Open::AltDown) press(l, VK_DOWN, true);
  if (how == Open::Arrow) clickAt(arrowOf(combo));
  ASSERT_TRUE(waitUntil([&] { return dropped(combo); })) << "the list did not open";
  l.sync();
}

void closeList(Launcher& l, HWND combo, Close how) {
  if (how == Close::F4) press(l, VK_F4);
  if (how == Close::Escape) press(l, VK_ESCAPE);
  if (how == Close::Arrow) clickAt(arrowOf(combo));
  if (how == Close::Elsewhere) {
    const RECT w = l.windowRect();
    clickAt({(w.left + w.right) / 2, w.top + (l.clientRect().top - w.top) / 2});
  }
  ASSERT_TRUE(waitUntil([&] { return !dropped(combo); })) << "the list did not close";
  l.sync();
}

struct Field {
  const char* box;
  const char* combo;
  const char* typed;
  const char* shown;    // what the drop-down completes the typed text to
  const char* command;  // what that entry sends
};

const Field kFields[] = {
    {"Check1", "Combo2", "ultra", "Ultra", "+exec ultraquality.cfg "},
    {"Check6", "Combo3", "1600", "1600x1200", "+seta r_mode 8 "},
    {"Check3", "Combo1", "Tide", "Tidewater", "+map game/wreckyardboss.map "},
};

TEST(ChoiceField, TheListOpenedAndClosedWithoutAPickSendsWhatTheFieldShows) {
  const Open opens[] = {Open::F4, Open::AltDown, Open::Arrow};
  const Close closes[] = {Close::F4, Close::Escape, Close::Arrow, Close::Elsewhere};
  int n = 0;
  for (Open open : opens) {
    for (Close close : closes) {
      const Field& f = kFields[n++ % std::size(kFields)];
      SCOPED_TRACE(std::string(f.combo) + ", " + nameOf(open) + ", " + nameOf(close));
      Launcher l;
      l.click(f.box);
      const HWND combo = l.control(f.combo);
      ASSERT_TRUE(l.enabled(f.combo));
      clickAt(textOf(combo));
      ASSERT_TRUE(waitUntil([&] { return l.focused() == f.combo; }));
      selectAll(l, combo);
      l.type(f.combo, f.typed);
      ASSERT_EQ(l.text(f.combo), f.typed);
      openList(l, combo, open);
      closeList(l, combo, close);
      const std::string shown = l.text(f.combo);
      EXPECT_EQ(shown, f.shown);
      l.click("Command1");
      ASSERT_TRUE(l.waitForExit());
      const std::string record = l.waitForGameRecord();
      EXPECT_NE(record.find(f.command), std::string::npos) << record;
    }
  }
}

// The other ways a field's text changes, each followed by Launch: keys walking a dropped list
// and Enter taking its entry, a paste, and an undo of that paste (back to a text that matches
// no entry, which sends nothing).
TEST(ChoiceField, KeysInTheListPasteAndUndoSendWhatTheFieldShows) {
  struct Case {
    const char* name;
    const char* shown;
    bool sendsUltra;
  };
  for (const Case c : {Case{"Down twice in the open list, then Enter", "Ultra", true},
                       Case{"paste", "Ultra", true}, Case{"paste, then undo", "ultr", false}}) {
    SCOPED_TRACE(c.name);
    Launcher l;
    l.click("Check1");
    const HWND combo = l.control("Combo2");
    clickAt(textOf(combo));
    ASSERT_TRUE(waitUntil([&] { return l.focused() == "Combo2"; }));
    selectAll(l, combo);
    const std::string how = c.name;
    if (how.starts_with("Down")) {
      // From "Low": "Medium", "High"... the list's order is the game's.
      const std::vector<std::string> entries = l.listEntries("Combo2");
      ASSERT_EQ(entries.back(), "Ultra");
      openList(l, combo, Open::F4);
      for (std::size_t i = 1; i < entries.size(); ++i) press(l, VK_DOWN);
      l.sync();
      press(l, VK_RETURN);
      ASSERT_TRUE(waitUntil([&] { return !dropped(combo); }));
      l.sync();
    } else {
      l.type("Combo2", "ultr");
      ASSERT_TRUE(testing::putOnClipboard(L"Ultra"));
      selectAll(l, combo);
      ASSERT_TRUE(PostMessageW(combo, WM_PASTE, 0, 0));
      l.sync();
      if (how.ends_with("undo")) {
        ASSERT_TRUE(PostMessageW(FindWindowExW(combo, nullptr, L"Edit", nullptr), WM_UNDO, 0, 0));
        l.sync();
      }
    }
    EXPECT_EQ(l.text("Combo2"), c.shown);
    l.click("Command1");
    ASSERT_TRUE(l.waitForExit());
    const std::string record = l.waitForGameRecord();
    EXPECT_EQ(record.find("+exec ultraquality.cfg ") != std::string::npos, c.sendsUltra) << record;
    EXPECT_EQ(record.find("+exec "), record.find("+exec ultraquality.cfg ")) << record;
  }
}

// What one Launch left: the command line the game got, and the stored settings.
struct Launched {
  std::string commandLine;
  std::string settings;
};

// Launch pressed as a button's message does, or clicked with the mouse, which takes the focus
// from the field first.
Launched launchNow(Launcher& l, bool withTheMouse) {
  if (withTheMouse) {
    RECT r{};
    GetWindowRect(l.control("Command1"), &r);
    clickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  } else {
    l.click("Command1");
  }
  if (!l.waitForExit()) {
    ADD_FAILURE() << "the launcher did not end";
    return {};
  }
  const std::string record = l.waitForGameRecord();
  const std::string key = "command line: ";
  const std::size_t at = record.find(key);
  const std::size_t end = record.find("\r\n", at);
  if (at == std::string::npos || end == std::string::npos) {
    ADD_FAILURE() << record;
    return {};
  }
  return {record.substr(at + key.size(), end - at - key.size()), l.readFile(kSettingsFile)};
}

// Where another program sends its message: the drop-down itself, the drop-down's own edit
// box, or a text field.
enum class Road { DropDown, ItsEdit, TextField };

HWND targetOf(const Launcher& l, Road road, const char* field) {
  const HWND h = l.control(field);
  return road == Road::ItsEdit ? FindWindowExW(h, nullptr, L"Edit", nullptr) : h;
}

// Dictation, a screen reader or a macro tool puts a text in a field with WM_SETTEXT, sent to
// the drop-down, to the drop-down's own edit box, or to a text field; or it clears the
// drop-down's selected text with WM_CLEAR, or selects an entry with CB_SETCURSEL. None of them
// says a word to the window. Launch sends and stores what the same text typed by hand (or
// deleted with the Delete key) does. A text that is no entry sends nothing.
TEST(ChoiceField, ATextSetByAnotherProgramLaunchesAsTheSameTextTyped) {
  struct Case {
    const char* name;
    Road road;
    const char* box;
    const char* field;
    UINT message;          // what the other program sends
    const char* text;      // set, or typed; empty: the whole text cleared
    bool focusAndMouse;    // the field has the focus, and Launch is clicked with the mouse
    const char* sends;     // in the command line
    const char* sendsNot;  // nowhere in it
  };
  const Case cases[] = {
      {"to the drop-down", Road::DropDown, "Check3", "Combo1", WM_SETTEXT, "Copper Line", false,
       "+map game/cisternb.map ", nullptr},
      {"to its edit box", Road::ItsEdit, "Check1", "Combo2", WM_SETTEXT, "High", false,
       "+exec highquality.cfg ", nullptr},
      {"to a text field", Road::TextField, "Check9", "Text3", WM_SETTEXT, "110", false,
       "+seta g_fov 110 ", nullptr},
      {"to the edit box that has the focus, Launch clicked", Road::ItsEdit, "Check6", "Combo3",
       WM_SETTEXT, "1600x1200", true, "+seta r_mode 8 ", nullptr},
      {"to the drop-down, no entry's text", Road::DropDown, "Check3", "Combo1", WM_SETTEXT,
       "copper line", false, nullptr, "+map "},
      {"to its edit box, no entry's text", Road::ItsEdit, "Check1", "Combo2", WM_SETTEXT, "high",
       false, nullptr, "+exec "},
      {"to the drop-down", Road::DropDown, "Check1", "Combo2", WM_CLEAR, "", false, nullptr,
       "+exec "},
      {"to the drop-down, its last entry", Road::DropDown, "Check1", "Combo2", CB_SETCURSEL,
       "Ultra", false, "+exec ultraquality.cfg ", nullptr},
  };
  for (const Case& c : cases) {
    const char* sent = c.message == WM_SETTEXT ? "WM_SETTEXT"
                       : c.message == WM_CLEAR ? "WM_CLEAR"
                                               : "CB_SETCURSEL";
    SCOPED_TRACE(std::string(sent) + " " + c.name + ": \"" + c.text + "\"");
    Launched set, typed;
    for (const bool byHand : {false, true}) {
      Launcher l;
      l.click(c.box);
      const HWND field = l.control(c.field);
      if (c.focusAndMouse) {
        clickAt(textOf(field));
        ASSERT_TRUE(waitUntil([&] { return l.focused() == c.field; }));
      }
      if (c.road == Road::TextField) {
        ASSERT_TRUE(PostMessageW(field, EM_SETSEL, 0, -1));
      } else {
        selectAll(l, field);
      }
      const std::string text = c.text;
      if (byHand && text.empty()) {
        const HWND edit = targetOf(l, Road::ItsEdit, c.field);
        ASSERT_TRUE(PostMessageW(edit, WM_KEYDOWN, VK_DELETE, 1));
        ASSERT_TRUE(PostMessageW(edit, WM_KEYUP, VK_DELETE, 1 | (LPARAM{3} << 30)));
        l.sync();
      } else if (byHand) {
        l.type(c.field, text);
      } else {
        const HWND to = targetOf(l, c.road, c.field);
        ASSERT_TRUE(to);
        DWORD_PTR result = 0;
        const std::wstring set = wide(text);
        const WPARAM entry = c.message == CB_SETCURSEL ? l.listEntries(c.field).size() - 1 : 0;
        const LPARAM what = c.message == WM_SETTEXT ? reinterpret_cast<LPARAM>(set.c_str()) : 0;
        ASSERT_TRUE(
            SendMessageTimeoutW(to, c.message, entry, what, SMTO_ABORTIFHUNG, 5000, &result));
      }
      ASSERT_TRUE(waitUntil([&] { return l.text(c.field) == text; })) << l.text(c.field);
      (byHand ? typed : set) = launchNow(l, c.focusAndMouse);
    }
    EXPECT_EQ(set.commandLine, typed.commandLine);
    EXPECT_EQ(set.settings, typed.settings);
    if (c.sends) {
      EXPECT_NE(set.commandLine.find(c.sends), std::string::npos) << set.commandLine;
    }
    if (c.sendsNot) {
      EXPECT_EQ(set.commandLine.find(c.sendsNot), std::string::npos) << set.commandLine;
    }
  }
}

// Behind a text set from outside, the drop-down selects the entry of exactly that text, or
// none: the arrow keys go on from the text the field shows, not from the entry it showed
// before. A text with a line break keeps the part before it, as a text field does.
TEST(ChoiceField, ATextSetByAnotherProgramSelectsItsOwnEntryOrNone) {
  struct Case {
    const char* name;
    Road road;
    int pickedBefore;       // the entry selected before the text is set
    const wchar_t* text;    // set from outside
    const char* shown;      // what the field then shows
    LRESULT selected;       // its entry, or CB_ERR
    const char* afterDown;  // what the Down key then shows; null: not asked
    const char* sends;      // what Launch then sends
  };
  const Case cases[] = {
      {"an entry, to the drop-down", Road::DropDown, 0, L"High", "High", 2, "Ultra",
       "+exec ultraquality.cfg "},
      {"an entry, to its edit box", Road::ItsEdit, 0, L"Medium", "Medium", 1, "High",
       "+exec highquality.cfg "},
      {"no entry, to its edit box", Road::ItsEdit, 2, L"Best", "Best", CB_ERR, nullptr, nullptr},
      {"no entry, to the drop-down", Road::DropDown, 1, L"high", "high", CB_ERR, nullptr, nullptr},
      {"an entry and a line break", Road::ItsEdit, 0, L"High\nsecond", "High", 2, "Ultra",
       "+exec ultraquality.cfg "},
      {"no entry and a line break", Road::DropDown, 2, L"Best\r\nsecond", "Best", CB_ERR, nullptr,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launcher l;
    l.click("Check1");
    const HWND combo = l.control("Combo2");
    l.pick("Combo2", c.pickedBefore);
    ASSERT_EQ(ask(combo, CB_GETCURSEL), static_cast<DWORD_PTR>(c.pickedBefore));
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(targetOf(l, c.road, "Combo2"), WM_SETTEXT, 0,
                                    reinterpret_cast<LPARAM>(c.text), SMTO_ABORTIFHUNG, 5000,
                                    &result));
    l.sync();
    EXPECT_EQ(l.text("Combo2"), c.shown);
    EXPECT_EQ(static_cast<LRESULT>(ask(combo, CB_GETCURSEL)), c.selected);
    if (!c.afterDown) continue;
    clickAt(textOf(combo));
    ASSERT_TRUE(waitUntil([&] { return l.focused() == "Combo2"; }));
    press(l, VK_DOWN);
    EXPECT_TRUE(waitUntil([&] { return l.text("Combo2") == c.afterDown; })) << l.text("Combo2");
    l.click("Command1");
    ASSERT_TRUE(l.waitForExit());
    const std::string record = l.waitForGameRecord();
    EXPECT_NE(record.find(c.sends), std::string::npos) << record;
  }
}

}  // namespace
}  // namespace vesk::e2e
