#include "ui/font_fit.h"

namespace vesk::ui {

int smallestFontHeight(int ownHeight) {
  return ownHeight <= 0 ? ownHeight : (2 * ownHeight + 2) / 3;
}

int fittingFontHeight(int ownHeight, const std::function<bool(int height)>& allFit) {
  if (ownHeight <= 0) return ownHeight;  // no height to step down from
  const int floor = smallestFontHeight(ownHeight);
  // Hinting makes a text's width jump between heights rather than shrink evenly, so every
  // height is tried in turn instead of searching.
  for (int height = ownHeight; height > floor; --height) {
    if (allFit(height)) return height;
  }
  return floor;
}

}  // namespace vesk::ui
