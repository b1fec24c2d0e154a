// The rules run the same whether the user clicks a box or startup reads it from the settings.
#include <gtest/gtest.h>

#include <string>

#include "core/interlock.h"
#include "core/launch_options.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "platform/files.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

SystemFiles files;

using namespace vesk::testing;

void expectSameStates(const LaunchOptions& a, const LaunchOptions& b) {
  for (const OptionRow& e : optionRows()) {
    if (e.name == "Text5") continue;  // line 25 stores " 0 " while its box is unchecked
    EXPECT_EQ(a.enabled(e.name), b.enabled(e.name)) << e.name;
    if (e.kind == OptionKind::Check)
      EXPECT_EQ(a.checked(e.name), b.checked(e.name)) << e.name;
    else
      EXPECT_EQ(a.text(e.name), b.text(e.name)) << e.name;
  }
}

TEST(InterlocksAtStartup, StoredBoxesGiveTheStatesOfClicks) {
  TempGameDir dir;
  writeBytes("vesk.exe", "stand-in");

  // What the user gets by clicking: FOV override with 110, then load last quicksave.
  FakePlatform clicked;
  LaunchOptions byClicks;
  byClicks.setBoxListener(
      [&](LaunchOptions& o, std::string_view box) { applyInterlock(o, box, clicked.dialogs); });
  byClicks.setChecked("Check9", true);
  byClicks.setText("Text3", "110");
  byClicks.setChecked("Check12", true);
  ASSERT_TRUE(byClicks.enabled("Text3"));
  ASSERT_FALSE(byClicks.enabled("Check3"));
  ASSERT_FALSE(byClicks.enabled("Combo1"));

  writeSettings(byClicks, files);

  FakePlatform started;
  LaunchOptions byStartup;
  byStartup.setBoxListener(
      [&](LaunchOptions& o, std::string_view box) { applyInterlock(o, box, started.dialogs); });
  runStartup(byStartup, started.platform);

  expectSameStates(byStartup, byClicks);
  EXPECT_EQ(byStartup.text("Text5"), " 0 ");
  EXPECT_TRUE(started.dialogs.shown.empty());
  EXPECT_TRUE(exists(kSettingsFile));
}

}  // namespace
}  // namespace vesk
