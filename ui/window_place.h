#pragma once
// Where the main window and its tips go on their monitor. Portable: the caller asks the system for
// the monitor's rectangle and its work area (the monitor less its task bars and docks).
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

// Where a tip of `width` x `height` goes that the system would put at `wanted`, `tool` being
// the control it is about: there when it lies inside `work`; else the first of these that
// does: moved sideways only, under the tool, over it (each `gap` away), right of it, left of
// it. Where none does, as near to `wanted` as the work area allows (a tip larger than the work
// area with its top-left corner there).
Point tipPlace(const Rect& work, const Rect& tool, Point wanted, int width, int height, int gap);

}  // namespace vesk::ui
