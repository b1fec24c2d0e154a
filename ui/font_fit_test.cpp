/*
 * Checks the search for a font height by the heights it asks about as well as by its answer. The
 * first test passes fittingFontHeight a callback that records each call; the second holds
 * smallestFontHeight to a table and to the two inequalities that define rounding up.
 */
#include "ui/font_fit.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vesk::ui {
namespace {

struct Case {
  const char* what;
  int own;
  std::set<int> fitsAt;  // the heights at which every caption fits
  int expected;
  // The floor is never in this list, even when it is the result: from 16 with no fit, 16 down to
  // 12 are tried and 11 is returned unasked.
  std::vector<int> measured;  // the heights tried, in order
};

TEST(FontFit, KeepsItsSizeStepsDownToTheFirstFitAndStopsAtTheFloor) {
  const std::vector<Case> cases = {
      {"fits at its own size", 11, {5, 6, 7, 8, 9, 10, 11}, 11, {11}},
      {"steps down to the first height that fits", 11, {5, 6, 7, 8, 9}, 9, {11, 10, 9}},
      {"a height that fits above one that does not", 16, {12, 14}, 14, {16, 15, 14}},
      {"two thirds of 11 is 7.33: the floor is 8", 11, {5, 6, 7}, 8, {11, 10, 9}},
      {"nothing fits: the floor, not smaller", 16, {}, 11, {16, 15, 14, 13, 12}},
      {"just above the floor", 22, {16}, 16, {22, 21, 20, 19, 18, 17, 16}},
      {"a font with no height of its own", 0, {5}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> measured;
    const int height = fittingFontHeight(c.own, [&](int h) {
      measured.push_back(h);
      return c.fitsAt.count(h) > 0;
    });
    EXPECT_EQ(height, c.expected);
    EXPECT_EQ(measured, c.measured);
  }
}

TEST(FontFit, TheFloorIsTwoThirdsRoundedUp) {
  const std::vector<std::pair<int, int>> cases = {{11, 8},  {12, 8},  {13, 9}, {15, 10},
                                                  {16, 11}, {22, 15}, {3, 2},  {1, 1}};
  for (const auto& [own, floor] : cases) {
    EXPECT_EQ(smallestFontHeight(own), floor) << own;
    // For 11 the floor is 8: 24 reaches 22, but 7 would give only 21.
    EXPECT_GE(3 * floor, 2 * own) << own;        // never below two thirds
    EXPECT_LT(3 * (floor - 1), 2 * own) << own;  // and the least whole height that is not
  }
}

}  // namespace
}  // namespace vesk::ui
