#pragma once
// Every launch option in one row: its name, kind and caption (for a field its role, title, list
// and default), its behaviour (the box that governs a field, what a box sends, how and on which
// line the settings file keeps it, its part of a shortcut's name) and its control: place,
// frame, Tab position and id. The options model, the interlock of a box and its field, the
// settings file, the tooltips, the shortcut's name and the window are made from these rows, so
// an option added here is in all of them; only its command step stays in the game's own ordered
// table (core/game.h), where the compiler checks it against the rows. Names are the controls'
// own, kept here for the code to say what an option is about.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/game_choices.h"

namespace vesk {

namespace opt {

// Check boxes.
inline constexpr std::string_view QualityOverride = "Check1";
inline constexpr std::string_view QuickConsole = "Check2";
inline constexpr std::string_view StartLevel = "Check3";
inline constexpr std::string_view SkipIntro = "Check4";
inline constexpr std::string_view EnableMods = "Check5";
inline constexpr std::string_view ResolutionOverride = "Check6";
inline constexpr std::string_view LowMemory = "Check7";
inline constexpr std::string_view ReloadScripts = "Check8";
inline constexpr std::string_view FovOverride = "Check9";
inline constexpr std::string_view DeveloperMode = "Check10";
inline constexpr std::string_view StartUserMap = "Check11";
inline constexpr std::string_view LoadQuicksave = "Check12";
inline constexpr std::string_view LastLullabyFix = "Check13";
inline constexpr std::string_view CullBackFaces = "Check14";
inline constexpr std::string_view ThirdPersonDeath = "Check15";
inline constexpr std::string_view NoMuzzleFlash = "Check16";
inline constexpr std::string_view DisableSound = "Check17";
inline constexpr std::string_view LaunchMod = "Check18";
inline constexpr std::string_view NoBlood = "Check19";
inline constexpr std::string_view LagOMeter = "Check20";
inline constexpr std::string_view ThirdPersonView = "Check21";
inline constexpr std::string_view RefreshRateOverride = "Check22";
inline constexpr std::string_view ShowFps = "Check23";
inline constexpr std::string_view LowQualitySound = "Check24";
inline constexpr std::string_view NoMessages = "Check25";
inline constexpr std::string_view FilteringOverride = "Check26";
inline constexpr std::string_view Jitter = "Check27";
inline constexpr std::string_view AspectRatioOverride = "Check28";

// Choice fields.
inline constexpr std::string_view Level = "Combo1";
inline constexpr std::string_view Quality = "Combo2";
inline constexpr std::string_view ScreenSize = "Combo3";
inline constexpr std::string_view Filtering = "Combo4";
inline constexpr std::string_view AspectRatio = "Combo5";

// Text fields.
inline constexpr std::string_view ModFolder = "Text1";
inline constexpr std::string_view UserMap = "Text2";
inline constexpr std::string_view Fov = "Text3";
inline constexpr std::string_view RefreshRate = "Text5";

}  // namespace opt

// The window's controls that hold no option (their rows are in ui/control_table.cpp).
namespace ctl {

inline constexpr std::string_view Picture = "Image1";
inline constexpr std::string_view TitleLabel = "Label1";
inline constexpr std::string_view Launch = "Command1";
inline constexpr std::string_view BackupConfig = "Command2";
inline constexpr std::string_view ResetConfig = "Command3";
inline constexpr std::string_view ResetOptions = "Command4";
inline constexpr std::string_view RestoreBackup = "Command5";
inline constexpr std::string_view VideoFrame = "Frame3";
inline constexpr std::string_view LittleChangesFrame = "Frame4";
inline constexpr std::string_view ModdingFrame = "Frame5";

}  // namespace ctl

enum class OptionKind { Check, Combo, Text };

// Left, top, width, height. In twips (1/1440 inch) in the tables, in pixels once scaled.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// A control's id follows from its name: its kind's hundred plus its number, so "Check7" is
// 107 and "Command2" 402. That keeps every id clear of IDOK and IDCANCEL (an edit sends them
// on Enter and Escape) and of the 1000 and 1001 of a drop-down's own list and field. 0 for a
// name that fits no kind.
constexpr int controlIdBand(std::string_view name) {
  constexpr std::pair<std::string_view, int> kBands[] = {
      {"Check", 100}, {"Combo", 200}, {"Text", 300}, {"Command", 400},
      {"Frame", 500}, {"Label", 600}, {"Image", 700}};
  for (const auto& [prefix, band] : kBands) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 2 || digits.front() == '0') return 0;
    for (char c : digits)
      if (c < '0' || c > '9') return 0;
    return band;
  }
  return 0;
}
constexpr int controlId(std::string_view name) {
  const int band = controlIdBand(name);
  if (band == 0) return 0;
  int number = 0;
  for (char c : name.substr(name.find_first_of("0123456789"))) number = number * 10 + (c - '0');
  return band + number;
}
constexpr int controlIdBand(OptionKind kind) {
  return kind == OptionKind::Check ? 100 : kind == OptionKind::Combo ? 200 : 300;
}

