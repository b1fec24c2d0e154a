// The demo without a display: plays the user in the demo game folder through the driver and
// keeps a picture of the window.
//   vesk_demo <game folder> <screenshot.bmp>
#include <cstdio>
#include <exception>

#include "tests/e2e/driver.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vesk_demo <game folder> <screenshot.bmp>\n");
    return 2;
  }
  try {
    vesk::e2e::LaunchSetup setup;
    setup.folder = argv[1];
    vesk::e2e::Launcher launcher(setup);
    launcher.screenshot(argv[2]);
    std::printf("The launcher opened its window in %s.\n", launcher.folder().c_str());

    // The typical road belongs here once "Launch" starts the game: tick "FOV override"
    // (Check9), type 110 into Text3, click Command1, wait for the launcher to end and print
    // launcher.gameRecord(), what the stand-in game received.

    launcher.closeWindow();
    if (!launcher.waitForExit()) {
      std::fprintf(stderr, "The launcher did not close.\n");
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Demo failed: %s\n", e.what());
    return 1;
  }
}
