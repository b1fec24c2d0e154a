// The demo without a display: plays the typical road in the demo game folder through the
// driver (tick "FOV override", type 110, "Launch"), keeps a picture of the window as it stood
// before the launch, and prints what the stand-in game received; it fails when that is not the
// typical road's command line.
//   vesk_demo <game folder> <screenshot.bmp> [VeskLauncher.exe]
// The launcher is the one built beside the driver unless another is named (a release's).
#include <cstdio>
#include <exception>
#include <string>

#include "tests/e2e/driver.h"
#include "tests/support/known_names.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: vesk_demo <game folder> <screenshot.bmp> [VeskLauncher.exe]\n");
    return 2;
  }
  try {
    vesk::e2e::LaunchSetup setup;
    setup.folder = argv[1];
    if (argc == 4) setup.launcher = argv[3];
    vesk::e2e::Launcher launcher(setup);
    std::printf("The launcher opened its window in %s.\n", launcher.folder().c_str());

    launcher.click("Check9");
    launcher.pressTab();  // into the field of view, selecting the 90 it holds
    launcher.type("Text3", "110");
    std::printf("Ticked \"FOV override\" and typed %s into its field.\n",
                launcher.text("Text3").c_str());
    // Escape puts away the tip that Tab brought up, which would cover the options.
    launcher.pressKey(VK_ESCAPE);
    launcher.screenshot(argv[2]);

    launcher.click("Command1");
    std::printf("Pressed \"Launch\".\n");
    const auto code = launcher.waitForExit();
    if (!code) {
      std::fprintf(stderr, "The launcher did not end after \"Launch\".\n");
      return 1;
    }
    const std::string record = launcher.waitForGameRecord();
    const std::string key = "command line: ";
    const std::size_t at = record.find(key);
    const std::size_t end = record.find("\r\n", at);
    if (at == std::string::npos || end == std::string::npos) {
      std::fprintf(stderr, "The game's record holds no command line.\n");
      return 1;
    }
    const std::string received = record.substr(at + key.size(), end - at - key.size());
    std::printf("The launcher ended (exit code %lu); the game received the command line:\n%s\n",
                static_cast<unsigned long>(*code), received.c_str());
    // The typical road's line, as the tests have it: the field of view, then the defaults'.
    const std::string expected = "vesk.exe +seta g_fov 110 " + vesk::testing::kDefaultTail;
    if (received != expected) {
      std::fprintf(stderr, "That is not the typical road's command line:\n%s\n", expected.c_str());
      return 1;
    }
    return *code == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Demo failed: %s\n", e.what());
    return 1;
  }
}