// What a check box adds to the game's command line while checked: its command step (in the
// game's ordered table, core/game.h), that step and then a video restart at the end of the
// line, or nothing at all.
enum class Sends { Step, StepThenVideoRestart, Nothing };

// How the settings file keeps an option, on its line.
enum class Stored {
  No,
  Flag,              // boxes: "1" checked, "0" not
  Text,              // fields: the text itself
  TextWhileChecked,  // fields: the text while its box is checked, else zero in number form
};
struct Storage {
  Stored how = Stored::No;
  int line = 0;  // the file's line, 3 on; 0 when not stored
};
inline constexpr Storage kNotStored = {};
constexpr Storage flagLine(int line) { return {Stored::Flag, line}; }
constexpr Storage textLine(int line) { return {Stored::Text, line}; }
constexpr Storage textWhileCheckedLine(int line) { return {Stored::TextWhileChecked, line}; }

// Where a field's text stands in the name a new shortcut is offered under: its place among the
// parts (1 first, 0 for none), whole or by its last name (a path's), and only while the
// field's command is sent.
enum class NameTaken { Whole, LastName };
struct NamePart {
  int place = 0;
  NameTaken taken = NameTaken::Whole;
};

// One option, with everything about it but its command step.
struct OptionRow {
  std::string_view name;  // the control's name, as in opt:: above
  OptionKind kind;
  std::string_view caption = {};  // check boxes: the caption shown; fields: empty
  std::string_view role = {};     // fields: what the text means ("field of view"); boxes: empty
  std::span<const std::string_view> list = {};  // choice fields: the fixed list, in order
  // Fields: what the field is called where it has no caption of its own ("Field of view"),
  // as a screen reader says it; boxes: empty (their caption names them).
  std::string_view title = {};
  std::string_view defaultText = {};  // fields: the text a new (or reset) set of options holds
  // Fields: the box that governs it: the field is enabled only while the box is checked, and
  // the box's step sends it. Boxes: empty.
  std::string_view box = {};
  Sends sends = Sends::Step;    // boxes: what checking it adds to the command line
  Storage stored = {};          // the settings file's line that stores it, or kNotStored
  NamePart shortcutName = {};   // fields: its part of a shortcut's name
  Rect twips = {};              // its control, relative to the window's client area
  std::string_view frame = {};  // the frame that holds its control, or empty for the window
  // Its control's place in the creation order of all controls (ui/control_table.cpp), which
  // is the Tab order; in tens, so that a new control finds a place between two.
  int tab = 0;
};

