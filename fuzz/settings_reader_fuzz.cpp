// Feeds arbitrary bytes to the settings reader as "VeskLauncher.cfg" and checks what must hold
// for any file a player, an editor or a crash could leave behind:
//   - no crash and no hang (the sanitizers and libFuzzer's -timeout watch for those);
//   - a complete read keeps the file byte for byte, a failed read deletes it;
//   - the reader never unchecks a box (nor touches an `enabled` flag itself);
//   - Check3 and Check4 are never both checked after a read.
// Whether a read is complete, and what it must leave in the options, comes from a plain model
// of the file layout and its text encodings written out below, not from the reader itself: a
// reader that wrongly fails (or wrongly succeeds) would otherwise agree with itself.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interlock.h"
#include "core/launch_options.h"
#include "core/option_table.h"
#include "core/settings_file.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/support/fakes.h"
#include "tests/support/settings_files.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vesk;

SystemFiles files;

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "settings reader invariant broken: %s\n", what);
  std::abort();
}

// Lines 3 to 25 in order, as the tests' fixture lays the file out: a box name is a flag line,
// a field name a text line.
constexpr const auto& kLayout = testing::kStoredLines;

bool isBox(std::string_view name) { return name.starts_with("Check"); }

// The first `wanted` lines: CR LF or a lone CR ends one; a last line without an ending counts.
std::vector<std::string_view> firstLines(std::string_view bytes, std::size_t wanted) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size() && lines.size() < wanted; ++i) {
    if (bytes[i] != '\r') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (lines.size() < wanted && start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// Code points to UTF-8, the plain way.
std::string utf8Of(const std::vector<char32_t>& points) {
  std::string out;
  for (char32_t c : points) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
              static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return out;
}

// A file with a UTF-16 mark is UTF-16 (a pair of surrogates one character, anything else that
// is no character, and a last odd byte, U+FFFD); one with the UTF-8 mark loses the mark.
std::string modelText(std::string_view bytes) {
  const bool le = bytes.starts_with("\xFF\xFE"), be = bytes.starts_with("\xFE\xFF");
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  if (!le && !be) return std::string(bytes);
  std::vector<char32_t> units;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const unsigned a = static_cast<unsigned char>(bytes[i]);
    const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(le ? b * 256 + a : a * 256 + b);
  }
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const bool high = units[i] >= 0xD800 && units[i] < 0xDC00;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      points.push_back(0x10000 + (units[i] - 0xD800) * 0x400 + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      points.push_back(units[i] >= 0xD800 && units[i] < 0xE000 ? 0xFFFD : units[i]);
    }
  }
  if (bytes.size() % 2 == 1) points.push_back(0xFFFD);
  return utf8Of(points);
}

// UTF-8 as the standard has it: decoded to code points, each in its shortest form, no
// surrogate, none beyond U+10FFFF; then encoded again, which must give the same bytes.
bool modelIsUtf8(std::string_view line) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < line.size();) {
    const unsigned c = static_cast<unsigned char>(line[i]);
    const std::size_t length = c < 0x80       ? 1
                               : c >> 5 == 6  ? 2
                               : c >> 4 == 14 ? 3
                               : c >> 3 == 30 ? 4
                                              : 0;
    if (length == 0 || i + length > line.size()) return false;
    char32_t point = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned next = static_cast<unsigned char>(line[i + k]);
      if (next >> 6 != 2) return false;
      point = point * 64 + (next & 0x3F);
    }
    if (point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) return false;
    points.push_back(point);
    i += length;
  }
  return utf8Of(points) == line;  // an overlong form comes back shorter
}

// A line that is UTF-8 and holds a byte of 0x80 or more is UTF-8; any other is the code page.
std::string modelLine(std::string_view line) {
  const bool ascii = std::all_of(line.begin(), line.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii && modelIsUtf8(line)) return std::string(line);
  return ansiToUtf8(std::string(line));
}

enum class Flag { One, OtherNumber, NotANumber };

