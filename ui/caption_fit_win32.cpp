#include "ui/caption_fit_win32.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <cstdlib>
#include <string>

#include "core/option_names.h"
#include "platform/wide_text_win32.h"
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
  // A check box's text starts half a digit's width after its box.
  INT digit = 0;
  GetCharWidth32W(dc, L'0', L'0', &digit);
  const int edge = systemMetricForDpi(SM_CXEDGE, dpi);
  const auto table = ui::controlTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ui::ControlSpec& row = table[i];
    const ui::Rect room = ui::layoutRect(row, static_cast<int>(dpi));
    int need = 0;
    switch (row.kind) {
      case ControlKind::Check:
        // The control cuts its text at its last column: the ink must stop short of it.
        need = box + digit / 2 + inkWidth(dc, wide(std::string(row.text))) + 1;
        break;
      case ControlKind::Button: {
        // Inside its edges, and inside the margins the button keeps around its text.
        RECT margin{};
        SendMessageW(controls[i], BCM_GETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
        need = 4 * edge + margin.left + margin.right + inkWidth(dc, wide(std::string(row.text)));
        break;
      }
      case ControlKind::Label:
        // One line, wholly visible: a label wraps what is wider than itself.
        if (tm.tmHeight > room.height) return false;
        need = textWidth(dc, wide(std::string(row.text)));
        break;
      case ControlKind::Frame:
        // The caption sits about a character in from the frame's left end.
        need = 2 * tm.tmAveCharWidth + inkWidth(dc, wide(std::string(row.text)));
        break;
      case ControlKind::Picture:
      case ControlKind::Combo:
      case ControlKind::Text:
        continue;  // no caption: a field's text scrolls
    }
    if (need > room.width) return false;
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
