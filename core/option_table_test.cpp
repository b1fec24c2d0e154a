// The rows' own checks, each against the table it must refuse, and a box and its field added as
// rows alone: the interlock, the settings file and the shortcut's name take them as they are.
#include "core/option_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/interlock.h"
#include "core/launch_options.h"
#include "core/settings_file.h"
#include "tests/support/added_rows.h"
#include "tests/support/fakes.h"
#include "tests/support/settings_files.h"

namespace vesk {
namespace {

using option_rows::rowsAreSound;

using testing::kWithBoxAndField;

TEST(OptionRows, EachForgottenPieceIsRefused) {
  struct Fault {
    std::string name;
    std::function<void(std::vector<OptionRow>&)> make;  // on the two rows above, at the end
  };
  const std::vector<Fault> faults = {
      {"a field that no box governs", [](auto& rows) { rows.back().box = {}; }},
      {"a field governed by a field", [](auto& rows) { rows.back().box = opt::Fov; }},
      {"a field governed by no row", [](auto& rows) { rows.back().box = "Check98"; }},
      {"a box that governs", [](auto& rows) { rows[rows.size() - 2].box = opt::Fov; }},
      {"a stored option without a line",
       [](auto& rows) { rows.back().stored = {Stored::TextWhileChecked}; }},
      {"a line without its storage",
       [](auto& rows) {
         rows.back().stored = {Stored::No, testing::kFirstFreeLine};
       }},
      {"two options on one line", [](auto& rows) { rows.back().stored.line = 25; }},
      {"a line left empty before it",
       [](auto& rows) { rows.back().stored.line = testing::kFirstFreeLine + 1; }},
      {"a line in the header", [](auto& rows) { rows.back().stored.line = 2; }},
      {"a box stored as a text",
       [](auto& rows) { rows[rows.size() - 2].stored = textLine(testing::kFirstFreeLine + 1); }},
      {"a field stored as a flag",
       [](auto& rows) { rows.back().stored = flagLine(testing::kFirstFreeLine); }},
      {"two fields in one place of the name",
       [](auto& rows) { rows.back().shortcutName.place = 2; }},
      {"a place of the name left out", [](auto& rows) { rows.back().shortcutName.place = 5; }},
      {"a box in the name", [](auto& rows) { rows[rows.size() - 2].shortcutName.place = 4; }},
      {"a name of no kind", [](auto& rows) { rows.back().name = "Field6"; }},
      {"a name of another kind", [](auto& rows) { rows.back().name = "Check98"; }},
      {"a name taken", [](auto& rows) { rows.back().name = opt::Fov; }},
  };
  const std::vector<OptionRow> sound(kWithBoxAndField.begin(), kWithBoxAndField.end());
  EXPECT_TRUE(rowsAreSound(sound));
  for (const Fault& fault : faults) {
    std::vector<OptionRow> rows = sound;
    fault.make(rows);
    EXPECT_FALSE(rowsAreSound(rows)) << fault.name;
  }
}

TEST(OptionRows, ABoxAndItsFieldAddedAsRowsAloneTakeTheirBehaviourFromThem) {
  LaunchOptions o(kWithBoxAndField);
  testing::RecordingDialogs dialogs;
  o.setBoxListener(
      [&](LaunchOptions& self, std::string_view box) { applyInterlock(self, box, dialogs); });
  o.setText("Text99", "2.2");
  const std::string unchecked = formatSettings(o);
  o.setChecked("Check99", true);
  EXPECT_TRUE(o.enabled("Text99"));  // the field follows its box
  std::vector<std::string> lines = testing::defaultSettingsLines();
  EXPECT_EQ(unchecked, testing::joinLines(lines) + " 0 \r\n");  // kept only while checked
  EXPECT_EQ(formatSettings(o), testing::joinLines(lines) + "2.2\r\n");
  o.setChecked("Check99", false);
  EXPECT_FALSE(o.enabled("Text99"));
  EXPECT_TRUE(dialogs.shown.empty());

  // Read back: the text on its line, whatever the box (the file keeps no flag of it).
  LaunchOptions back(kWithBoxAndField);
  ASSERT_TRUE(applySettings(testing::joinLines(lines) + "2.2\r\n", back));
  EXPECT_EQ(back.text("Text99"), "2.2");
  EXPECT_FALSE(back.checked("Check99"));
}

}  // namespace
}  // namespace vesk
