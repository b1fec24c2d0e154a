/*
 * Checks the option state on its own, without a window or files: defaults against the expected
 * window, the choice lists and captions, how text is cut, when callbacks run and in what order,
 * and which names are refused. Each test builds its own LaunchOptions, so no change carries over
 * from one to the next. Callbacks append to local vectors, which lets a single comparison prove
 * both the number of calls and their order.
 */
#include "core/launch_options.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/expected_window.h"

namespace vesk {
namespace {

TEST(LaunchOptions, DefaultsOfEveryEntry) {
  LaunchOptions o;
  std::set<std::string> fieldNames;
  for (const OptionRow& e : optionRows()) {
    SCOPED_TRACE(e.name);
    if (e.kind == OptionKind::Check) {
      EXPECT_FALSE(o.checked(e.name));
      EXPECT_TRUE(o.enabled(e.name));
    } else {
      // Only the names are gathered here; the texts are compared in the loop below, and the two
      // sets must match at the end, so a field missing from the expected window fails the test.
      fieldNames.emplace(e.name);
    }
  }
  // Each field starts with the text the expected window shows in it.
  std::set<std::string> stated;
  for (const testing::Expected& e : testing::kExpected) {
    if (e.kind != testing::K::Combo && e.kind != testing::K::Text) continue;
    EXPECT_EQ(o.text(e.name), e.text) << e.name;
    EXPECT_FALSE(o.enabled(e.name)) << e.name;
    stated.insert(e.name);
  }
  // A new field states its default there.
  EXPECT_EQ(fieldNames, stated);
}

TEST(LaunchOptions, ListsInOrder) {
  LaunchOptions o;
  auto list = [&](const char* combo) {
    // The two calls return separate spans over the same row's list, so their iterators form one
    // valid range.
    return std::vector<std::string>(o.list(combo).begin(), o.list(combo).end());
  };
  EXPECT_EQ(list("Combo2"), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
  EXPECT_EQ(list("Combo3"),
            (std::vector<std::string>{"320x240", "400x300", "512x384", "640x480", "800x600",
                                      "1024x768", "1152x864", "1280x1024", "1600x1200"}));
  EXPECT_EQ(list("Combo4"),
            (std::vector<std::string>{"Nearest", "Linear", "Bilinear", "Trilinear"}));
  EXPECT_EQ(list("Combo5"), (std::vector<std::string>{"4:3", "16:9", "16:10"}));
  EXPECT_EQ(
      list("Combo1"),
      (std::vector<std::string>{
          "Amber Gate",        "Quiet Lanterns", "Copper Line",   "The Long Stair", "Hollow Signal",
          "Glass Orchard",     "Broken Keel",    "Tidewater",     "Ninth Bell",     "Ember Road",
          "Old Ledger",        "Paper Masks",    "Mara",          "The Grey Mill",  "Second Wind",
          "Under Glass",       "Climb",          "Weight of Air", "Loose Threads",  "Ash Promise",
          "The Warden's Hall", "Last Lullaby"}));
}

TEST(LaunchOptions, CaptionsOfBoxes) {
  // Captions belong to the table rows, not to the changeable state, so no LaunchOptions is needed.
  EXPECT_EQ(optionRow("Check9").caption, "FOV override");
  EXPECT_EQ(optionRow("Check13").caption, "\"Last Lullaby\" fix");
  EXPECT_EQ(optionRow("Check20").caption, "Enable \"Lag-O-Meter\"");
  EXPECT_EQ(optionRow("Check28").caption, "Aspect ratio override");
}

TEST(LaunchOptions, TextIsKeptExactlyAsGiven) {
  LaunchOptions o;
  // "ultra" is not in the list of Combo2, which has "Ultra": setText does not check a choice
  // against its list. Spaces are not trimmed, and a tab does not end the line.
  for (std::string text : {"ultra", "", "a b  c", " 0 ", "x\ty"}) {
    o.setText("Combo2", text);
    o.setText("Text3", text);
    EXPECT_EQ(o.text("Combo2"), text);
    EXPECT_EQ(o.text("Text3"), text);
  }
}

// The file keeps one line per text and the game's command line ends at a NUL: a text holds
// only what both can carry, whoever sets it.
TEST(LaunchOptions, TextEndsAtItsFirstNulCrOrLf) {
  using namespace std::string_literals;
  // The s suffix keeps the characters after a NUL; as a plain literal, "my\0mod" would arrive as
  // "my" and nothing would be cut. The last case has control characters that are not line ends, so
  // it stays whole.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"my\0mod"s, "my"}, {"game/a\nb", "game/a"}, {"110\r\nx", "110"}, {"a\rb", "a"},
      {"\0"s, ""},        {"\n110", ""},           {"a\0b\nc"s, "a"},   {"x\ty \x01", "x\ty \x01"},
  };
  for (const auto& [given, kept] : cases) {
    for (const OptionRow& e : optionRows()) {
      if (e.kind == OptionKind::Check) continue;
      LaunchOptions o;
      std::vector<std::string> told;
      o.setChangeObserver(
          [&](std::string_view name, LaunchOptions::Property) { told.emplace_back(name); });
      o.setText(e.name, given);
      EXPECT_EQ(o.text(e.name), kept) << e.name;
      // One call is expected whatever the field's default: where the kept part equals it, the cut
      // alone still causes the call.
      EXPECT_EQ(told, std::vector<std::string>{std::string(e.name)}) << e.name;
      // Given again, the text is cut again and told again: a field that shows the whole of
      // it must show the kept part instead.
      o.setText(e.name, given);
      // "a\rb" is cut from 3 characters to 1 both times, giving 2 calls. The uncut text equals the
      // stored one the second time, so the count stays at 1.
      EXPECT_EQ(told.size(), given == kept ? 1u : 2u) << e.name;
    }
  }
}

TEST(LaunchOptions, ListenerRunsOncePerRealChangeOnly) {
  LaunchOptions o;
  std::vector<std::string> calls;
  // The listener reads the box through the reference it is given and must already see the new
  // value, hence "+" after checking and "-" after unchecking.
  o.setBoxListener([&](LaunchOptions& self, std::string_view box) {
    EXPECT_EQ(&self, &o);
    calls.push_back(std::string(box) + (self.checked(box) ? "+" : "-"));
  });
  o.setChecked("Check9", true);
  o.setChecked("Check9", true);   // no change
  o.setChecked("Check4", false);  // no change
  o.setChecked("Check9", false);
  o.setEnabled("Check3", false);  // not a box change
  o.setText("Text3", "110");
  EXPECT_EQ(calls, (std::vector<std::string>{"Check9+", "Check9-"}));
}

TEST(LaunchOptions, ObserverSeesEveryChangeBeforeTheListener) {
  LaunchOptions o;
  std::vector<std::string> events;
  // The number is the enumerator's position in Property: 0 for Checked, 1 for Text, 2 for Enabled.
  // Reordering that enum changes the strings expected below.
  o.setChangeObserver([&](std::string_view name, LaunchOptions::Property p) {
    events.push_back(std::string(name) + "/" + std::to_string(static_cast<int>(p)));
  });
  o.setBoxListener(
      [&](LaunchOptions&, std::string_view box) { events.push_back("rule " + std::string(box)); });
  o.setChecked("Check1", true);
  o.setEnabled("Combo2", true);
  o.setEnabled("Combo2", true);  // no change
  o.setText("Combo2", "High");
  o.setText("Combo2", "High");  // no change
  EXPECT_EQ(events, (std::vector<std::string>{"Check1/0", "rule Check1", "Combo2/2", "Combo2/1"}));
}

TEST(LaunchOptions, UnknownOrWrongNamesAreRefused) {
  LaunchOptions o;
  EXPECT_THROW(o.checked("Check99"), std::out_of_range);
  EXPECT_THROW(o.text("Text4"), std::out_of_range);
  // Text1 and Check1 do exist, so these calls get past the name lookup and are refused for the
  // option's kind.
  EXPECT_THROW(o.checked("Text1"), std::out_of_range);
  EXPECT_THROW(o.text("Check1"), std::out_of_range);
  EXPECT_THROW(o.list("Text1"), std::out_of_range);
}

}  // namespace
}  // namespace vesk