namespace option_rows {

template <std::size_t N>
constexpr std::array<std::string_view, N> titlesOf(const std::array<game::ChoiceRow, N>& table) {
  std::array<std::string_view, N> titles{};
  for (std::size_t i = 0; i < N; ++i) titles[i] = table[i].text;
  return titles;
}

// The level list is the level table's titles; the other lists are exactly their tables' texts.
inline constexpr auto kLevels = titlesOf(game::LevelTable);
inline constexpr auto kQualities = titlesOf(game::kQualityTable);
inline constexpr auto kScreenSizes = titlesOf(game::kScreenSizeTable);
inline constexpr auto kFilters = titlesOf(game::kFilteringTable);
inline constexpr auto kAspects = titlesOf(game::kAspectTable);

constexpr OptionRow box(std::string_view name, std::string_view caption, Sends sends,
                        Storage stored, int tab, Rect twips, std::string_view frame = {}) {
  return {.name = name,
          .kind = OptionKind::Check,
          .caption = caption,
          .sends = sends,
          .stored = stored,
          .twips = twips,
          .frame = frame,
          .tab = tab};
}

}  // namespace option_rows

// Check boxes first, then the choice fields, then the text fields.
inline constexpr auto kOptionTable = [] {
  using namespace option_rows;
  constexpr Storage none = kNotStored;
  constexpr Sends step = Sends::Step, restart = Sends::StepThenVideoRestart,
                  nothing = Sends::Nothing;
  return std::to_array<OptionRow>({
      // name, caption, what it sends, line, tab, place, frame
      box(opt::QualityOverride, "Quality override", restart, none, 90, {1800, 360, 1455, 375},
          ctl::VideoFrame),
      box(opt::QuickConsole, "Quicker console access", step, flagLine(3), 280,
          {1800, 2640, 2055, 375}),
      box(opt::StartLevel, "Start specific level", step, none, 190, {3960, 2280, 1695, 375}),
      box(opt::SkipIntro, "Skip intro quotes (Demo)", step, flagLine(4), 270,
          {1800, 5280, 2055, 375}),
      box(opt::EnableMods, "Enable mods (Demo)", step, flagLine(5), 160, {6360, 3360, 1815, 375}),
      box(opt::ResolutionOverride, "Resolution override", restart, none, 80, {3960, 360, 1695, 375},
          ctl::VideoFrame),
      box(opt::LowMemory, "Low memory config", restart, none, 390, {1800, 4920, 1695, 375}),
      box(opt::ReloadScripts, "Reload scripts", step, flagLine(9), 140, {6360, 3000, 1455, 375}),
      box(opt::FovOverride, "FOV override", step, flagLine(7), 310, {1800, 4200, 1335, 375}),
      box(opt::DeveloperMode, "Developer mode", step, flagLine(10), 150, {1800, 2280, 1575, 375}),
      box(opt::StartUserMap, "Start user map", step, flagLine(13), 170, {1800, 3000, 1335, 375}),
      box(opt::LoadQuicksave, "Load last quicksave", step, flagLine(11), 290,
          {1800, 4560, 1815, 375}),
      box(opt::LastLullabyFix, "\"Last Lullaby\" fix", step, flagLine(6), 380,
          {6360, 5280, 1935, 375}),
      box(opt::CullBackFaces, "Cull back-faced polygons", step, flagLine(12), 70,
          {3960, 1080, 2175, 375}, ctl::VideoFrame),
      box(opt::ThirdPersonDeath, "Thirdperson death", step, flagLine(24), 340,
          {6360, 4200, 1695, 375}),
      box(opt::NoMuzzleFlash, "No muzzle flash", step, flagLine(18), 250, {3960, 4200, 1575, 375}),
      box(opt::DisableSound, "Disable sound", nothing, none, 430, {6360, 2280, 1455, 375}),
      box(opt::LaunchMod, "Launch mod", step, flagLine(21), 230, {3960, 3000, 1215, 375}),
      box(opt::NoBlood, "No blood effects", step, flagLine(19), 260, {3960, 4560, 1575, 375}),
      // The one child of its frame: the frame is made just before it (see its Tab position).
      box(opt::LagOMeter, "Enable \"Lag-O-Meter\"", step, flagLine(20), 360,
          {3960, 5280, 2055, 375}, ctl::LittleChangesFrame),
      box(opt::ThirdPersonView, "Thirdperson view", step, flagLine(15), 300,
          {6360, 4560, 1575, 375}),
      box(opt::RefreshRateOverride, "Refresh rate override", restart, none, 60,
          {1800, 1080, 1815, 375}, ctl::VideoFrame),
      box(opt::ShowFps, "Show FPS counter", step, flagLine(23), 330, {3960, 4920, 1695, 375}),
      box(opt::LowQualitySound, "Low quality sound", nothing, none, 440, {6360, 2640, 1695, 375}),
      box(opt::NoMessages, "No in-game messages", step, flagLine(16), 370, {6360, 4920, 1935, 375}),
      box(opt::FilteringOverride, "Filtering override", restart, none, 210, {6360, 360, 1575, 375}),
      box(opt::Jitter, "\"Jitter\" effect", step, flagLine(17), 400, {3960, 1440, 1335, 375}),
      box(opt::AspectRatioOverride, "Aspect ratio override", restart, none, 410,
          {6360, 1080, 1935, 375}),
      // A choice field starts with its list's first entry.
      {.name = opt::Level,
       .kind = OptionKind::Combo,
       .role = "level to start",
       .list = kLevels,
       .title = "Level",
       .defaultText = kLevels.front(),
       .box = opt::StartLevel,
       .shortcutName = {3},
       .twips = {3960, 2640, 1815, 315},
       .tab = 200},
      {.name = opt::Quality,
       .kind = OptionKind::Combo,
       .role = "quality preset",
       .list = kQualities,
       .title = "Quality preset",
       .defaultText = kQualities.front(),
       .box = opt::QualityOverride,
       .twips = {1800, 720, 1815, 315},
       .tab = 120},
      {.name = opt::ScreenSize,
       .kind = OptionKind::Combo,
       .role = "screen size",
       .list = kScreenSizes,
       .title = "Screen size",
       .defaultText = kScreenSizes.front(),
       .box = opt::ResolutionOverride,
       .twips = {3960, 720, 1815, 315},
       .tab = 110},
      {.name = opt::Filtering,
       .kind = OptionKind::Combo,
       .role = "texture filtering",
       .list = kFilters,
       .title = "Texture filtering",
       .defaultText = kFilters.front(),
       .box = opt::FilteringOverride,
       .twips = {6360, 720, 1695, 315},
       .tab = 220},
      {.name = opt::AspectRatio,
       .kind = OptionKind::Combo,
       .role = "aspect ratio",
       .list = kAspects,
       .title = "Aspect ratio",
       .defaultText = kAspects.front(),
       .box = opt::AspectRatioOverride,
       .twips = {6360, 1440, 855, 315},
       .tab = 420},
      {.name = opt::ModFolder,
       .kind = OptionKind::Text,
       .role = "mod folder name",
       .title = "Mod folder",
       .defaultText = game::kShippedMod,
       .box = opt::LaunchMod,
       .stored = textLine(22),
       .shortcutName = {1},
       .twips = {3960, 3360, 1815, 285},
       .tab = 240},
      {.name = opt::UserMap,
       .kind = OptionKind::Text,
       .role = "user map path",
       .title = "User map",
       .defaultText = game::kShippedUserMap,
       .box = opt::StartUserMap,
       .stored = textLine(14),
       .shortcutName = {2, NameTaken::LastName},
       .twips = {1800, 3360, 1815, 285},
       .tab = 180},
      {.name = opt::Fov,
       .kind = OptionKind::Text,
       .role = "field of view",
       .title = "Field of view",
       .defaultText = "90",
       .box = opt::FovOverride,
       .stored = textLine(8),
       .twips = {3120, 4200, 495, 285},
       .tab = 320},
      {.name = opt::RefreshRate,
       .kind = OptionKind::Text,
       .role = "display refresh rate",
       .title = "Refresh rate",
       .defaultText = "60",
       .box = opt::RefreshRateOverride,
       .stored = textWhileCheckedLine(25),
       .twips = {1800, 1440, 495, 285},
       .tab = 100},
  });
}();

