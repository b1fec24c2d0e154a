#pragma once
// The launcher's option rows with options added, as a later version would add them: the tests
// of what a new row brings with it (its line of the settings file, its interlock, its part of
// a shortcut's name) and of what the rows' checks refuse.
#include <algorithm>
#include <array>

#include "core/option_table.h"

namespace vesk::testing {

// A stored box on line 26, the first line after those every version reads.
inline constexpr auto kWithALaterBox = [] {
  std::array<OptionRow, kOptionTable.size() + 1> rows{};
  std::copy(kOptionTable.begin(), kOptionTable.end(), rows.begin());
  rows.back() = option_rows::box("Check29", "A later box", Sends::Nothing, flagLine(26), 470,
                                 {120, 4320, 1455, 375});
  return rows;
}();
static_assert(option_rows::rowsAreSound(kWithALaterBox));

// A box and the text field it governs, kept in the file while the box is checked and named
// last in a shortcut's name.
inline constexpr auto kWithBoxAndField = [] {
  std::array<OptionRow, kOptionTable.size() + 2> rows{};
  std::copy(kOptionTable.begin(), kOptionTable.end(), rows.begin());
  rows[kOptionTable.size()] = option_rows::box("Check29", "Gamma override", Sends::Step, kNotStored,
                                               470, {120, 4320, 1455, 375});
  rows[kOptionTable.size() + 1] = {.name = "Text6",
                                   .kind = OptionKind::Text,
                                   .role = "gamma",
                                   .title = "Gamma",
                                   .defaultText = "1.0",
                                   .box = "Check29",
                                   .stored = textWhileCheckedLine(26),
                                   .shortcutName = {4},
                                   .twips = {120, 4680, 495, 285},
                                   .tab = 480};
  return rows;
}();
static_assert(option_rows::rowsAreSound(kWithBoxAndField));

}  // namespace vesk::testing