// Plain digits between spaces, and anything holding a character no number can hold, are decided
// here; signs, separators and exponents go to the reader's own grammar, which its unit test
// pins down case by case.
Flag modelFlag(std::string_view line, const std::string& separator) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return Flag::NotANumber;
  const std::string_view t = line.substr(first, line.find_last_not_of(' ') - first + 1);
  if (t.find_first_not_of("0123456789") == std::string_view::npos) {
    const std::size_t lead = t.find_first_not_of('0');
    return lead != std::string_view::npos && t.substr(lead) == "1" ? Flag::One : Flag::OtherNumber;
  }
  if (t.find_first_not_of("0123456789+-eE" + separator) != std::string_view::npos)
    return Flag::NotANumber;
  const std::optional<bool> one = flagEqualsOne(line, separator);
  return !one ? Flag::NotANumber : *one ? Flag::One : Flag::OtherNumber;
}

// What the read must do, replayed as clicks and typing on `options`; false when it must fail.
bool modelRead(std::string_view fileBytes, LaunchOptions& options) {
  const std::string separator = decimalSeparator();
  const std::string bytes = modelText(fileBytes);
  const std::vector<std::string_view> lines = firstLines(bytes, 25);
  for (const auto& [option, number] : kLayout) {
    const auto index = static_cast<std::size_t>(number - 1);
    if (index >= lines.size()) return false;
    const std::string_view line = lines[index];
    if (!isBox(option)) {
      // A text is the line up to its first NUL or LF (a CR already ended the line).
      options.setText(option,
                      modelLine(line.substr(0, line.find_first_of(std::string_view("\0\n", 2)))));
      continue;
    }
    switch (modelFlag(modelLine(line), separator)) {
      case Flag::NotANumber:
        return false;
      case Flag::One:
        options.setChecked(option, true);
        break;
      case Flag::OtherNumber:
        break;
    }
  }
  return true;
}

// Fails on any change of a box to unchecked and, when `noEnabling`, on any change of `enabled`.
void watch(LaunchOptions& options, bool noEnabling) {
  options.setChangeObserver(
      [&options, noEnabling](std::string_view name, LaunchOptions::Property p) {
        if (p == LaunchOptions::Property::Checked && !options.checked(name))
          broken("a box was unchecked while reading");
        if (noEnabling && p == LaunchOptions::Property::Enabled)
          broken("the reader itself changed an enabled flag");
      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testing::TempGameDir dir;  // one private working directory for the whole run
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The startup read: from a file, from the defaults, with the rules a click would run.
  testing::writeBytes("VeskLauncher.cfg", bytes);
  LaunchOptions options;
  testing::RecordingDialogs dialogs;
  options.setBoxListener(
      [&](LaunchOptions& o, std::string_view box) { applyInterlock(o, box, dialogs); });
  watch(options, false);
  readSettings(options, files);

  LaunchOptions expected;
  testing::RecordingDialogs expectedDialogs;
  expected.setBoxListener(
      [&](LaunchOptions& o, std::string_view box) { applyInterlock(o, box, expectedDialogs); });
  const bool complete = modelRead(bytes, expected);

  const bool kept = testing::exists("VeskLauncher.cfg");
  if (kept != complete)
    broken(complete ? "a complete read deleted the file" : "a failed read kept the file");
  if (kept && testing::readBytes("VeskLauncher.cfg") != bytes) broken("the read changed the file");
  if (options.checked(opt::StartLevel) && options.checked(opt::SkipIntro))
    broken("Check3 and Check4 both checked");
  // A failed read says nothing; no rule it runs can warn (that needs Check3, which is not stored).
  if (!dialogs.shown.empty()) broken("the read showed a message");
  for (const OptionRow& e : optionRows()) {
    if (e.kind == OptionKind::Check ? options.checked(e.name) != expected.checked(e.name)
                                    : options.text(e.name) != expected.text(e.name))
      broken("the read left other values than the file holds");
    if (options.enabled(e.name) != expected.enabled(e.name))
      broken("the read left other enabled states than clicks would");
  }

  // The reader alone, over options where every box is already checked: whatever the file says,
  // every box stays checked and every enabled flag stays as it was.
  LaunchOptions allChecked;
  for (const OptionRow& e : optionRows())
    if (e.kind == OptionKind::Check) allChecked.setChecked(e.name, true);
  watch(allChecked, true);
  if (applySettings(bytes, allChecked) != complete)
    broken("the reader disagrees with its file read");
  for (const OptionRow& e : optionRows())
    if (e.kind == OptionKind::Check && !allChecked.checked(e.name)) broken("a box was unchecked");
  return 0;
}
