#include "core/settings_file.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

#include "core/game.h"
#include "core/option_names.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"

namespace vesk {
namespace {

enum class LineKind { Flag, Text, RefreshRate };

struct ValueLine {
  LineKind kind;
  std::string_view name;
};

// Lines 3 to 25. Earlier versions wrote them in the order the command line visits the options;
// the file has no keys, so this order is the format.
constexpr std::array<ValueLine, 23> kValueLines{{
    {LineKind::Flag, opt::QuickConsole},
    {LineKind::Flag, opt::SkipIntro},
    {LineKind::Flag, opt::EnableMods},
    {LineKind::Flag, opt::LastLullabyFix},
    {LineKind::Flag, opt::FovOverride},
    {LineKind::Text, opt::Fov},
    {LineKind::Flag, opt::ReloadScripts},
    {LineKind::Flag, opt::DeveloperMode},
    {LineKind::Flag, opt::LoadQuicksave},
    {LineKind::Flag, opt::CullBackFaces},
    {LineKind::Flag, opt::StartUserMap},
    {LineKind::Text, opt::UserMap},
    {LineKind::Flag, opt::ThirdPersonView},
    {LineKind::Flag, opt::NoMessages},
    {LineKind::Flag, opt::Jitter},
    {LineKind::Flag, opt::NoMuzzleFlash},
    {LineKind::Flag, opt::NoBlood},
    {LineKind::Flag, opt::LagOMeter},
    {LineKind::Flag, opt::LaunchMod},
    {LineKind::Text, opt::ModFolder},
    {LineKind::Flag, opt::ShowFps},
    {LineKind::Flag, opt::ThirdPersonDeath},
    {LineKind::RefreshRate, opt::RefreshRate},
}};

constexpr std::string_view kHeader[] = {"// Vesk Launcher v2.10 configuration file",
                                        "// Do not modify!"};
constexpr std::string_view kLineEnd = "\r\n";
// Line 25 when the refresh rate is not overridden: zero as earlier versions printed a number.
constexpr std::string_view kNoRefreshRate = " 0 ";
constexpr std::string_view kRefreshRateBox = opt::RefreshRateOverride;

// A text is stored up to its first line break: anything after it would shift every later line.
std::string storedText(const std::string& text) {
  return utf8ToAnsi(text.substr(0, text.find_first_of("\r\n")));
}

// Splits at CR LF or a lone CR; a lone LF is part of its line. A last line without its ending
// still counts: editors often drop the final break, and that alone should not cost the user
// every stored option. An empty remainder after the last ending is no line.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  std::optional<std::string_view> next() {
    if (rest_.empty()) return std::nullopt;
    const std::size_t cr = rest_.find('\r');
    if (cr == std::string_view::npos) return std::exchange(rest_, {});
    std::string_view line = rest_.substr(0, cr);
    const bool crlf = cr + 1 < rest_.size() && rest_[cr + 1] == '\n';
    rest_.remove_prefix(cr + (crlf ? 2 : 1));
    return line;
  }

 private:
  std::string_view rest_;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void rethrowAsWriteFailure(const FileError& e, const std::string& path) {
  throw FileError("Could not write \"" + path + "\": " + e.reason(), e.reason(), e.notFound());
}

void removeQuietly(const std::string& path) {
  try {
    deleteFile(path);
  } catch (const FileError&) {
    // Not ours to remove (a folder or a read-only file of that name), or already gone.
  }
}

}  // namespace

