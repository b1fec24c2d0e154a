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

}  // namespace
}  // namespace vesk::ui
