#include "ui/window_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesk::ui {
namespace {

struct Case {
  const char* what;
  Rect monitor;
  Rect work;
  int width;
  int height;
  Point expected;
};

TEST(WindowPlace, CentredOnTheMonitorWithItsCornerInsideTheWorkArea) {
  // A 1280 x 1024 screen with a top bar 32 high and a dock 64 wide on the left.
  const Rect screen{0, 0, 1280, 1024};
  const Rect docked{64, 32, 1216, 992};
  // A monitor to the right of the main one with its task bar at the bottom, and one to its left.
  const Rect right{1280, 0, 1920, 1080}, rightWork{1280, 0, 1920, 1040};
  const Rect left{-1920, 0, 1920, 1080}, leftWork{-1920, 0, 1920, 1040};
  const std::vector<Case> cases = {
      {"smaller: centred on the screen, not the work area", screen, docked, 574, 422, {353, 301}},
      {"larger both ways: the corner at the work area's", screen, docked, 1296, 1040, {64, 32}},
      {"only wider", screen, docked, 1250, 400, {64, 312}},
      {"only taller", screen, docked, 400, 1000, {440, 32}},
      {"centring alone would reach under the top bar", screen, docked, 600, 990, {340, 32}},
      {"exactly the screen's size", screen, screen, 1280, 1024, {0, 0}},
      {"on the monitor to the right", right, rightWork, 800, 600, {1840, 240}},
      {"wider than the monitor to the left", left, leftWork, 2000, 600, {-1920, 240}},
  };

  for (const Case& c : cases) {
    const Point p = centredPlace(c.monitor, c.work, c.width, c.height);
    EXPECT_EQ(p.x, c.expected.x) << c.what;
    EXPECT_EQ(p.y, c.expected.y) << c.what;
  }
}

// A tip stays where the system puts it while it fits the work area; one that does not goes
// under its control, over it, or beside it, whichever fits first, and never off the work area.
TEST(WindowPlace, ATipInsideTheWorkAreaAndOffItsControlWhereItFits) {
  // The docked 1280 x 1024 screen; the level box at 192 DPI (226 x 50 at 600, 450), and a box
  // near the bottom.
  const Rect work{64, 32, 1216, 992};
  const Rect box{600, 450, 226, 50};
  const Rect low{600, 800, 226, 50};
  struct Row {
    const char* what;
    Rect tool;
    Point wanted;
    int width;
    int height;
    Point expected;
  };
  const Row rows[] = {
      {"fits where the system put it: stays", box, {600, 502}, 300, 200, {600, 502}},
      {"runs off the right only: moved left", box, {1100, 502}, 300, 200, {980, 502}},
      {"runs off the left: moved right", box, {10, 502}, 300, 200, {64, 502}},
      {"runs off the bottom: over the box", low, {600, 852}, 300, 300, {600, 498}},
      {"put over the top (Wine's flip): under the box", box, {600, -100}, 300, 400, {600, 502}},
      {"neither under nor over: right of the box", box, {600, 502}, 300, 700, {828, 324}},
      {"neither, nor right: left of it", box, {600, 502}, 500, 700, {98, 324}},
      {"fits nowhere off the box: as near as the work area allows",
       box,
       {600, 502},
       700,
       700,
       {580, 324}},
      {"larger than the work area: its corner at the work area's",
       box,
       {600, 502},
       1300,
       1000,
       {64, 32}},
  };
  for (const Row& r : rows) {
    const Point p = tipPlace(work, r.tool, r.wanted, r.width, r.height, 2);
    EXPECT_EQ(p.x, r.expected.x) << r.what;
    EXPECT_EQ(p.y, r.expected.y) << r.what;
  }
}

}  // namespace
}  // namespace vesk::ui
