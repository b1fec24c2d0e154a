#include "core/launch_options.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "core/game.h"
#include "core/option_names.h"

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
  return {.name = name, .kind = EntryKind::Check, .caption = caption};
}

const auto kEntries = std::to_array<EntryInfo>({
    box(opt::QualityOverride, "Quality override"),
    box(opt::QuickConsole, "Quicker console access"),
    box(opt::StartLevel, "Start specific level"),
    box(opt::SkipIntro, "Skip intro quotes (Demo)"),
    box(opt::EnableMods, "Enable mods (Demo)"),
    box(opt::ResolutionOverride, "Resolution override"),
    box(opt::LowMemory, "Low memory config"),
    box(opt::ReloadScripts, "Reload scripts"),
    box(opt::FovOverride, "FOV override"),
    box(opt::DeveloperMode, "Developer mode"),
    box(opt::StartUserMap, "Start user map"),
    box(opt::LoadQuicksave, "Load last quicksave"),
    box(opt::LastLullabyFix, "\"Last Lullaby\" fix"),
    box(opt::CullBackFaces, "Cull back-faced polygons"),
    box(opt::ThirdPersonDeath, "Thirdperson death"),
    box(opt::NoMuzzleFlash, "No muzzle flash"),
    box(opt::DisableSound, "Disable sound"),
    box(opt::LaunchMod, "Launch mod"),
    box(opt::NoBlood, "No blood effects"),
    box(opt::LagOMeter, "Enable \"Lag-O-Meter\""),
    box(opt::ThirdPersonView, "Thirdperson view"),
    box(opt::RefreshRateOverride, "Refresh rate override"),
    box(opt::ShowFps, "Show FPS counter"),
    box(opt::LowQualitySound, "Low quality sound"),
    box(opt::NoMessages, "No in-game messages"),
    box(opt::FilteringOverride, "Filtering override"),
    box(opt::Jitter, "\"Jitter\" effect"),
    box(opt::AspectRatioOverride, "Aspect ratio override"),
    // A choice field starts with its list's first entry.
    {.name = opt::Level,
     .kind = EntryKind::Combo,
     .role = "level to start",
     .list = kLevels,
     .title = "Level",
     .defaultText = kLevels.front()},
    {.name = opt::Quality,
     .kind = EntryKind::Combo,
     .role = "quality preset",
     .list = kQualities,
     .title = "Quality preset",
     .defaultText = kQualities.front()},
    {.name = opt::ScreenSize,
     .kind = EntryKind::Combo,
     .role = "screen size",
     .list = kScreenSizes,
     .title = "Screen size",
     .defaultText = kScreenSizes.front()},
    {.name = opt::Filtering,
     .kind = EntryKind::Combo,
     .role = "texture filtering",
     .list = kFilters,
     .title = "Texture filtering",
     .defaultText = kFilters.front()},
    {.name = opt::AspectRatio,
     .kind = EntryKind::Combo,
     .role = "aspect ratio",
     .list = kAspects,
     .title = "Aspect ratio",
     .defaultText = kAspects.front()},
    {.name = opt::ModFolder,
     .kind = EntryKind::Text,
     .role = "mod folder name",
     .title = "Mod folder",
     .defaultText = game::kShippedMod},
    {.name = opt::UserMap,
     .kind = EntryKind::Text,
     .role = "user map path",
     .title = "User map",
     .defaultText = game::kShippedUserMap},
    {.name = opt::Fov,
     .kind = EntryKind::Text,
     .role = "field of view",
     .title = "Field of view",
     .defaultText = "90"},
    {.name = opt::RefreshRate,
     .kind = EntryKind::Text,
     .role = "display refresh rate",
     .title = "Refresh rate",
     .defaultText = "60"},
});

std::size_t indexOf(std::string_view name) {
  for (std::size_t i = 0; i < kEntries.size(); ++i)
    if (kEntries[i].name == name) return i;
  throw std::out_of_range("unknown launch option: " + std::string(name));
}

}  // namespace

std::span<const EntryInfo> allEntries() { return kEntries; }

std::string_view singleLine(std::string_view text) {
  return text.substr(0, text.find_first_of(std::string_view("\0\r\n", 3)));
}

const EntryInfo& entryInfo(std::string_view name) { return kEntries[indexOf(name)]; }

LaunchOptions::LaunchOptions() : states_(kEntries.size()) {
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    const EntryInfo& info = kEntries[i];
    states_[i].enabled = info.kind == EntryKind::Check;
    states_[i].text = std::string(info.defaultText);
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
  const std::size_t kept = singleLine(value).size();
  const bool cut = kept != value.size();
  value.resize(kept);
  if (s.text == value && !cut) return;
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
