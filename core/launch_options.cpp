/*
 * Keeps one state for each table row, at the same index in both sequences, and finds it by name on
 * every call. The lookup also checks the option's kind where that matters, so a wrong name or kind
 * throws std::out_of_range before anything changes. Setters compare, store, and only then call
 * back, so callbacks read the new value.
 */
#include "core/launch_options.h"

#include <stdexcept>
#include <utility>

#include "core/option_table.h"

namespace vesk {
namespace {

constexpr const auto& kRows = kOptionTable;

std::size_t indexIn(std::span<const OptionRow> rows, std::string_view name) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == name) return i;
  throw std::out_of_range("unknown launch option: " + std::string(name));
}

}  // namespace

std::span<const OptionRow> optionRows() { return kRows; }

std::string_view singleLine(std::string_view text) {
  // The length 3 is spelled out because the literal starts with a NUL and would otherwise count as
  // empty. In "110\r\nx" the search gives 3, leaving "110"; with no match it gives npos and substr
  // keeps the whole text.
  return text.substr(0, text.find_first_of(std::string_view("\0\r\n", 3)));
}

const OptionRow& optionRow(std::string_view name) { return kRows[indexIn(kRows, name)]; }

LaunchOptions::LaunchOptions(std::span<const OptionRow> rows) : rows_(rows), states_(rows.size()) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const OptionRow& info = rows_[i];
    states_[i].enabled = info.kind == OptionKind::Check;
    states_[i].text = std::string(info.defaultText);
  }
}

std::size_t LaunchOptions::indexOf(std::string_view name) const { return indexIn(rows_, name); }

LaunchOptions::State& LaunchOptions::optionState(std::string_view name) {
  return states_[indexOf(name)];
}
const LaunchOptions::State& LaunchOptions::optionState(std::string_view name) const {
  return states_[indexOf(name)];
}

LaunchOptions::State& LaunchOptions::boxState(std::string_view box) {
  // This overload runs on a non-const object, so the cast only takes back the const that as_const
  // added.
  return const_cast<State&>(std::as_const(*this).boxState(box));
}
const LaunchOptions::State& LaunchOptions::boxState(std::string_view box) const {
  const std::size_t i = indexOf(box);
  if (rows_[i].kind != OptionKind::Check)
    throw std::out_of_range("launch option has no such property: " + std::string(box));
  return states_[i];
}

LaunchOptions::State& LaunchOptions::fieldState(std::string_view field) {
  return const_cast<State&>(std::as_const(*this).fieldState(field));
}
const LaunchOptions::State& LaunchOptions::fieldState(std::string_view field) const {
  const std::size_t i = indexOf(field);
  if (rows_[i].kind == OptionKind::Check)
    throw std::out_of_range("launch option has no such property: " + std::string(field));
  return states_[i];
}

bool LaunchOptions::checked(std::string_view box) const { return boxState(box).checked; }

void LaunchOptions::setChecked(std::string_view box, bool value) {
  State& s = boxState(box);
  if (s.checked == value) return;
  // Stored before the callbacks run, so one that sets the same value again returns at the
  // comparison above instead of recursing.
  s.checked = value;
  // Keep the name alive past listeners that may look it up again.
  const std::string_view name = rows_[indexOf(box)].name;
  notify(name, Property::Checked);
  if (boxListener_) boxListener_(*this, name);
}

const std::string& LaunchOptions::text(std::string_view field) const {
  return fieldState(field).text;
}

void LaunchOptions::setText(std::string_view field, std::string value) {
  State& s = fieldState(field);
  const std::size_t kept = singleLine(value).size();
  // Worked out before the resize, which makes both sizes equal. Given "110\r\nx" while "110" is
  // stored, 3 of 6 characters are kept, so the observer is told although the stored text stays the
  // same.
  const bool cut = kept != value.size();
  value.resize(kept);
  if (s.text == value && !cut) return;
  s.text = std::move(value);
  notify(rows_[indexOf(field)].name, Property::Text);
}

bool LaunchOptions::enabled(std::string_view name) const { return optionState(name).enabled; }

void LaunchOptions::setEnabled(std::string_view name, bool value) {
  State& s = optionState(name);
  if (s.enabled == value) return;
  s.enabled = value;
  notify(rows_[indexOf(name)].name, Property::Enabled);
}

std::span<const std::string_view> LaunchOptions::list(std::string_view combo) const {
  const OptionRow& info = rows_[indexOf(combo)];
  if (info.kind != OptionKind::Combo)
    throw std::out_of_range("launch option has no list: " + std::string(combo));
  return info.list;
}

void LaunchOptions::notify(std::string_view name, Property property) {
  // Calling an empty std::function would throw, and options may have no observer.
  if (observer_) observer_(name, property);
}

}  // namespace vesk
