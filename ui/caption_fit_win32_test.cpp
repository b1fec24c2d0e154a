// The window's font at the DPIs players' screens have, for the system's own message font and
// for a much wider one: every caption, measured with the font its control draws with, fits
// the control as it stands; the face is the message font's; the height is the message font's
// own where everything fits there, else the largest that fits, never below two thirds of it;
// the tooltips keep the message font as it is.
#include "ui/caption_fit_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/wide_text_win32.h"
#include "tests/support/expected_window.h"
#include "tests/support/window_fixture_win32.h"
#include "ui/caption_fit.h"
#include "ui/control_table.h"
#include "ui/main_window_win32.h"

namespace vesk::win32 {
namespace {

// Looked up, not imported: the test program must start on systems without them too.
template <class Fn>
Fn user32(const char* name) {
  return reinterpret_cast<Fn>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

LOGFONTW messageFontAt(UINT dpi) {
  using Fn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto forDpi = user32<Fn>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  EXPECT_TRUE(forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0, dpi));
  return m.lfMessageFont;
}

int metricAt(int index, UINT dpi) {
  using Fn = int(WINAPI*)(int, UINT);
  static const auto forDpi = user32<Fn>("GetSystemMetricsForDpi");
  return forDpi ? forDpi(index, dpi) : MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), 96);
}

// Sets the system's message font until the end of the test, for this session only.
class MessageFontOverride {
 public:
  MessageFontOverride() {
    saved_.cbSize = sizeof saved_;
    saved_ok_ = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0) != FALSE;
  }
  ~MessageFontOverride() {
    if (changed_) SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
  }
  MessageFontOverride(const MessageFontOverride&) = delete;
  MessageFontOverride& operator=(const MessageFontOverride&) = delete;

  // `points` at the system's DPI, which is what these metrics are given in; `width` is the
  // font's average character width in pixels, 0 for the face's own.
  bool set(const wchar_t* face, int points, int width = 0) {
    if (!saved_ok_) return false;
    NONCLIENTMETRICSW m = saved_;
    HDC screen = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    m.lfMessageFont.lfHeight = -MulDiv(points, systemDpi, 72);
    m.lfMessageFont.lfWidth = width;
    wcsncpy(m.lfMessageFont.lfFaceName, face, LF_FACESIZE - 1);
    changed_ = true;
    return SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof m, &m, 0) != FALSE;
  }

 private:
  NONCLIENTMETRICSW saved_{};
  bool saved_ok_ = false;
  bool changed_ = false;
};

struct Need {
  std::string name;
  int need;
  int room;
};

std::wstring textOf(HWND h) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
  return text;
}

// What every caption needs (ui::captionNeed of what it measures here), drawn with `font` (or,
// when null, with its control's own font) on the window's device context, against the room its
// control has now. Heights count as widths here: a label needs its line's height within its own.
std::vector<Need> captionNeeds(win32::MainWindow& w, UINT dpi, HFONT font) {
  std::vector<Need> needs;
  HDC dc = GetDC(w.hwnd());
  int box = metricAt(SM_CXMENUCHECK, dpi);
  if (HTHEME theme = OpenThemeData(w.control("Check1"), L"Button")) {
    SIZE size{};
    if (SUCCEEDED(
            GetThemePartSize(theme, dc, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_DRAW, &size)))
      box = size.cx;
    CloseThemeData(theme);
  }
  for (const ui::ControlRow& row : ui::controlTable()) {
    const ui::ControlKind kind = row.kind;
    if (kind != ui::ControlKind::Check && kind != ui::ControlKind::Button &&
        kind != ui::ControlKind::Label && kind != ui::ControlKind::Frame)
      continue;
    HWND h = w.control(row.name);
    HGDIOBJ old =
        SelectObject(dc, font ? font : reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
    const std::wstring text = textOf(h);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ABC last{};
    if (!text.empty()) GetCharABCWidthsW(dc, text.back(), text.back(), &last);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    INT digit = 0;
    GetCharWidth32W(dc, L'0', L'0', &digit);
    SelectObject(dc, old);
    ui::CaptionMeasures m;
    m.advance = extent.cx;
    m.ink = extent.cx + (last.abcC < 0 ? -last.abcC : 0);  // the last glyph may reach past
    m.lineHeight = tm.tmHeight;
    m.averageWidth = tm.tmAveCharWidth;
    m.digitWidth = digit;
    m.checkBox = box;
    m.edge = metricAt(SM_CXEDGE, dpi);
    if (kind == ui::ControlKind::Button) {
      RECT margin{};
      SendMessageW(h, BCM_GETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
      m.marginLeft = margin.left;
      m.marginRight = margin.right;
    }
    RECT client{};
    GetClientRect(h, &client);
    const ui::CaptionNeed need = ui::captionNeed(kind, m);
    const std::string name(row.name);
    needs.push_back({name, need.width, client.right});
    if (kind == ui::ControlKind::Label)
      needs.push_back({name + " (height)", need.height, client.bottom});
  }
  ReleaseDC(w.hwnd(), dc);
  return needs;
}

bool allFit(const std::vector<Need>& needs) {
  for (const Need& n : needs)
    if (n.need > n.room) return false;
  return true;
}

// How far `text` reaches when drawn from x = 0 with the font selected into `dc`: one past its
// rightmost inked pixel.
int drawnReach(HDC dc, const std::wstring& text, int width, int height) {
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return -1;
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
  GdiFlush();
  int reach = 0;
  const auto* pixels = static_cast<const DWORD*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = reach; x < width; ++x)
      if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) reach = x + 1;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  return reach;
}

