#include "core/launch_options.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "core/game.h"

namespace vesk {
namespace {

constexpr auto titlesOf(const auto& table) {
  std::array<std::string_view, std::tuple_size_v<std::remove_cvref_t<decltype(table)>>> titles{};
  for (std::size_t i = 0; i < table.size(); ++i) titles[i] = table[i].text;
  return titles;
}

// The level list is the level table's titles; the other lists are exactly their tables' texts.
constexpr auto kLevels = titlesOf(game::LevelTable);
constexpr auto kQualities = titlesOf(game::kQualityTable);
constexpr auto kScreenSizes = titlesOf(game::kScreenSizeTable);
constexpr auto kFilters = titlesOf(game::kFilteringTable);
constexpr auto kAspects = titlesOf(game::kAspectTable);

constexpr EntryInfo box(std::string_view name, std::string_view caption) {
  return {name, EntryKind::Check, caption, {}, {}};
}

const std::array<EntryInfo, 37> kEntries{{
    box("Check1", "Quality override"),
    box("Check2", "Quicker console access"),
    box("Check3", "Start specific level"),
    box("Check4", "Skip intro quotes (Demo)"),
    box("Check5", "Enable mods (Demo)"),
    box("Check6", "Resolution override"),
    box("Check7", "Low memory config"),
    box("Check8", "Reload scripts"),
    box("Check9", "FOV override"),
    box("Check10", "Developer mode"),
    box("Check11", "Start user map"),
    box("Check12", "Load last quicksave"),
    box("Check13", "\"Last Lullaby\" fix"),
    box("Check14", "Cull back-faced polygons"),
    box("Check15", "Thirdperson death"),
    box("Check16", "No muzzle flash"),
    box("Check17", "Disable sound"),
    box("Check18", "Launch mod"),
    box("Check19", "No blood effects"),
    box("Check20", "Enable \"Lag-O-Meter\""),
    box("Check21", "Thirdperson view"),
    box("Check22", "Refresh rate override"),
    box("Check23", "Show FPS counter"),
    box("Check24", "Low quality sound"),
    box("Check25", "No in-game messages"),
    box("Check26", "Filtering override"),
    box("Check27", "\"Jitter\" effect"),
    box("Check28", "Aspect ratio override"),
    {"Combo1", EntryKind::Combo, {}, "level to start", kLevels},
    {"Combo2", EntryKind::Combo, {}, "quality preset", kQualities},
    {"Combo3", EntryKind::Combo, {}, "screen size", kScreenSizes},
    {"Combo4", EntryKind::Combo, {}, "texture filtering", kFilters},
    {"Combo5", EntryKind::Combo, {}, "aspect ratio", kAspects},
    {"Text1", EntryKind::Text, {}, "mod folder name", {}},
    {"Text2", EntryKind::Text, {}, "user map path", {}},
    {"Text3", EntryKind::Text, {}, "field of view", {}},
    {"Text5", EntryKind::Text, {}, "display refresh rate", {}},
}};

std::string_view defaultText(const EntryInfo& info) {
  if (info.kind == EntryKind::Combo) return info.list.front();
  if (info.name == "Text1") return "boltcutter";
  if (info.name == "Text2") return "game/mptollhouse";
  if (info.name == "Text3") return "90";
  if (info.name == "Text5") return "60";
  return {};
}

std::size_t indexOf(std::string_view name) {
  for (std::size_t i = 0; i < kEntries.size(); ++i)
    if (kEntries[i].name == name) return i;
  throw std::out_of_range("unknown launch option: " + std::string(name));
}

}  // namespace

std::span<const EntryInfo> allEntries() { return kEntries; }

const EntryInfo& entryInfo(std::string_view name) { return kEntries[indexOf(name)]; }

LaunchOptions::LaunchOptions() : states_(kEntries.size()) {
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    const EntryInfo& info = kEntries[i];
    states_[i].enabled = info.kind == EntryKind::Check;
    states_[i].text = std::string(defaultText(info));
  }
}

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
  bool ok = expected == EntryKind::Check ? kEntries[i].kind == EntryKind::Check
                                         : kEntries[i].kind != EntryKind::Check;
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
  const std::string_view name = entryInfo(box).name;
  notify(name, Property::Checked);
  if (boxListener_) boxListener_(*this, name);
}

const std::string& LaunchOptions::text(std::string_view field) const {
  return state(field, EntryKind::Text).text;
}

void LaunchOptions::setText(std::string_view field, std::string value) {
  State& s = state(field, EntryKind::Text);
  if (s.text == value) return;
  s.text = std::move(value);
  notify(entryInfo(field).name, Property::Text);
}

bool LaunchOptions::enabled(std::string_view name) const { return stateAny(name).enabled; }

void LaunchOptions::setEnabled(std::string_view name, bool value) {
  State& s = stateAny(name);
  if (s.enabled == value) return;
  s.enabled = value;
  notify(entryInfo(name).name, Property::Enabled);
}

std::span<const std::string_view> LaunchOptions::list(std::string_view combo) const {
  const EntryInfo& info = entryInfo(combo);
  if (info.kind != EntryKind::Combo)
    throw std::out_of_range("launch option has no list: " + std::string(combo));
  return info.list;
}

void LaunchOptions::notify(std::string_view name, Property property) {
  if (observer_) observer_(name, property);
}

}  // namespace vesk
