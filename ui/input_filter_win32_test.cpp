// The message loop's decisions on input, from messages made by hand: when the tooltips are
// wanted, and which Enter is a held key's repeat.
#include "ui/input_filter_win32.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesk::win32 {
namespace {

// Fields not passed stay zero: the window handle is null, and a row without `pt` has the pointer
// at (0, 0).
MSG message(UINT m, WPARAM wParam = 0, LPARAM lParam = 0, POINT pt = {}) {
  MSG msg{};
  msg.message = m;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.pt = pt;
  return msg;
}

TEST(InputFilter, TheTipsAreWantedAtTheFirstRealMoveClickOrKey) {
  InputFilter filter;
  // Every row is judged against this resting point. wantsTooltips is const, so one filter serves
  // all rows and their order doesn't matter.
  filter.windowShown(POINT{300, 200});
  struct Row {
    const char* what;
    MSG msg;
    bool wanted;
  };
  // The moves away differ from (300, 200) in one coordinate each, x by 1 or y by 10, so either
  // must be enough. The first click is at the resting point itself: it counts without any
  // movement.
  for (const Row& r : {
           Row{"the move a window sends where the pointer rests",
               message(WM_MOUSEMOVE, 0, 0, {300, 200}), false},
           Row{"the same over the title bar", message(WM_NCMOUSEMOVE, 0, 0, {300, 200}), false},
           Row{"a move away", message(WM_MOUSEMOVE, 0, 0, {301, 200}), true},
           Row{"a move over the title bar", message(WM_NCMOUSEMOVE, 0, 0, {300, 190}), true},
           Row{"a click", message(WM_LBUTTONDOWN, 0, 0, {300, 200}), true},
           Row{"a click on the title bar", message(WM_NCLBUTTONDOWN), true},
           Row{"a key", message(WM_KEYDOWN, VK_TAB), true},
           Row{"Alt and a key", message(WM_SYSKEYDOWN, VK_SPACE), true},
           Row{"a key let go", message(WM_KEYUP, VK_TAB), false},
           Row{"a character", message(WM_CHAR, 'a'), false},
           Row{"a paint", message(WM_PAINT), false},
       }) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(filter.wantsTooltips(r.msg), r.wanted);
  }
}

TEST(InputFilter, OnlyTheRepeatsOfAHeldEnterOnAButtonAreHeld) {
  const LPARAM first = 1;                       // one press, the key was up before
  // Bit 30 of a key message's lParam is the previous key state, the low 16 bits the repeat count:
  // 0x40000001 here.
  const LPARAM repeat = 1 | (LPARAM{1} << 30);  // the key was down already
  // A key-up has bits 30 and 31 both set, giving 0xC0000001. Shifting an LPARAM rather than an int
  // keeps the sign from spreading into the upper half where LPARAM has 64 bits.
  const LPARAM release = repeat | (LPARAM{1} << 31);
  struct Row {
    const char* what;
    MSG msg;
    bool onButton;
    bool held;
  };
  // Only the second row is held; each other row changes one condition of it. The release still
  // carries bit 30, so that bit alone cannot decide.
  for (const Row& r : {
           Row{"Enter pressed on a button", message(WM_KEYDOWN, VK_RETURN, first), true, false},
           Row{"Enter repeating on a button", message(WM_KEYDOWN, VK_RETURN, repeat), true, true},
           Row{"Enter repeating in a field", message(WM_KEYDOWN, VK_RETURN, repeat), false, false},
           Row{"Space repeating on a button", message(WM_KEYDOWN, VK_SPACE, repeat), true, false},
           Row{"Enter let go", message(WM_KEYUP, VK_RETURN, release), true, false},
       }) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(InputFilter::isHeldEnter(r.msg, r.onButton), r.held);
  }
}

TEST(InputFilter, OnlyTheRepeatsOfAKeyWhoseFirstPressWentElsewhereAreStray) {
  const LPARAM first = 1;
  const LPARAM repeat = 1 | (LPARAM{1} << 30);
  const LPARAM release = repeat | (LPARAM{1} << 31);
  // `stray` is the answer expected after all the earlier steps of the row.
  struct Step {
    MSG msg;
    bool stray;
  };
  struct Row {
    const char* what;
    std::vector<Step> steps;
  };
  // A stray key stays stray on each repeat until a first key-down arrives. The record is per key:
  // X held here doesn't vouch for L. A release must clear it, or the last row's repeat of O would
  // pass as the window's own.
  const Row rows[] = {
      {"held in the window",
       {{message(WM_KEYDOWN, 'P', first), false},
        {message(WM_KEYDOWN, 'P', repeat), false},
        {message(WM_KEYUP, 'P', release), false}}},
      {"first press taken by the menu",
       {{message(WM_KEYDOWN, 'P', repeat), true},
        {message(WM_KEYDOWN, 'P', repeat), true},
        {message(WM_KEYUP, 'P', release), false},
        {message(WM_KEYDOWN, 'P', first), false},
        {message(WM_KEYDOWN, 'P', repeat), false}}},
      {"another key held here meanwhile",
       {{message(WM_KEYDOWN, 'X', first), false},
        {message(WM_KEYDOWN, 'L', repeat), true},
        {message(WM_KEYDOWN, 'X', repeat), false}}},
      {"a press let go elsewhere, then a press taken by the menu",
       {{message(WM_KEYDOWN, 'O', first), false},
        {message(WM_KEYUP, 'O', release), false},
        {message(WM_KEYDOWN, 'O', repeat), true}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new filter for each row, because isStrayRepeat remembers keys: the second row ends with P
    // still down.
    InputFilter filter;
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
      SCOPED_TRACE(i);
      MSG msg = row.steps[i].msg;
      EXPECT_EQ(filter.isStrayRepeat(msg), row.steps[i].stray);
    }
  }
}

}  // namespace
}  // namespace vesk::win32
