#pragma once
// The launcher's option rows with options added, as a later version would add them: the tests
// of what a new row brings with it (its line of the settings file, its interlock, its part of
// a shortcut's name) and of what the rows' checks refuse.
#include <algorithm>
#include <array>

#include "core/option_table.h"

namespace vesk::testing {

// The line after the last one the launcher's rows store: 26, the first after those every
// version reads, until an option of the launcher's own takes it. The added options' names are
// numbers no option of the launcher's will take soon.
inline constexpr int kFirstFreeLine = [] {
  int last = 0;
  for (const OptionRow& row : kOptionTable) last = std::max(last, row.stored.line);
  return last + 1;
}();

// A stored box on the first free line.
inline constexpr auto kWithALaterBox = [] {
  std::array<OptionRow, kOptionTable.size() + 1> rows{};
  std::copy(kOptionTable.begin(), kOptionTable.end(), rows.begin());
  rows.back() = option_rows::box("Check99", "A later box", Sends::Nothing, flagLine(kFirstFreeLine),
                                 470, {120, 4320, 1455, 375});
  return rows;
}();
static_assert(option_rows::rowsAreSound(kWithALaterBox));

// A box and the text field it governs, kept in the file while the box is checked and named
// last in a shortcut's name.
inline constexpr auto kWithBoxAndField = [] {
  std::array<OptionRow, kOptionTable.size() + 2> rows{};
  std::copy(kOptionTable.begin(), kOptionTable.end(), rows.begin());
  rows[kOptionTable.size()] = option_rows::box("Check99", "Gamma override", Sends::Step, kNotStored,
                                               470, {120, 4320, 1455, 375});
  rows[kOptionTable.size() + 1] = {.name = "Text99",
                                   .kind = OptionKind::Text,
                                   .role = "gamma",
                                   .title = "Gamma",
                                   .defaultText = "1.0",
                                   .box = "Check99",
                                   .stored = textWhileCheckedLine(kFirstFreeLine),
                                   .shortcutName = {4},
                                   .twips = {120, 4680, 495, 285},
                                   .tab = 480};
  return rows;
}();
static_assert(option_rows::rowsAreSound(kWithBoxAndField));

}  // namespace vesk::testing
