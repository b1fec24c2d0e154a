#include "core/settings_file.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <thread>
#include <utility>

#include "core/game.h"
#include "core/option_names.h"
#include "core/version.h"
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
constexpr auto kValueLines = std::to_array<ValueLine>({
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
});

constexpr std::string_view kHeader[] = {"// " VESK_PROGRAM_TITLE " configuration file",
                                        "// Do not modify!"};
// Earlier versions read and write exactly this many lines.
static_assert(std::size(kHeader) + kValueLines.size() == 25);
constexpr std::string_view kLineEnd = "\r\n";
// Line 25 when the refresh rate is not overridden: zero as earlier versions printed a number.
constexpr std::string_view kNoRefreshRate = " 0 ";
constexpr std::string_view kRefreshRateBox = opt::RefreshRateOverride;
// A sync client, a backup tool or a virus scanner lets go of the file within moments; startup
// waits that long for it, and no longer.
constexpr auto kHeldPatience = std::chrono::seconds(1);
constexpr auto kHeldRetryPause = std::chrono::milliseconds(50);

// A text is stored up to its first line break: anything after it would shift every later line.
std::string storedText(const std::string& text) {
  return utf8ToAnsi(std::string(singleLine(text)));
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
  const auto atSeparator = [&] { return !separator.empty() && s.substr(i).starts_with(separator); };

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
    if (valueLine.kind != LineKind::Flag) {
      // The field gets what the next launch would store and send: the line up to a NUL or LF.
      options.setText(valueLine.name, ansiToUtf8(std::string(singleLine(*line))));
      continue;
    }
    std::optional<bool> one = flagEqualsOne(ansiToUtf8(std::string(*line)), separator);
    if (!one) return false;
    // Checking through the options fires the box's rule, exactly as a click would.
    if (*one) options.setChecked(valueLine.name, true);
  }
  return true;
}

void writeSettings(const LaunchOptions& options) {
  const std::string bytes = formatSettings(options);
  const std::string path(game::kSettingsFile);
  // Written beside the file and moved over it in one step, so that the file on disk is always
  // either the whole old or the whole new version.
  const std::string temp = path + ".tmp";
  // One left by a run that crashed is ours, whatever attributes it was given since.
  clearLeftover(temp);
  try {
    writeFile(temp, bytes);
    // A player who hid the file, or a tool that marked it as the system's, gets it back so.
    copyHiddenAndSystem(path, temp);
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
  const auto giveUp = std::chrono::steady_clock::now() + kHeldPatience;
  std::string bytes;
  for (;;) {
    try {
      bytes = readFile(path);
      break;
    } catch (const FileError& e) {
      // Not read at all (held by another program, refused, gone): nothing is known to be wrong
      // with it, so it stays, and the options keep their defaults.
      if (!e.inUse() || std::chrono::steady_clock::now() >= giveUp) return;
    }
    std::this_thread::sleep_for(kHeldRetryPause);
  }
  if (applySettings(bytes, options)) return;
  try {
    deleteFile(path);
  } catch (const FileError& e) {
    if (!e.notFound()) throw;  // already gone is what deleting it was for
  }
}

}  // namespace vesk
