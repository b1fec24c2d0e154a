#include "ui/control_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/launch_options.h"
#include "tests/support/expected_window.h"

namespace vesk::ui {
namespace {

using K = ControlKind;
using testing::Expected;
using testing::kExpected;
using testing::kTabOrder;

bool takesFocus(K kind) { return kind != K::Frame && kind != K::Label && kind != K::Picture; }

TEST(ControlTable, EveryControlWithKindTextRectangleAndParent) {
  ASSERT_EQ(controlTable().size(), kExpected.size());
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const ControlRow& c = control(e.name);
    EXPECT_EQ(c.kind, e.kind);
    EXPECT_EQ(c.initialText, e.text);
    EXPECT_EQ(c.twips, e.twips);
    EXPECT_EQ(c.parent, e.parent);
  }
  EXPECT_THROW(control("Check99"), std::out_of_range);
}

// The options' rows and the window's controls are one list: every entry has exactly one
// control of its kind showing its caption or default, placed and reached by Tab as the
// expected window (written by hand) says; every option control has an entry; and every id is
// its kind's hundred plus the number in its name.
TEST(ControlTable, EveryEntryHasItsControlAndEveryControlItsEntry) {
  const std::set<std::string> tabbed(kTabOrder.begin(), kTabOrder.end());
  for (const OptionRow& e : optionRows()) {
    SCOPED_TRACE(e.name);
    std::vector<const ControlRow*> shown;
    for (const ControlRow& c : controlTable())
      if (c.name == e.name) shown.push_back(&c);
    ASSERT_EQ(shown.size(), 1u);
    const K kind = e.kind == OptionKind::Check   ? K::Check
                   : e.kind == OptionKind::Combo ? K::Combo
                                                 : K::Text;
    EXPECT_EQ(shown[0]->kind, kind);
    EXPECT_EQ(shown[0]->initialText, e.kind == OptionKind::Check ? e.caption : e.defaultText);
    EXPECT_GT(e.twips.width, 0);
    EXPECT_GT(e.twips.height, 0);
    EXPECT_EQ(std::count_if(kExpected.begin(), kExpected.end(),
                            [&](const Expected& x) { return x.name == e.name; }),
              1);
    EXPECT_TRUE(tabbed.count(std::string(e.name)));
  }
  // And the other way: every option the window must show has its row.
  for (const Expected& x : kExpected) {
    if (x.kind != K::Check && x.kind != K::Combo && x.kind != K::Text) continue;
    SCOPED_TRACE(x.name);
    EXPECT_NO_THROW(optionRow(x.name));
    EXPECT_NO_THROW(control(x.name));
  }
  struct Band {
    std::string prefix;
    K kind;
    int hundred;
  };
  const Band bands[] = {{"Check", K::Check, 100},  {"Combo", K::Combo, 200},
                        {"Text", K::Text, 300},    {"Command", K::Button, 400},
                        {"Frame", K::Frame, 500},  {"Label", K::Label, 600},
                        {"Image", K::Picture, 700}};
  for (const ControlRow& c : controlTable()) {
    const std::string name(c.name);
    SCOPED_TRACE(name);
    const bool holdsOption = c.kind == K::Check || c.kind == K::Combo || c.kind == K::Text;
    bool isEntry = true;
    try {
      optionRow(c.name);
    } catch (const std::out_of_range&) {
      isEntry = false;
    }
    EXPECT_EQ(isEntry, holdsOption);
    const std::size_t digits = name.find_first_of("0123456789");
    ASSERT_NE(digits, std::string::npos);
    const auto band = std::find_if(std::begin(bands), std::end(bands), [&](const Band& b) {
      return b.prefix == name.substr(0, digits);
    });
    ASSERT_NE(band, std::end(bands));
    EXPECT_EQ(c.kind, band->kind);
    EXPECT_EQ(c.id, band->hundred + std::stoi(name.substr(digits)));
  }
}

TEST(ControlTable, IdsAreUniqueAndNeverTheDialogCommands) {
  std::set<int> ids;
  for (const ControlRow& c : controlTable()) {
    SCOPED_TRACE(std::string(c.name));
    // An edit sends IDOK/IDCANCEL to the window on Enter/Escape; no control may answer them.
    EXPECT_NE(c.id, 1);
    EXPECT_NE(c.id, 2);
    // A drop-down's own list and field carry these.
    EXPECT_NE(c.id, 1000);
    EXPECT_NE(c.id, 1001);
    EXPECT_GT(c.id, 0);
    EXPECT_TRUE(ids.insert(c.id).second);
    EXPECT_EQ(controlById(c.id), &c);
  }
  EXPECT_EQ(controlById(1), nullptr);
  EXPECT_EQ(controlById(2), nullptr);
}

// Tab walks the window's children in creation order and steps into a frame's children at
// the frame's place; this replays that walk over the table's rows.
TEST(ControlTable, CreationOrderWalksFocusInTabOrder) {
  std::vector<std::string> walked;
  std::set<std::string> frames;
  for (const ControlRow& c : controlTable()) {
    if (c.kind == K::Frame) frames.insert(std::string(c.name));
    if (!c.parent.empty()) {
      // A frame's children follow their frame at once, before any other window child.
      EXPECT_TRUE(frames.count(std::string(c.parent))) << c.name << " before its frame";
    }
    if (takesFocus(c.kind)) walked.push_back(std::string(c.name));
  }
  std::vector<std::string> expected;
  for (const std::string& name : kTabOrder)
    if (takesFocus(control(name).kind)) expected.push_back(name);
  EXPECT_EQ(walked, expected);

  // And each child sits right after its frame or a sibling, never after another window child.
  std::string_view currentFrame;
  for (const ControlRow& c : controlTable()) {
    if (c.kind == K::Frame) {
      currentFrame = c.name;
    } else if (!c.parent.empty()) {
      EXPECT_EQ(c.parent, currentFrame) << c.name;
    } else {
      currentFrame = {};
    }
  }
}

// The whole creation order from Launch on, the frames and the label included, is the expected
// one: a frame made at another place changes where Tab walks into its children.
TEST(ControlTable, CreationOrderFromLaunchOnIsTheExpectedOneFramesIncluded) {
  std::vector<std::string> made;
  for (const ControlRow& c : controlTable())
    if (!made.empty() || c.name == "Command1") made.emplace_back(c.name);
  EXPECT_EQ(made, kTabOrder);
}

TEST(ControlTable, ScaleRoundsLikeMulDiv) {
  struct Case {
    int twips, dpi, pixels;
  };
  const Case cases[] = {
      {15, 96, 1},      {7, 96, 0},       {8, 96, 1},       {8505, 96, 567}, {5955, 96, 397},
      {8505, 144, 851}, {5955, 144, 596}, {10, 144, 1},     {5, 144, 1},     {4, 144, 0},
      {-8, 96, -1},     {-7, 96, 0},      {8505, 120, 709}, {0, 192, 0},     {1440, 192, 192},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scaleTwips(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
}

TEST(ControlTable, LayoutAt96DpiIsFifteenTwipsAPixel) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    Rect px = scaleTwips(e.twips, 96);
    EXPECT_EQ(px,
              (Rect{e.twips.left / 15, e.twips.top / 15, e.twips.width / 15, e.twips.height / 15}));
  }
  // Frame children are placed inside their frame.
  EXPECT_EQ(layoutRect(control("Check1"), 96), (Rect{8, 16, 97, 25}));
  EXPECT_EQ(layoutRect(control("Check20"), 96), (Rect{152, 88, 137, 25}));
  EXPECT_EQ(layoutRect(control("Combo2"), 96), (Rect{120, 48, 121, 21}));
}

TEST(ControlTable, LayoutAt144Dpi) {
  EXPECT_EQ(scaleTwips(kClientWidthTwips, 144), 851);
  EXPECT_EQ(scaleTwips(kClientHeightTwips, 144), 596);
  // A few written out: halves (x.5 pixels) round up.
  EXPECT_EQ(scaleTwips(control("Image1").twips, 144), (Rect{48, 12, 72, 72}));
  EXPECT_EQ(scaleTwips(control("Command1").twips, 144), (Rect{12, 132, 146, 50}));
  EXPECT_EQ(scaleTwips(control("Frame3").twips, 144), (Rect{168, 12, 674, 182}));
  EXPECT_EQ(scaleTwips(control("Combo5").twips, 144), (Rect{636, 144, 86, 32}));
  EXPECT_EQ(scaleTwips(control("Text3").twips, 144), (Rect{312, 420, 50, 29}));
  EXPECT_EQ(layoutRect(control("Check22"), 144), (Rect{180 - 168, 108 - 12, 182, 38}));
  EXPECT_EQ(layoutRect(control("Check20"), 144), (Rect{396 - 168, 528 - 396, 206, 38}));
  // Every rectangle, against rounding worked out independently.
  auto round = [](int twips) { return static_cast<int>(std::floor(twips * 144 / 1440.0 + 0.5)); };
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(scaleTwips(e.twips, 144), (Rect{round(e.twips.left), round(e.twips.top),
                                              round(e.twips.width), round(e.twips.height)}));
  }
}

}  // namespace
}  // namespace vesk::ui