// The settings file's first line that stores an option: lines 1 and 2 are its header.
inline constexpr int kFirstSettingsLine = 3;

// What the compiler checks of a table of rows (the steps are checked against them in
// core/game.h). Each check is a rule that a row added without all its pieces breaks.
namespace option_rows {

// The index of the row of this name, or kNoRow. (An index, not a pointer: GCC with
// _GLIBCXX_ASSERTIONS takes a pointer into the table compared with null for no constant.)
inline constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
constexpr std::size_t rowIndex(std::span<const OptionRow> rows, std::string_view name) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == name) return i;
  return kNoRow;
}

// Every name fits its kind (and so has an id), and no two rows share one.
constexpr bool namesAreSound(std::span<const OptionRow> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (controlIdBand(rows[i].name) != controlIdBand(rows[i].kind)) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (rows[j].name == rows[i].name) return false;
  }
  return true;
}

// Every field has a box that governs it, and that is a box; a box governs no field of its own.
constexpr bool everyFieldHasItsBox(std::span<const OptionRow> rows) {
  for (const OptionRow& row : rows) {
    if (row.kind == OptionKind::Check) {
      if (!row.box.empty()) return false;
      continue;
    }
    const std::size_t governing = rowIndex(rows, row.box);
    if (governing == kNoRow || rows[governing].kind != OptionKind::Check) return false;
  }
  return true;
}