// A caption whose last glyph draws past its advance (an italic's, one with a negative C width)
// is measured to where its ink ends, so that no pixel of it is cut.
TEST(CaptionInk, ALastGlyphThatOverhangsIsMeasuredToItsInk) {
  struct Row {
    const wchar_t* face;
    bool italic;
    const wchar_t* text;
  };
  // Wine's own Tahoma draws its t a pixel past the advance; the DejaVu faces (what a Wine
  // without its fonts falls back to) reach further with their f. Wine's italics made from an
  // upright face are left out: their widths do not tell how far they slant.
  const Row rows[] = {
      {L"Tahoma", false, L"Jitter effect"},
      {L"DejaVu Serif", false, L"Field of view: off"},
      {L"DejaVu Sans", true, L"Field of view: off"},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  for (const Row& row : rows) {
    const std::wstring face = row.face;
    SCOPED_TRACE(std::string(face.begin(), face.end()) + (row.italic ? " italic" : ""));
    LOGFONTW lf{};
    lf.lfHeight = -40;
    lf.lfItalic = row.italic;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    wcsncpy(lf.lfFaceName, row.face, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_NE(font, nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t got[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, got);
    EXPECT_EQ(std::wstring(got), face) << "the face is missing here";
    const std::wstring text = row.text;
    SIZE advance{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &advance);
    const int reach = drawnReach(dc, text, advance.cx + 100, 80);
    // The row shows something only where the glyph does overhang.
    EXPECT_GT(reach, advance.cx) << "the last glyph draws nothing past the advance";
    EXPECT_GE(inkWidth(dc, text), reach) << "advance " << advance.cx;
    SelectObject(dc, old);
    DeleteObject(font);
  }
  DeleteDC(dc);
}

class CaptionFitTest : public vesk::testing::InProcessWindowTest {
 protected:
  void moveToDpi(UINT dpi) {
    HWND w = window().hwnd();
    RECT r{};
    GetWindowRect(w, &r);
    const int width =
        MulDiv(r.right - r.left, static_cast<int>(dpi), static_cast<int>(window().dpi()));
    const int height =
        MulDiv(r.bottom - r.top, static_cast<int>(dpi), static_cast<int>(window().dpi()));
    RECT suggested{r.left, r.top, r.left + width, r.top + height};
    SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  }

  // Checks the window as it stands at `dpi`; returns the height its font was given.
  int expectEveryCaptionWhole(UINT dpi) {
    const LOGFONTW message = messageFontAt(dpi);
    const int own = std::abs(message.lfHeight);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control("Check1"), WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    EXPECT_NE(GetObjectW(font, sizeof lf, &lf), 0);
    EXPECT_STREQ(lf.lfFaceName, message.lfFaceName);
    EXPECT_EQ(lf.lfHeight < 0, message.lfHeight < 0);
    const int height = std::abs(lf.lfHeight);
    EXPECT_LE(height, own);
    EXPECT_GE(3 * height, 2 * own) << "below two thirds of the message font's " << own << " px";
    for (const ui::ControlRow& row : ui::controlTable()) {
      if (row.kind == ui::ControlKind::Picture) continue;
      EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control(row.name), WM_GETFONT, 0, 0)), font)
          << row.name;
    }

    const std::vector<Need> needs = captionNeeds(window(), dpi, nullptr);
    std::size_t captioned = 0;  // a label's width and its line's height
    for (const testing::Expected& e : testing::kExpected)
      captioned += e.kind == ui::ControlKind::Label ? 2
                   : e.kind == ui::ControlKind::Picture || e.kind == ui::ControlKind::Combo ||
                           e.kind == ui::ControlKind::Text
                       ? 0
                       : 1;
    EXPECT_EQ(needs.size(), captioned);
    for (const Need& n : needs) EXPECT_LE(n.need, n.room) << n.name << " at " << height << " px";
    // The largest height that fits: one pixel more would cut a caption, unless it is the own.
    auto fitsAt = [&](int h) {
      LOGFONTW bigger = lf;
      bigger.lfHeight = message.lfHeight < 0 ? -h : h;
      if (message.lfWidth) bigger.lfWidth = MulDiv(message.lfWidth, h, own);  // keeps its share
      HFONT f = CreateFontIndirectW(&bigger);
      const bool fits = allFit(captionNeeds(window(), dpi, f));
      DeleteObject(f);
      return fits;
    };
    if (height < own) {
      EXPECT_FALSE(fitsAt(height + 1)) << height + 1 << " px would have fitted";
    }
    if (fitsAt(own)) {
      EXPECT_EQ(height, own);
    }

    // The tips have room for the message font as it is.
    LOGFONTW tip{};
    EXPECT_NE(
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window().tooltip(), WM_GETFONT, 0, 0)),
                   sizeof tip, &tip),
        0);
    EXPECT_EQ(tip.lfHeight, message.lfHeight);
    EXPECT_STREQ(tip.lfFaceName, message.lfFaceName);
    return height;
  }
};

