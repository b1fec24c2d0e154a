#include "ui/caption_fit_win32.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/option_table.h"
#include "platform/dpi_win32.h"
#include "platform/system_apis_win32.h"
#include "platform/timing_marks.h"
#include "platform/wide_text_win32.h"
#include "ui/caption_fit.h"
#include "ui/control_table.h"
#include "ui/window_layout.h"

namespace vesk::win32 {
namespace {

using ui::ControlKind;

// The width of a check box's box: the theme's glyph where themes are on, else the system's.
int checkBoxWidth(HWND checkBox, HDC dc, UINT dpi) {
  const Uxtheme& t = uxtheme();
  if (HTHEME theme = t.complete() ? t.openThemeData(checkBox, L"Button") : nullptr) {
    SIZE size{};
    const HRESULT got =
        t.getThemePartSize(theme, dc, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_DRAW, &size);
    t.closeThemeData(theme);
    if (SUCCEEDED(got) && size.cx > 0) return size.cx;
  }
  return systemMetricForDpi(SM_CXMENUCHECK, dpi);
}

int textWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// What a caption measures with the font selected into `dc`.
ui::CaptionMeasures measureCaption(HDC dc, const ui::ControlRow& row, HWND control, UINT dpi,
                                   int box) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  INT digit = 0;
  GetCharWidth32W(dc, L'0', L'0', &digit);
  ui::CaptionMeasures m;
  m.lineHeight = tm.tmHeight;
  m.averageWidth = tm.tmAveCharWidth;
  m.digitWidth = digit;
  m.checkBox = box;
  m.edge = systemMetricForDpi(SM_CXEDGE, dpi);
  const std::wstring text = wide(std::string(row.initialText));
  m.advance = textWidth(dc, text);
  m.ink = inkWidth(dc, text);
  if (row.kind == ControlKind::Button) {
    RECT margin{};
    SendMessageW(control, BCM_GETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    m.marginLeft = margin.left;
    m.marginRight = margin.right;
  }
  return m;
}

// The message font at one height, selected into a device context for as long as it lives.
class SelectedFont {
 public:
  SelectedFont(HDC dc, const LOGFONTW& lf) : dc_(dc), font_(CreateFontIndirectW(&lf)) {
    if (font_) old_ = SelectObject(dc_, font_);
  }
  ~SelectedFont() {
    if (!font_) return;
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;
  explicit operator bool() const { return font_ != nullptr; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

int inkWidth(HDC dc, const std::wstring& text) {
  int width = textWidth(dc, text);
  ABC abc{};
  if (!text.empty() && GetCharABCWidthsW(dc, text.back(), text.back(), &abc) && abc.abcC < 0)
    width -= abc.abcC;
  return width;
}

LOGFONTW captionFont(HWND window, std::span<const HWND> controls, UINT dpi) {
  LOGFONTW own = messageFont(dpi);
  HDC dc = GetDC(window);
  if (!dc) return own;
  const int ownHeight = std::abs(own.lfHeight);
  const LONG sign = own.lfHeight < 0 ? -1 : 1;  // character or cell height, kept as given
  auto at = [&](int height) {
    LOGFONTW lf = own;
    lf.lfHeight = sign * height;
    if (lf.lfWidth) lf.lfWidth = MulDiv(own.lfWidth, height, ownHeight);
    return lf;
  };
  const auto table = ui::controlTable();
  auto indexOf = [&](const ui::ControlRow& row) {
    return static_cast<std::size_t>(&row - table.data());
  };
  const int box = checkBoxWidth(controls[indexOf(ui::control(opt::QualityOverride))], dc, dpi);
  timingMark("check box measured");
  // The captions are asked one height after another: one font a height, made when first asked.
  std::unique_ptr<SelectedFont> font;
  int fontHeight = 0;
  bool measurable = true;
  const int height = ui::captionFontHeight(
      ui::windowLayout(static_cast<int>(dpi)), ownHeight, [&](int h, const ui::ControlRow& row) {
        if (h != fontHeight) {
          font.reset();  // the old one goes back out before the next one is selected
          font = std::make_unique<SelectedFont>(dc, at(h));
          fontHeight = h;
          if (!*font) measurable = false;
        }
        // With no font to judge by, nothing is measured: the message font stays as it is.
        return measurable ? measureCaption(dc, row, controls[indexOf(row)], dpi, box)
                          : ui::CaptionMeasures{};
      });
  font.reset();
  ReleaseDC(window, dc);
  timingMark("caption font fitted");
  if (!measurable) return own;
  if (height != ownHeight) own = at(height);
  return own;
}

}  // namespace vesk::win32
