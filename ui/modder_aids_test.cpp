#include "ui/modder_aids.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vesk {
namespace {

TEST(ModderAids, ShortcutArgumentsAreTheCommandsWithoutTheProgram) {
  LaunchOptions o;
  EXPECT_EQ(shortcutArguments(buildCommandLine(o)), "+seta g_tips 1 +seta com_showFPS 0 ");
  o.setChecked("Check18", true);
  o.setText("Text1", "my \"mod\"");  // verbatim, as Launch passes it
  EXPECT_EQ(shortcutArguments(buildCommandLine(o)),
            "+seta g_tips 1 +set fs_game my \"mod\" +seta com_showFPS 0 ");
  EXPECT_THROW(shortcutArguments("other.exe +map x "), std::invalid_argument);
}

TEST(ModderAids, EveryOptionAtItsDefaultTextFitsAShortcut) {
  // Far more than anyone ticks: every box checked, every choice on its longest entry, the
  // fields at their default texts.
  LaunchOptions o;
  for (const EntryInfo& e : allEntries()) {
    if (e.kind == EntryKind::Check) o.setChecked(e.name, true);
    if (e.kind == EntryKind::Combo) {
      std::string_view longest;
      for (std::string_view item : e.list)
        if (item.size() > longest.size()) longest = item;
      o.setText(e.name, std::string(longest));
    }
  }
  const std::string arguments = shortcutArguments(buildCommandLine(o));
  EXPECT_LT(arguments.size(), kShortcutArgumentsMax) << arguments;
}

}  // namespace
}  // namespace vesk
