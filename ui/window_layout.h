#pragma once
// The window at one DPI: where every control goes, how large the client area and the picture's
// icon are, and the height of the font at which every caption fits. Worked out from the
// control table and what the captions measure, so it is tested without a window; the window
// only measures and applies it.
#include <functional>
#include <vector>

#include "ui/caption_fit.h"
#include "ui/control_table.h"

namespace vesk::ui {

// An open drop-down list shows this many entries before it scrolls.
inline constexpr int kVisibleListEntries = 12;

struct ControlPlace {
  Rect rect;             // inside the control's parent, in pixels
  int windowHeight = 0;  // the control window's: a drop-down's reaches down over its open list
};

struct WindowLayout {
  int dpi = 96;
  int clientWidth = 0;
  int clientHeight = 0;
  int pictureSize = 0;               // the square icon the picture shows
  std::vector<ControlPlace> places;  // parallel to controlTable()
};

WindowLayout windowLayout(int dpi);

// What a caption measures with the message font at a height in pixels.
using CaptionMeasurer = std::function<CaptionMeasures(int fontHeight, const ControlRow& row)>;

// The message font's own height when every caption fits its place at it, else the largest
// smaller one at which all fit, never below two thirds of its own (fittingFontHeight).
int captionFontHeight(const WindowLayout& layout, int ownHeight, const CaptionMeasurer& measure);

// The kinds of control that show a caption: the ones the font must fit.
bool hasCaption(ControlKind kind);

}  // namespace vesk::ui