TEST_F(CaptionFitTest, EveryCaptionWholeAtFourDpisForTheSystemsFontAndAWiderOne) {
  MessageFontOverride override;
  open();
  window().tooltip();  // made now, so that each DPI change lays them out too
  for (const bool wide : {false, true}) {
    if (wide) {
      // The wider font arrives with a new window, which chooses its size anew.
      ASSERT_TRUE(override.set(L"DejaVu Sans", 9));
      window().recreate();
      PostMessageW(window().hwnd(), WM_NULL, 0, 0);
      pump();
      ASSERT_NE(host->window(), nullptr);
      EXPECT_STREQ(messageFontAt(96).lfFaceName, L"DejaVu Sans");
    }
    for (const UINT dpi : {96u, 120u, 144u, 192u}) {
      const std::string what =
          narrow(messageFontAt(dpi).lfFaceName) + " at " + std::to_string(dpi) + " DPI";
      SCOPED_TRACE(what);
      moveToDpi(dpi);
      ASSERT_EQ(window().dpi(), dpi);
      const int height = expectEveryCaptionWhole(dpi);
      std::printf("%s: %d px of the message font's %d\n", what.c_str(), height,
                  static_cast<int>(std::abs(messageFontAt(dpi).lfHeight)));
      if (wide && dpi == 96) {
        // The wide case is really wide: its own size would cut captions.
        EXPECT_LT(height, static_cast<int>(std::abs(messageFontAt(dpi).lfHeight)));
      }
    }
  }
  EXPECT_TRUE(failures.empty());
}

TEST_F(CaptionFitTest, ATallNarrowFontIsHeldBackByTheLabelsHeight) {
  // Tahoma 14 pt squeezed to 3 px wide characters: every caption is short, but its line is
  // taller than a label.
  MessageFontOverride override;
  ASSERT_TRUE(override.set(L"Tahoma", 14, 3));
  open();
  window().tooltip();
  const UINT dpi = window().dpi();
  const LOGFONTW message = messageFontAt(dpi);
  ASSERT_EQ(message.lfWidth, 3);
  const int own = std::abs(message.lfHeight);
  const int height = expectEveryCaptionWhole(dpi);
  EXPECT_LT(height, own);
  auto needsAt = [&](int h) {
    LOGFONTW lf = message;
    lf.lfHeight = message.lfHeight < 0 ? -h : h;
    lf.lfWidth = MulDiv(message.lfWidth, h, own);  // the width keeps its share of the height
    HFONT f = CreateFontIndirectW(&lf);
    std::vector<Need> needs = captionNeeds(window(), dpi, f);
    DeleteObject(f);
    return needs;
  };
  EXPECT_TRUE(allFit(needsAt(height)));
  // One pixel more cuts a label's line, and nothing else.
  std::vector<std::string> cut;
  for (const Need& n : needsAt(height + 1))
    if (n.need > n.room) cut.push_back(n.name);
  ASSERT_FALSE(cut.empty()) << height + 1 << " px would have fitted";
  for (const std::string& name : cut)
    EXPECT_TRUE(name.ends_with(" (height)")) << name << " is cut by its width";
  std::printf("Tahoma 14 pt, 3 px wide at %u DPI: %d px of the message font's %d\n", dpi, height,
              own);
  EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace vesk::win32
