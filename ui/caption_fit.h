#pragma once
// Whether a caption fits its control: what each kind of control needs around its text, from
// what the caller measured with the font at hand. Portable: the window system only measures.
#include "ui/control_table.h"

namespace vesk::ui {

// In pixels, for one caption and one font.
struct CaptionMeasures {
  int advance = 0;       // the text's advance width
  int ink = 0;           // how far its ink reaches: the advance and its last glyph's overhang
  int lineHeight = 0;    // the font's cell height (a TEXTMETRIC's tmHeight)
  int averageWidth = 0;  // the font's average character width
  int digitWidth = 0;    // the width of "0"
  int checkBox = 0;      // a check box's box
  int edge = 0;          // the width of a 3-D edge (SM_CXEDGE)
  int marginLeft = 0;    // a button's text margins
  int marginRight = 0;
};

// What the control must hold. A height of 0: only the width can cut the caption.
struct CaptionNeed {
  int width = 0;
  int height = 0;
  bool operator==(const CaptionNeed&) const = default;
};

// Kinds without a caption (picture, drop-down, text field) need nothing.
CaptionNeed captionNeed(ControlKind kind, const CaptionMeasures& m);
bool captionFits(ControlKind kind, const CaptionMeasures& m, int roomWidth, int roomHeight);

}  // namespace vesk::ui
