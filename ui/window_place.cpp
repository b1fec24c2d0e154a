/*
 * Centres a window on the monitor, then clamps each axis on its own.
 */
#include "ui/window_place.h"

#include <algorithm>

namespace vesk::ui {

Point centredPlace(const Rect& monitor, const Rect& work, int width, int height) {
  // With monitor.left 0, width 1296 on 1280 gives -8, raised to work.left.
  return {std::max(monitor.left + (monitor.width - width) / 2, work.left),
          std::max(monitor.top + (monitor.height - height) / 2, work.top)};
}

}  // namespace vesk::ui
