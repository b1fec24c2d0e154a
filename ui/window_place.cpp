#include "ui/window_place.h"

#include <algorithm>

namespace vesk::ui {

Point centredPlace(const Rect& monitor, const Rect& work, int width, int height) {
  // With monitor.left 0, width 1296 on 1280 gives -8, raised to work.left.
  return {std::max(monitor.left + (monitor.width - width) / 2, work.left),
          std::max(monitor.top + (monitor.height - height) / 2, work.top)};
}

Point tipPlace(const Rect& work, const Rect& tool, Point wanted, int width, int height, int gap) {
  const int right = work.left + work.width;
  const int bottom = work.top + work.height;
  const auto inside = [&](Point p) {
    return p.x >= work.left && p.y >= work.top && p.x + width <= right && p.y + height <= bottom;
  };
  // Within the work area where the tip fits; at its left or top edge where it does not.
  const int x = std::max(work.left, std::min(wanted.x, right - width));
  const int y = std::max(work.top, std::min(wanted.y, bottom - height));
  const Point tries[] = {
      wanted,
      {x, wanted.y},
      {x, tool.top + tool.height + gap},
      {x, tool.top - gap - height},
      {tool.left + tool.width + gap, y},
      {tool.left - gap - width, y},
  };
  for (const Point& p : tries)
    if (inside(p)) return p;
  return {x, y};
}

}  // namespace vesk::ui
