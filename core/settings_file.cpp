#include "core/settings_file.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/option_table.h"
#include "core/version.h"
#include "platform/errors.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/text.h"

namespace vesk {
namespace {

// A value line: the option its row stores there, and how.
struct ValueLine {
  Stored how = Stored::No;
  std::string_view name;
  std::string_view box;  // a text kept while its box is checked: that box
};

constexpr std::string_view kHeader[] = {"// " VESK_PROGRAM_TITLE " configuration file",
                                        "// Do not modify!"};
static_assert(kFirstSettingsLine == std::size(kHeader) + 1);
// Earlier versions read and write exactly this many lines, and delete a file that ends before
// the last of them. Lines after it belong to later options.
constexpr std::size_t kLinesEveryVersionReads = 25;

constexpr int lastLine(std::span<const OptionRow> rows) {
  int last = 0;
  for (const OptionRow& e : rows) last = std::max(last, e.stored.line);
  return last;
}
static_assert(lastLine(kOptionTable) >= static_cast<int>(kLinesEveryVersionReads),
              "every line earlier versions read stores an option");

// Lines 3 on, each the option whose row names it (the rows leave none empty). Earlier versions
// wrote lines 3 to 25 in the order the command line visits the options; the file has no keys,
// so this order is the format.
std::vector<ValueLine> valueLines(std::span<const OptionRow> rows) {
  std::vector<ValueLine> lines(static_cast<std::size_t>(lastLine(rows) - kFirstSettingsLine + 1));
  for (const OptionRow& e : rows) {
    if (e.stored.how == Stored::No) continue;
    lines.at(static_cast<std::size_t>(e.stored.line - kFirstSettingsLine)) = {e.stored.how, e.name,
                                                                              e.box};
  }
  return lines;
}

// Whether line `index` of the value lines (0 for line 3) is one that every version writes: a
// file without it is damaged. A later option's line is missing from an earlier version's file,
// and whatever followed line 25 there may stand in its place.
bool everyVersionWrites(std::size_t index) {
  return index + kFirstSettingsLine <= kLinesEveryVersionReads;
}
constexpr std::string_view kLineEnd = "\r\n";
// A text kept while its box is checked, when it is not (line 25 when the refresh rate is not
// overridden): zero as earlier versions printed a number.
constexpr std::string_view kNumberFormZero = " 0 ";
constexpr auto kHeldRetryPause = std::chrono::milliseconds(50);

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool hasHighByte(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(s[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 after its mark, as UTF-8; a lone surrogate or a last odd byte becomes U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]),
               b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  std::string out;
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t next = unit(i + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00));
        i += 2;
        continue;
      }
    }
    appendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? U'\xFFFD' : c);
  }
  if (i < bytes.size()) appendUtf8(out, U'\xFFFD');
  return out;
}

// The file as 8-bit lines: a UTF-16 file (told by its mark) in UTF-8, a UTF-8 mark dropped.
std::string withoutEncodingMark(const std::string& bytes) {
  const std::string_view b(bytes);
  if (b.starts_with(kUtf16LeMark)) return utf16ToUtf8(b.substr(kUtf16LeMark.size()), false);
  if (b.starts_with(kUtf16BeMark)) return utf16ToUtf8(b.substr(kUtf16BeMark.size()), true);
  if (b.starts_with(kUtf8Mark)) return bytes.substr(kUtf8Mark.size());
  return bytes;
}

// A line that is UTF-8 and more than ASCII is taken as UTF-8, as today's editors save it;
// any other is in the ANSI code page, as earlier versions wrote it.
std::string lineText(std::string_view line) {
  if (hasHighByte(line) && isUtf8(line)) return std::string(line);
  return ansiToUtf8(std::string(line));
}

// A text is stored up to its first line break: anything after it would shift every later line.
// It goes in the ANSI code page when that holds it exactly and reads back as the same text;
// otherwise in UTF-8, which keeps every character.
std::string storedText(const std::string& text) {
  std::string line(singleLine(text));
  const std::optional<std::string> ansi = utf8ToAnsiExactly(line);
  if (ansi && lineText(*ansi) == line) return *ansi;
  return line;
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

// What a player who may not write in the game folder can do about it.
constexpr std::string_view kFolderAdvice =
    "The game folder must be one you may write to: move the game out of Program Files, or start "
    "the launcher as administrator.";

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
  for (const ValueLine& line : valueLines(options.rows())) {
    switch (line.how) {
      case Stored::Flag:
        out += options.checked(line.name) ? "1" : "0";
        break;
      case Stored::Text:
        out += storedText(options.text(line.name));
        break;
      case Stored::TextWhileChecked:
        out += options.checked(line.box) ? storedText(options.text(line.name))
                                         : std::string(kNumberFormZero);
        break;
      case Stored::No:
        break;  // no line holds such an option
    }
    out += kLineEnd;
  }
  return out;
}

bool applySettings(const std::string& fileBytes, LaunchOptions& options) {
  const std::string bytes = withoutEncodingMark(fileBytes);
  LineReader lines(bytes);
  for (std::size_t i = 0; i < std::size(kHeader); ++i)
    if (!lines.next()) return false;  // headers are skipped unread, but must be there
  const std::string separator = decimalSeparator();
  const std::vector<ValueLine> layout = valueLines(options.rows());
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const ValueLine& valueLine = layout[i];
    std::optional<std::string_view> line = lines.next();
    if (!line) return !everyVersionWrites(i);  // an earlier version's file ends here
    if (valueLine.how != Stored::Flag) {
      // The field gets what the next launch would store and send: the line up to a NUL or LF.
      options.setText(valueLine.name, lineText(singleLine(*line)));
      continue;
    }
    std::optional<bool> one = flagEqualsOne(lineText(*line), separator);
    if (!one) {
      if (everyVersionWrites(i)) return false;
      continue;  // not a later version's flag: the box keeps its default
    }
    // Checking through the options fires the box's rule, exactly as a click would.
    if (*one) options.setChecked(valueLine.name, true);
  }
  return true;
}

void writeSettings(const LaunchOptions& options, Files& files) {
  try {
    // Earlier versions wrote every settings file through "VeskLauncher.cfg.tmp".
    replaceWhole(files, std::string(game::kSettingsFile), formatSettings(options), ".tmp");
  } catch (const ReplaceError& e) {
    // It names the player's own file, whichever file of the write failed. Where no new file may
    // be made beside it, the folder itself is the player's to change.
    if (e.step() != ReplaceStep::NewFile || !e.denied()) throw;
    throw FileError(std::string(e.what()) + ' ' + std::string(kFolderAdvice), e.reason(),
                    e.notFound(), e.inUse(), e.denied());
  }
}

void readSettings(LaunchOptions& options, Files& files) {
  const std::string path(game::kSettingsFile);
  const auto giveUp = std::chrono::steady_clock::now() + kHeldFilePatience;
  std::string bytes;
  for (;;) {
    try {
      bytes = files.readFile(path);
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
    deleteSettings(files);
  } catch (const FileError& e) {
    if (!e.notFound()) throw;  // already gone is what deleting it was for
  }
}

void deleteSettings(Files& files) {
  files.deleteFile(files.linkTarget(std::string(game::kSettingsFile)));
}

}  // namespace vesk
