#pragma once
// Where the main window goes on its monitor. Portable: the caller asks the system for the
// monitor's rectangle and its work area (the monitor less its task bars and docks).
#include "ui/control_table.h"

namespace vesk::ui {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// The top-left corner of a `width` x `height` window centred on `monitor`. A window larger than
// the work area (a high DPI on a small screen) keeps that corner inside `work`, so that the title
// bar and the left column stay within reach and only the right and bottom run off.
Point centredPlace(const Rect& monitor, const Rect& work, int width, int height);

}  // namespace vesk::ui
