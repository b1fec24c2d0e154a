// The window's layout worked out without a window: places, sizes and the caption font's
// height, against figures written out here.
#include "ui/window_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace vesk::ui {
namespace {

const ControlPlace& placeOf(const WindowLayout& layout, std::string_view name) {
  return layout.places.at(static_cast<std::size_t>(&control(name) - controlTable().data()));
}

TEST(WindowLayout, PlacesAndSizesAtTwoDpis) {
  struct Row {
    int dpi;
    int clientWidth, clientHeight, picture;
    Rect check1;  // inside its frame
    Rect combo1;  // held by the window
    int combo1Window;
    Rect text3;
  };
  for (const Row& r : {
           // 8505 x 5955 twips, 15 twips a pixel; Check1 at 1800,360 in Video at 1680,120.
           Row{96, 567, 397, 48, {8, 16, 97, 25}, {264, 176, 121, 21}, 21 * 14, {208, 280, 33, 19}},
           // Halves away from zero: 850.5 -> 851, 595.5 -> 596, 1455 twips -> 145.5 -> 146.
           Row{144,
               851,
               596,
               72,
               {12, 24, 146, 38},
               {396, 264, 182, 32},
               32 * 14,
               {312, 420, 50, 29}},
       }) {
    SCOPED_TRACE(r.dpi);
    const WindowLayout layout = windowLayout(r.dpi);
    EXPECT_EQ(layout.dpi, r.dpi);
    EXPECT_EQ(layout.clientWidth, r.clientWidth);
    EXPECT_EQ(layout.clientHeight, r.clientHeight);
    EXPECT_EQ(layout.pictureSize, r.picture);
    ASSERT_EQ(layout.places.size(), controlTable().size());
    EXPECT_EQ(placeOf(layout, "Check1").rect, r.check1);
    EXPECT_EQ(placeOf(layout, "Check1").windowHeight, r.check1.height);
    EXPECT_EQ(placeOf(layout, "Combo1").rect, r.combo1);
    EXPECT_EQ(placeOf(layout, "Combo1").windowHeight, r.combo1Window);
    EXPECT_EQ(placeOf(layout, "Text3").rect, r.text3);
  }
}

// A font whose every character is `height` / 2 pixels wide: a caption of n characters needs
// n * height / 2 pixels besides what its kind adds.
CaptionMeasures halfHeightCharacters(int height, const ControlRow& row) {
  CaptionMeasures m;
  m.advance = m.ink = static_cast<int>(row.initialText.size()) * height / 2;
  m.lineHeight = height + 2;
  m.averageWidth = m.digitWidth = height / 2;
  m.checkBox = 13;
  m.edge = 2;
  return m;
}

TEST(WindowLayout, TheCaptionFontStepsDownUntilTheWidestCaptionFitsAndAsksOnlyCaptions) {
  const WindowLayout layout = windowLayout(96);
  std::set<std::string_view> asked;
  const auto measure = [&](int height, const ControlRow& row) {
    asked.insert(row.name);
    return halfHeightCharacters(height, row);
  };
  // The tightest caption at 96 DPI is "Filtering override": 18 characters in a box 105 px
  // wide, which must hold the 13 px box, half a digit, the text and the column it cuts:
  // 13 + 2 + 81 + 1 = 97 at h = 9, but 13 + 2 + 90 + 1 = 106 at h = 10.
  EXPECT_EQ(captionFontHeight(layout, 11, measure), 9);
  EXPECT_EQ(captionFontHeight(layout, 9, measure), 9);
  for (const ControlRow& row : controlTable()) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(asked.count(row.name) == 1, hasCaption(row.kind));
  }
  // Never below two thirds of its own, however little fits.
  EXPECT_EQ(captionFontHeight(layout, 30, measure), 20);
}

}  // namespace
}  // namespace vesk::ui
