// Each kind of control at its edge: a caption that needs exactly the room it has fits, one
// pixel more does not. The figures are worked out by hand, so the sums are not copied.
#include "ui/caption_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesk::ui {
namespace {

// Advance 50, ink 53 (the last glyph reaches 3 past its advance), a line 16 high, average
// character 6, digit 7, box 13, edge 2, button margins 1 and 1.
CaptionMeasures sample() {
  CaptionMeasures m;
  m.advance = 50;
  m.ink = 53;
  m.lineHeight = 16;
  m.averageWidth = 6;
  m.digitWidth = 7;
  m.checkBox = 13;
  m.edge = 2;
  m.marginLeft = 1;
  m.marginRight = 1;
  return m;
}

struct Case {
  const char* what;
  ControlKind kind;
  int roomWidth;
  int roomHeight;
  bool fits;
};

TEST(CaptionFit, EachKindFitsExactlyAtItsEdgeAndNotOnePixelPast) {
  const std::vector<Case> cases = {
      // box 13, half a digit 3, ink 53, and the last column the control cuts: 70
      {"check box, room for it all", ControlKind::Check, 70, 1, true},
      {"check box, ink on its last column", ControlKind::Check, 69, 1, false},
      // two edges on each side 8, margins 2, ink 53: 63
      {"button, room for it all", ControlKind::Button, 63, 1, true},
      {"button, one pixel short", ControlKind::Button, 62, 1, false},
      // two average characters 12, ink 53: 65
      {"frame, room for it all", ControlKind::Frame, 65, 1, true},
      {"frame, one pixel short", ControlKind::Frame, 64, 1, false},
      // the advance 50 wide (a label draws no overhang past its end) and a line 16 high
      {"label, room for it all", ControlKind::Label, 50, 16, true},
      {"label, one pixel too narrow", ControlKind::Label, 49, 16, false},
      {"label, one pixel too low", ControlKind::Label, 50, 15, false},
      {"label, wide and far too low", ControlKind::Label, 500, 8, false},
      // only a label's height counts
      {"check box lower than its line", ControlKind::Check, 70, 8, true},
      {"button lower than its line", ControlKind::Button, 63, 8, true},
      {"frame lower than its line", ControlKind::Frame, 65, 8, true},
      {"drop-down: no caption", ControlKind::Combo, 0, 0, true},
      {"text field: no caption", ControlKind::Text, 0, 0, true},
      {"picture: no caption", ControlKind::Picture, 0, 0, true},
  };
  const CaptionMeasures m = sample();
  for (const Case& c : cases)
    EXPECT_EQ(captionFits(c.kind, m, c.roomWidth, c.roomHeight), c.fits) << c.what;
}

TEST(CaptionFit, EachKindNeedsWhatItsOwnPartsAddUpTo) {
  // One part changed at a time moves only the kinds that have it.
  struct Part {
    const char* what;
    int CaptionMeasures::*part;
    CaptionNeed check, button, label, frame;
  };
  const std::vector<Part> parts = {
      {"as sampled", nullptr, {70, 0}, {63, 0}, {50, 16}, {65, 0}},
      {"advance", &CaptionMeasures::advance, {70, 0}, {63, 0}, {51, 16}, {65, 0}},
      {"ink", &CaptionMeasures::ink, {71, 0}, {64, 0}, {50, 16}, {66, 0}},
      {"line height", &CaptionMeasures::lineHeight, {70, 0}, {63, 0}, {50, 17}, {65, 0}},
      {"average width", &CaptionMeasures::averageWidth, {70, 0}, {63, 0}, {50, 16}, {67, 0}},
      {"digit: half 3 to 4", &CaptionMeasures::digitWidth, {71, 0}, {63, 0}, {50, 16}, {65, 0}},
      {"box", &CaptionMeasures::checkBox, {71, 0}, {63, 0}, {50, 16}, {65, 0}},
      {"edge: four of them", &CaptionMeasures::edge, {70, 0}, {67, 0}, {50, 16}, {65, 0}},
      {"left margin", &CaptionMeasures::marginLeft, {70, 0}, {64, 0}, {50, 16}, {65, 0}},
      {"right margin", &CaptionMeasures::marginRight, {70, 0}, {64, 0}, {50, 16}, {65, 0}},
  };
  for (const Part& p : parts) {
    SCOPED_TRACE(p.what);
    CaptionMeasures m = sample();
    if (p.part) ++(m.*p.part);
    EXPECT_EQ(captionNeed(ControlKind::Check, m), p.check);
    EXPECT_EQ(captionNeed(ControlKind::Button, m), p.button);
    EXPECT_EQ(captionNeed(ControlKind::Label, m), p.label);
    EXPECT_EQ(captionNeed(ControlKind::Frame, m), p.frame);
  }
}

}  // namespace
}  // namespace vesk::ui
