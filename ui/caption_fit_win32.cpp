#include "ui/caption_fit_win32.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <cstdlib>
#include <string>

#include "core/option_names.h"
#include "platform/wide_text_win32.h"
#include "ui/caption_fit.h"
#include "ui/common_controls_win32.h"
#include "ui/control_table.h"
#include "ui/dpi_win32.h"
#include "ui/font_fit.h"

namespace vesk::win32 {
namespace {

using ui::ControlKind;

// The width of a check box's box: the theme's glyph where themes are on, else the system's.
int checkBoxWidth(HWND checkBox, HDC dc, UINT dpi) {
  const Themes& t = themes();
  if (HTHEME theme = t.openThemeData ? t.openThemeData(checkBox, L"Button") : nullptr) {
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

// How far the text's ink reaches: its advance, plus what its last glyph draws beyond that.
int inkWidth(HDC dc, const std::wstring& text) {
  int width = textWidth(dc, text);
  ABC abc{};
  if (!text.empty() && GetCharABCWidthsW(dc, text.back(), text.back(), &abc) && abc.abcC < 0)
    width -= abc.abcC;
  return width;
}

// Every caption with the font selected into `dc`, against its control's room at this DPI.
bool everyCaptionFits(HDC dc, std::span<const HWND> controls, UINT dpi, int box) {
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
  const auto table = ui::controlTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ui::ControlSpec& row = table[i];
    if (row.kind == ControlKind::Picture || row.kind == ControlKind::Combo ||
        row.kind == ControlKind::Text)
      continue;  // no caption
    const std::wstring text = wide(std::string(row.text));
    m.advance = textWidth(dc, text);
    m.ink = inkWidth(dc, text);
    m.marginLeft = m.marginRight = 0;
    if (row.kind == ControlKind::Button) {
      RECT margin{};
      SendMessageW(controls[i], BCM_GETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
      m.marginLeft = margin.left;
      m.marginRight = margin.right;
    }
    const ui::Rect room = ui::layoutRect(row, static_cast<int>(dpi));
    if (!ui::captionFits(row.kind, m, room.width, room.height)) return false;
  }
  return true;
}

}  // namespace

LOGFONTW captionFont(HWND window, std::span<const HWND> controls, UINT dpi) {
  LOGFONTW own = messageFont(dpi);
  HDC dc = GetDC(window);
  if (!dc) return own;
  const int ownHeight = std::abs(own.lfHeight);
  const LONG sign = own.lfHeight < 0 ? -1 : 1;  // character or cell height, kept as given
  const auto check1 =
      static_cast<std::size_t>(&ui::control(opt::QualityOverride) - ui::controlTable().data());
  const int box = checkBoxWidth(controls[check1], dc, dpi);
  const int height = ui::fittingFontHeight(ownHeight, [&](int h) {
    LOGFONTW lf = own;
    lf.lfHeight = sign * h;
    if (lf.lfWidth) lf.lfWidth = MulDiv(own.lfWidth, h, ownHeight);
    HFONT font = CreateFontIndirectW(&lf);
    if (!font) return true;  // nothing to judge by: the message font as it is
    HGDIOBJ old = SelectObject(dc, font);
    const bool fits = everyCaptionFits(dc, controls, dpi, box);
    SelectObject(dc, old);
    DeleteObject(font);
    return fits;
  });
  ReleaseDC(window, dc);
  if (height != ownHeight) {
    if (own.lfWidth) own.lfWidth = MulDiv(own.lfWidth, height, ownHeight);
    own.lfHeight = sign * height;
  }
  return own;
}

}  // namespace vesk::win32
