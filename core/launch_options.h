#pragma once
// The state of every launch option, keyed by the name of the control that shows it. Knows
// nothing of windows: the command line, the settings file, the interlock rules and the window
// all work on this one record.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/option_table.h"

namespace vesk {

// The rows of core/option_table.h, in its order.
std::span<const OptionRow> optionRows();
const OptionRow& optionRow(std::string_view name);  // throws std::out_of_range for an unknown name

// A field's text is one line: it ends at its first NUL, CR or LF. The settings file could not
// store more on a line, and the game's command line would be cut at a NUL or broken by a line
// break, so the field, the file, the command line and the shortcut all keep this same part.
std::string_view singleLine(std::string_view text);

class LaunchOptions {
 public:
  // Runs after every real change of a box's `checked` (the interlock rules hang here).
  using BoxListener = std::function<void(LaunchOptions&, std::string_view box)>;
  enum class Property { Checked, Text, Enabled };
  // Runs after every real change of any property (the window mirrors the options with it),
  // before the box listener; also after a text was cut (see setText), so that whoever shows
  // the whole text shows the kept part instead.
  using ChangeObserver = std::function<void(std::string_view name, Property)>;

  // The options of these rows (the launcher's own, or a test's with one more), at their
  // defaults: boxes unchecked and enabled, fields disabled at their default texts. The rows
  // outlive the options.
  explicit LaunchOptions(std::span<const OptionRow> rows = kOptionTable);
  LaunchOptions(const LaunchOptions&) = delete;
  LaunchOptions& operator=(const LaunchOptions&) = delete;

  bool checked(std::string_view box) const;
  void setChecked(std::string_view box, bool value);
  const std::string& text(std::string_view field) const;
  // Keeps `value` up to its first NUL, CR or LF (see singleLine).
  void setText(std::string_view field, std::string value);
  bool enabled(std::string_view name) const;
  void setEnabled(std::string_view name, bool value);
  std::span<const std::string_view> list(std::string_view combo) const;

  std::span<const OptionRow> rows() const { return rows_; }

  void setBoxListener(BoxListener listener) { boxListener_ = std::move(listener); }
  void setChangeObserver(ChangeObserver observer) { observer_ = std::move(observer); }

 private:
  struct State {
    bool checked = false;
    bool enabled = true;
    std::string text;
  };
  std::size_t indexOf(std::string_view name) const;
  // The state of an option of any kind, of a box, or of a field (a choice or a text); the last
  // two throw std::out_of_range for an option of the other kind.
  State& optionState(std::string_view name);
  const State& optionState(std::string_view name) const;
  State& boxState(std::string_view box);
  const State& boxState(std::string_view box) const;
  State& fieldState(std::string_view field);
  const State& fieldState(std::string_view field) const;
  void notify(std::string_view name, Property property);

  std::span<const OptionRow> rows_;
  std::vector<State> states_;
  BoxListener boxListener_;
  ChangeObserver observer_;
};

}  // namespace vesk
