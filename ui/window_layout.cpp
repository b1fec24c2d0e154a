/*
 * Turns the control table into pixel rectangles for one DPI, then judges candidate font heights
 * against those rectangles. The two steps share only the row index, so a layout must be filled by
 * windowLayout before captionFontHeight reads it.
 */
#include "ui/window_layout.h"

#include "core/option_table.h"
#include "ui/font_fit.h"

namespace vesk::ui {

WindowLayout windowLayout(int dpi) {
  WindowLayout layout;
  layout.dpi = dpi;
  layout.clientWidth = scaleTwips(kClientWidthTwips, dpi);
  layout.clientHeight = scaleTwips(kClientHeightTwips, dpi);
  layout.pictureSize = scaleTwips(control(ctl::Picture).twips.width, dpi);
  for (const ControlRow& row : controlTable()) {
    // Combo1's 21 px row at 96 DPI gets a window of 21 * (12 + 2) = 294 px.
    const Rect r = layoutRect(row, dpi);
    // A drop-down's field is fitted to its height afterwards; its window holds the list too.
    const int window =
        row.kind == ControlKind::Combo ? r.height * (kVisibleListEntries + 2) : r.height;
    // Pushed for every row, captioned or not: skipping one would shift all later indices.
    layout.places.push_back({r, window});
  }
  return layout;
}

bool hasCaption(ControlKind kind) {
  return kind == ControlKind::Label || kind == ControlKind::Button || kind == ControlKind::Frame ||
         kind == ControlKind::Check;
}

int captionFontHeight(const WindowLayout& layout, int ownHeight, const CaptionMeasurer& measure) {
  const auto table = controlTable();
  return fittingFontHeight(ownHeight, [&](int height) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (!hasCaption(table[i].kind)) continue;
      const Rect& room = layout.places[i].rect;
      // One caption too large rejects the height; the rest go unmeasured.
      if (!captionFits(table[i].kind, measure(height, table[i]), room.width, room.height))
        return false;
    }
    return true;
  });
}

}  // namespace vesk::ui