// A box is stored as a flag, a field as its text; a text kept while its box is checked has a
// box (above). A stored option has a line from the first on, and no two share one.
constexpr bool storageFitsTheKind(std::span<const OptionRow> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const OptionRow& row = rows[i];
    const bool isBox = row.kind == OptionKind::Check;
    switch (row.stored.how) {
      case Stored::No:
        if (row.stored.line != 0) return false;
        continue;
      case Stored::Flag:
        if (!isBox) return false;
        break;
      case Stored::Text:
      case Stored::TextWhileChecked:
        if (isBox) return false;
        break;
    }
    if (row.stored.line < kFirstSettingsLine) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (rows[j].stored.line == row.stored.line) return false;
  }
  return true;
}

// The stored options take the lines from the first on with none left empty between them: the
// file has no keys, so an empty line would shift every later one.
constexpr bool linesFollowEachOther(std::span<const OptionRow> rows) {
  int last = kFirstSettingsLine - 1;
  int stored = 0;
  for (const OptionRow& row : rows) {
    if (row.stored.how == Stored::No) continue;
    ++stored;
    last = std::max(last, row.stored.line);
  }
  return stored == last - kFirstSettingsLine + 1;
}

// Only a field names a shortcut, and the parts' places run 1, 2, 3... one each.
constexpr bool namePartsFollowEachOther(std::span<const OptionRow> rows) {
  int parts = 0;
  for (const OptionRow& row : rows) {
    if (row.shortcutName.place == 0) continue;
    if (row.kind == OptionKind::Check || row.shortcutName.place < 0) return false;
    ++parts;
  }
  for (int place = 1; place <= parts; ++place)
    if (std::count_if(rows.begin(), rows.end(),
                      [&](const OptionRow& row) { return row.shortcutName.place == place; }) != 1)
      return false;
  return true;
}

constexpr bool rowsAreSound(std::span<const OptionRow> rows) {
  return namesAreSound(rows) && everyFieldHasItsBox(rows) && storageFitsTheKind(rows) &&
         linesFollowEachOther(rows) && namePartsFollowEachOther(rows);
}

static_assert(namesAreSound(kOptionTable), "a name that fits no kind, or two rows of one name");
static_assert(everyFieldHasItsBox(kOptionTable), "a field that no box governs");
static_assert(storageFitsTheKind(kOptionTable),
              "a stored option without a line, stored as another kind, or two options on a line");
static_assert(linesFollowEachOther(kOptionTable),
              "a settings line left empty between two stored options");
static_assert(namePartsFollowEachOther(kOptionTable),
              "two fields in one place of a shortcut's name");

}  // namespace option_rows

// The field that `box` governs, or empty.
constexpr std::string_view governedField(std::string_view box) {
  for (const OptionRow& row : kOptionTable)
    if (row.box == box) return row.name;
  return {};
}

}  // namespace vesk
