#include "core/interlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fakes.h"

namespace vesk {
namespace {

using testing::RecordingDialogs;
using testing::ShownBox;
using Trace = std::vector<std::string>;

const ShownBox kWarning{"The map will exit once it has loaded to reload scripts.", "Warning",
                        Buttons::Ok, Icon::None};

// Options with the rules installed, and a trace of every change in the order it happened.
struct Interlocks : ::testing::Test {
  LaunchOptions o;
  RecordingDialogs dialogs;
  Trace trace;

  void SetUp() override {
    o.setBoxListener([&](LaunchOptions& options, std::string_view box) {
      applyInterlock(options, box, dialogs);
    });
    o.setChangeObserver([this](std::string_view name, LaunchOptions::Property p) {
      if (p == LaunchOptions::Property::Checked)
        trace.push_back(std::string(name) + (o.checked(name) ? " checked" : " unchecked"));
      else if (p == LaunchOptions::Property::Enabled)
        trace.push_back(std::string(name) + (o.enabled(name) ? " enabled" : " disabled"));
      else
        trace.push_back(std::string(name) + " text");
    });
    dialogs.onShow = [this](const ShownBox& box) { trace.push_back("box: " + box.text); };
  }

  // Sets a box and returns only what that one change caused.
  Trace set(std::string_view box, bool value) {
    trace.clear();
    o.setChecked(box, value);
    return trace;
  }
};

TEST_F(Interlocks, FieldRulesFollowTheirBoxBothWays) {
  const std::vector<std::pair<std::string, std::string>> rules = {
      {"Check1", "Combo2"}, {"Check6", "Combo3"}, {"Check26", "Combo4"}, {"Check28", "Combo5"},
      {"Check9", "Text3"},  {"Check11", "Text2"}, {"Check18", "Text1"},  {"Check22", "Text5"},
  };
  for (const auto& [box, field] : rules) {
    EXPECT_EQ(set(box, true), (Trace{box + " checked", field + " enabled"})) << box;
    EXPECT_EQ(set(box, false), (Trace{box + " unchecked", field + " disabled"})) << box;
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Interlocks, BoxesWithoutARuleChangeNothingElse) {
  for (int n : {2, 5, 7, 10, 13, 14, 15, 16, 17, 19, 20, 21, 23, 24, 25, 27}) {
    std::string box = "Check" + std::to_string(n);
    EXPECT_EQ(set(box, true), Trace{box + " checked"});
    EXPECT_EQ(set(box, false), Trace{box + " unchecked"});
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Interlocks, StartLevelAndSkipIntroExcludeEachOther) {
  // Alone, each box leaves the level field following "Start specific level".
  EXPECT_EQ(set("Check3", true), (Trace{"Check3 checked", "Combo1 enabled"}));
  EXPECT_EQ(set("Check3", false), (Trace{"Check3 unchecked", "Combo1 disabled"}));
  EXPECT_EQ(set("Check4", true), Trace{"Check4 checked"});

  // Check3 over a checked Check4: Check4 unchecked, the level field enabled, no warning.
  set("Check3", true);
  EXPECT_FALSE(o.checked("Check4"));
  EXPECT_TRUE(o.checked("Check3"));
  EXPECT_TRUE(o.enabled("Combo1"));

  // Check4 over a checked Check3: Check3 unchecked, and the level field follows it, disabled.
  set("Check4", true);
  EXPECT_FALSE(o.checked("Check3"));
  EXPECT_TRUE(o.checked("Check4"));
  EXPECT_FALSE(o.enabled("Combo1"));
  EXPECT_TRUE(o.enabled("Check3"));
  EXPECT_TRUE(o.enabled("Check4"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Interlocks, ScriptReloadWarningOnceWhenBothAreChecked) {
  const std::vector<std::pair<std::string, std::string>> orders = {{"Check8", "Check3"},
                                                                   {"Check3", "Check8"}};
  for (const auto& [first, second] : orders) {
    dialogs.shown.clear();
    set(first, true);
    EXPECT_TRUE(dialogs.shown.empty()) << first;
    set(second, true);
    EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kWarning}) << first << " then " << second;
    // Unchecking shows nothing.
    set(first, false);
    set(second, false);
    EXPECT_EQ(dialogs.shown.size(), 1u) << first << " then " << second;
  }
}

TEST_F(Interlocks, ScriptReloadWarningThroughTheOtherRules) {
  set("Check8", true);
  set("Check4", true);
  // A level start replacing the intro skip warns, once.
  set("Check3", true);
  EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{kWarning});
  // The intro skip or a quicksave replacing the level start unchecks it without a warning.
  set("Check4", true);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  set("Check3", true);
  EXPECT_EQ(dialogs.shown.size(), 2u);
  set("Check12", true);
  set("Check12", false);
  EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(Interlocks, QuicksaveLocksOutTheLevelStartAndReleasesOnlyTheBox) {
  set("Check3", true);
  ASSERT_TRUE(o.enabled("Combo1"));

  set("Check12", true);
  EXPECT_FALSE(o.enabled("Combo1"));
  EXPECT_FALSE(o.checked("Check3"));
  EXPECT_FALSE(o.enabled("Check3"));
  EXPECT_FALSE(o.checked("Check4"));
  EXPECT_TRUE(o.enabled("Check4"));

  EXPECT_EQ(set("Check12", false), (Trace{"Check12 unchecked", "Check3 enabled"}));
  EXPECT_FALSE(o.checked("Check3"));
  EXPECT_FALSE(o.enabled("Combo1"));

  // From then on the level field follows Check3 again.
  set("Check3", true);
  EXPECT_TRUE(o.enabled("Combo1"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Interlocks, QuicksaveOverAnIntroSkipLeavesItAlone) {
  set("Check4", true);
  EXPECT_EQ(set("Check12", true), (Trace{"Check12 checked", "Check3 disabled"}));
  EXPECT_TRUE(o.checked("Check4"));
  EXPECT_FALSE(o.enabled("Combo1"));
}

// A rule that changes another box runs that box's rule inside its own step, before going on.
TEST(InterlockNesting, NestedRulesCompleteBeforeTheOuterRuleGoesOn) {
  LaunchOptions o;
  RecordingDialogs dialogs;
  Trace trace;
  o.setBoxListener([&](LaunchOptions& self, std::string_view box) {
    trace.push_back("rule " + std::string(box));
    applyInterlock(self, box, dialogs);
    trace.push_back("end " + std::string(box));
  });
  o.setChangeObserver([&](std::string_view name, LaunchOptions::Property p) {
    if (p == LaunchOptions::Property::Checked)
      trace.push_back(std::string(name) + (o.checked(name) ? " checked" : " unchecked"));
    if (p == LaunchOptions::Property::Enabled)
      trace.push_back(std::string(name) + (o.enabled(name) ? " enabled" : " disabled"));
  });
  dialogs.onShow = [&](const ShownBox& box) { trace.push_back(box.title); };

  o.setChecked("Check8", true);
  o.setChecked("Check4", true);
  trace.clear();
  // Check4's rule runs inside step 1 of Check3's and already sees Check3 checked, so it is
  // the one that enables the level field; the warning comes after it.
  o.setChecked("Check3", true);
  EXPECT_EQ(trace, (Trace{"Check3 checked", "rule Check3", "Check4 unchecked", "rule Check4",
                          "Combo1 enabled", "end Check4", "Warning", "end Check3"}));

  trace.clear();
  // Step 4 of Check12's rule unchecks Check3, whose rule runs last and finds nothing to do.
  o.setChecked("Check12", true);
  EXPECT_EQ(trace, (Trace{"Check12 checked", "rule Check12", "Combo1 disabled", "Check3 disabled",
                          "Check3 unchecked", "rule Check3", "end Check3", "end Check12"}));

  trace.clear();
  // Check4's rule reads Check3 after its own step 1 has unchecked it.
  o.setChecked("Check12", false);
  o.setChecked("Check3", true);
  trace.clear();
  o.setChecked("Check4", true);
  EXPECT_EQ(trace, (Trace{"Check4 checked", "rule Check4", "Check3 unchecked", "rule Check3",
                          "Combo1 disabled", "end Check3", "end Check4"}));
}

}  // namespace
}  // namespace vesk
