// The tooltips as the player sees them: each shows the lines its text has, whole (the tooltip
// control breaks none of them itself; Wine's would break a command after its "/"), and lies
// inside the work area of its monitor, off the control it is about. Run at 96, 144 and 192 DPI.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dpi_win32.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/expected_window.h"

namespace vesk::e2e {
namespace {

// Options whose tips are long: Launch's command line with a level, a user map and a mod (whose
// commands hold a "/" and spaces), and the level table's 24 lines.
void chooseLongTips(Launcher& l) {
  for (const char* box : {"Check1", "Check2", "Check3", "Check6", "Check10", "Check11", "Check13",
                          "Check14", "Check16", "Check18", "Check19", "Check21", "Check22",
                          "Check23", "Check26", "Check27", "Check28"})
    l.click(box);
  l.type("Text1", "two ");  // "two boltcutter"
}

// What a tip shows, measured in the message font at the window's DPI, as the tips draw it.
class TipFont {
 public:
  explicit TipFont(UINT dpi) {
    LOGFONTW lf = win32::messageFont(dpi);
    font_ = CreateFontIndirectW(&lf);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, font_);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    lineHeight_ = tm.tmHeight + tm.tmExternalLeading;
  }
  ~TipFont() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(font_);
  }
  TipFont(const TipFont&) = delete;
  TipFont& operator=(const TipFont&) = delete;

  int lineHeight() const { return lineHeight_; }
  int width(const std::string& line) const {
    const std::wstring w = wide(line);
    SIZE size{};
    GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &size);
    return size.cx;
  }
  // The widest of the text's lines.
  int widest(const std::string& text) const {
    int out = 0;
    for (const std::string& line : lines(text)) out = std::max(out, width(line));
    return out;
  }
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      out.push_back(text.substr(at, end - at));
    out.push_back(text.substr(at));
    return out;
  }

 private:
  HFONT font_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
  int lineHeight_ = 0;
};

struct ShownTip {
  std::string text;
  RECT rect{};
};

std::optional<ShownTip> tipOnScreen(const Launcher& l) {
  const auto text = l.tooltipShown();
  HWND tip = l.topLevelWindow(L"tooltips_class32");
  if (!text || !tip) return std::nullopt;
  ShownTip out{*text};
  GetWindowRect(tip, &out.rect);
  return out;
}

RECT workAreaOf(const RECT& r) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

// What every tip must be. `frame` is the size a tip has beyond its text's lines (its border
// and margins), from a tip of one short line; `uncovered` is what it may not cover: its control
// for the keyboard's tip, the mouse for the mouse's (which may cover the control under it).
void expectWholeAndOnScreen(const ShownTip& tip, const RECT& control, const RECT& uncovered,
                            const TipFont& font, SIZE frame) {
  const int width = tip.rect.right - tip.rect.left;
  const int height = tip.rect.bottom - tip.rect.top;
  const auto lines = static_cast<int>(TipFont::lines(tip.text).size());
  // As many lines as its text has, each whole: had the control broken one, the tip would be
  // taller, and narrower than its widest line.
  EXPECT_EQ(height - frame.cy, lines * font.lineHeight()) << tip.text;
  EXPECT_NEAR(width - frame.cx, font.widest(tip.text), 2) << tip.text;
  const RECT work = workAreaOf(control);
  EXPECT_GE(tip.rect.left, work.left);
  EXPECT_GE(tip.rect.top, work.top);
  EXPECT_LE(tip.rect.right, work.right);
  if (height <= work.bottom - work.top) {
    EXPECT_LE(tip.rect.bottom, work.bottom);
  }
  RECT over{};
  EXPECT_FALSE(IntersectRect(&over, &tip.rect, &uncovered)) << "the tip covers what it is about";
}

std::string screenshotName(const Launcher& l, const char* what) {
  return "screenshots\\tip-" + std::string(what) + "-" + std::to_string(l.dpi()) + "dpi.bmp";
}

void screenshotWithTip(const Launcher& l, const ShownTip& tip, const char* what) {
  RECT area = l.windowRect();
  UnionRect(&area, &area, &tip.rect);
  // What of it is on the screen: a tip that runs off shows as cut.
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  IntersectRect(&area, &area, &screen);
  CreateDirectoryW(L"screenshots", nullptr);
  l.screenshotArea(screenshotName(l, what), area);
}

// The keyboard's tip of every control that Tab reaches, then the mouse's over Launch, the
// level box and a greyed field; screenshots of some for the record.
TEST(TipOnScreen, EveryTipShowsItsLinesWholeInsideTheWorkArea) {
  mouseOutOfTheWay();
  Launcher l;
  chooseLongTips(l);
  const TipFont font(l.dpi());

  // The frame around a tip's text, from a tip of one line (the mouse's: a tracking tip is
  // drawn the same).
  const auto one = hover(l, "Check14");
  ASSERT_EQ(one.value_or("(no tip)"), "+cm_backfaceCull 1");
  const auto oneShown = tipOnScreen(l);
  ASSERT_TRUE(oneShown);
  const SIZE frame{oneShown->rect.right - oneShown->rect.left - font.width(*one),
                   oneShown->rect.bottom - oneShown->rect.top - font.lineHeight()};
  mouseOutOfTheWay();

  // Round the whole Tab cycle, back to where the clicks left the focus.
  const std::string start = l.focused();
  ASSERT_FALSE(start.empty());
  std::size_t tips = 0;
  for (std::size_t i = 0; i < testing::kTabOrder.size(); ++i) {
    l.pressTab();
    const std::string name = l.focused();
    const auto tip = tipOnScreen(l);
    SCOPED_TRACE("the keyboard's tip of " + name);
    ASSERT_TRUE(tip) << "no tip came up";
    ++tips;
    RECT control{};
    GetWindowRect(l.control(name), &control);
    expectWholeAndOnScreen(*tip, control, control, font, frame);
    if (name == "Command1") screenshotWithTip(l, *tip, "launch-keyboard");
    if (name == "Check3") screenshotWithTip(l, *tip, "level-keyboard");
    if (name == start) break;
  }
  EXPECT_GE(tips, 30u) << "Tab reached too few controls";

  const std::pair<const char*, const char*> hovered[] = {
      {"Command1", "launch-mouse"}, {"Check3", "level-mouse"}, {"Text3", "field-mouse"}};
  for (const auto& [name, shot] : hovered) {
    SCOPED_TRACE(std::string("the mouse's tip of ") + name);
    ASSERT_TRUE(hover(l, name, true)) << "no tip came up";
    const auto tip = tipOnScreen(l);
    ASSERT_TRUE(tip);
    RECT control{};
    GetWindowRect(l.control(name), &control);
    POINT mouse{};
    GetCursorPos(&mouse);
    expectWholeAndOnScreen(*tip, control, RECT{mouse.x, mouse.y, mouse.x + 1, mouse.y + 1}, font,
                           frame);
    screenshotWithTip(l, *tip, shot);
    mouseOutOfTheWay();
  }
}

}  // namespace
}  // namespace vesk::e2e
