#include "core/launch_options.h"

#include <stdexcept>
#include <utility>

#include "core/option_table.h"

namespace vesk {
namespace {

constexpr const auto& kEntries = kOptionTable;

std::size_t indexIn(std::span<const EntryInfo> rows, std::string_view name) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == name) return i;
  throw std::out_of_range("unknown launch option: " + std::string(name));
}

}  // namespace

std::span<const EntryInfo> allEntries() { return kEntries; }

std::string_view singleLine(std::string_view text) {
  return text.substr(0, text.find_first_of(std::string_view("\0\r\n", 3)));
}

const EntryInfo& entryInfo(std::string_view name) { return kEntries[indexIn(kEntries, name)]; }

LaunchOptions::LaunchOptions(std::span<const EntryInfo> rows) : rows_(rows), states_(rows.size()) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const EntryInfo& info = rows_[i];
    states_[i].enabled = info.kind == EntryKind::Check;
    states_[i].text = std::string(info.defaultText);
  }
}

std::size_t LaunchOptions::indexOf(std::string_view name) const { return indexIn(rows_, name); }

LaunchOptions::State& LaunchOptions::stateAny(std::string_view name) {
  return states_[indexOf(name)];
}
const LaunchOptions::State& LaunchOptions::stateAny(std::string_view name) const {
  return states_[indexOf(name)];
}

LaunchOptions::State& LaunchOptions::state(std::string_view name, EntryKind expected) {
  return const_cast<State&>(std::as_const(*this).state(name, expected));
}
const LaunchOptions::State& LaunchOptions::state(std::string_view name, EntryKind expected) const {
  std::size_t i = indexOf(name);
  bool ok = expected == EntryKind::Check ? rows_[i].kind == EntryKind::Check
                                         : rows_[i].kind != EntryKind::Check;
  if (!ok) throw std::out_of_range("launch option has no such property: " + std::string(name));
  return states_[i];
}

bool LaunchOptions::checked(std::string_view box) const {
  return state(box, EntryKind::Check).checked;
}

void LaunchOptions::setChecked(std::string_view box, bool value) {
  State& s = state(box, EntryKind::Check);
  if (s.checked == value) return;
  s.checked = value;
  // Keep the name alive past listeners that may look it up again.
  const std::string_view name = rows_[indexOf(box)].name;
  notify(name, Property::Checked);
  if (boxListener_) boxListener_(*this, name);
}

const std::string& LaunchOptions::text(std::string_view field) const {
  return state(field, EntryKind::Text).text;
}

void LaunchOptions::setText(std::string_view field, std::string value) {
  State& s = state(field, EntryKind::Text);
  const std::size_t kept = singleLine(value).size();
  const bool cut = kept != value.size();
  value.resize(kept);
  if (s.text == value && !cut) return;
  s.text = std::move(value);
  notify(rows_[indexOf(field)].name, Property::Text);
}

bool LaunchOptions::enabled(std::string_view name) const { return stateAny(name).enabled; }

void LaunchOptions::setEnabled(std::string_view name, bool value) {
  State& s = stateAny(name);
  if (s.enabled == value) return;
  s.enabled = value;
  notify(rows_[indexOf(name)].name, Property::Enabled);
}

std::span<const std::string_view> LaunchOptions::list(std::string_view combo) const {
  const EntryInfo& info = rows_[indexOf(combo)];
  if (info.kind != EntryKind::Combo)
    throw std::out_of_range("launch option has no list: " + std::string(combo));
  return info.list;
}

void LaunchOptions::notify(std::string_view name, Property property) {
  if (observer_) observer_(name, property);
}

}  // namespace vesk