// A flag line is a number when it matches
//     spaces* [+|-] mantissa [(e|E) [+|-] digits] spaces*
//     mantissa = digits [separator [digits]] | separator digits
// with spaces being U+0020 only and the separator the user's decimal separator (nothing else:
// no thousands separators, no other separator). The value is compared exactly in decimal,
// so "1", "+1", "01", "1.0", "0.1e1" and "10E-1" are 1, while "1.0000000000000000001" is not.
std::optional<bool> flagEqualsOne(std::string_view s, std::string_view separator) {
  std::size_t i = 0;
  const auto skipSpaces = [&] {
    while (i < s.size() && s[i] == ' ') ++i;
  };
  const auto atSeparator = [&] {
    return !separator.empty() && s.substr(i).starts_with(separator);
  };

  skipSpaces();
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  // Only whether the digits are a single 1 among zeros, and where that 1 stands, matters.
  std::int64_t digits = 0, integerDigits = -1, firstNonZero = -1;
  bool onlyOneNonZero = true, firstIsOne = false;
  const auto takeDigits = [&] {
    for (; i < s.size() && isDigit(s[i]); ++i, ++digits) {
      if (s[i] == '0') continue;
      if (firstNonZero < 0) {
        firstNonZero = digits;
        firstIsOne = s[i] == '1';
      } else {
        onlyOneNonZero = false;
      }
    }
  };
  takeDigits();
  if (atSeparator()) {
    integerDigits = digits;
    i += separator.size();
    takeDigits();
  }
  if (digits == 0) return std::nullopt;
  if (integerDigits < 0) integerDigits = digits;

  std::int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    if (i == s.size() || !isDigit(s[i])) return std::nullopt;
    constexpr std::int64_t kFarAway = std::int64_t{1} << 50;  // beyond any digit count
    for (; i < s.size() && isDigit(s[i]); ++i)
      if (exponent < kFarAway) exponent = exponent * 10 + (s[i] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  skipSpaces();
  if (i != s.size()) return std::nullopt;

  // The first non-zero digit stands for 10^(integerDigits - 1 - firstNonZero + exponent).
  return !negative && firstNonZero >= 0 && firstIsOne && onlyOneNonZero &&
         integerDigits - 1 - firstNonZero + exponent == 0;
}

std::string formatSettings(const LaunchOptions& options) {
  std::string out;
  for (std::string_view header : kHeader) (out += header) += kLineEnd;
  for (const ValueLine& line : kValueLines) {
    switch (line.kind) {
      case LineKind::Flag:
        out += options.checked(line.name) ? "1" : "0";
        break;
      case LineKind::Text:
        out += storedText(options.text(line.name));
        break;
      case LineKind::RefreshRate:
        out += options.checked(kRefreshRateBox) ? storedText(options.text(line.name))
                                                : std::string(kNoRefreshRate);
        break;
    }
    out += kLineEnd;
  }
  return out;
}

bool applySettings(const std::string& bytes, LaunchOptions& options) {
  LineReader lines(bytes);
  for (std::size_t i = 0; i < std::size(kHeader); ++i)
    if (!lines.next()) return false;  // headers are skipped unread, but must be there
  const std::string separator = decimalSeparator();
  for (const ValueLine& valueLine : kValueLines) {
    std::optional<std::string_view> line = lines.next();
    if (!line) return false;
    std::string text = ansiToUtf8(std::string(*line));
    if (valueLine.kind == LineKind::Flag) {
      std::optional<bool> one = flagEqualsOne(text, separator);
      if (!one) return false;
      // Checking through the options fires the box's rule, exactly as a click would.
      if (*one) options.setChecked(valueLine.name, true);
    } else {
      options.setText(valueLine.name, std::move(text));
    }
  }
  return true;
}

void writeSettings(const LaunchOptions& options) {
  const std::string bytes = formatSettings(options);
  const std::string path(game::kSettingsFile);
  // Written beside the file and moved over it in one step, so that the file on disk is always
  // either the whole old or the whole new version.
  const std::string temp = path + ".tmp";
  try {
    writeFile(temp, bytes);
  } catch (const FileError&) {
    removeQuietly(temp);
    throw;
  }
  try {
    replaceFile(temp, path);
  } catch (const FileError& e) {
    removeQuietly(temp);
    rethrowAsWriteFailure(e, path);
  }
}

void readSettings(LaunchOptions& options) {
  const std::string path(game::kSettingsFile);
  std::optional<std::string> bytes;
  try {
    bytes = readFile(path);
  } catch (const FileError&) {
    // Cannot be opened or read: the same silent end as a damaged file.
  }
  if (bytes && applySettings(*bytes, options)) return;
  try {
    deleteFile(path);
  } catch (const FileError& e) {
    if (!e.notFound()) throw;  // already gone is what deleting it was for
  }
}

}  // namespace vesk
