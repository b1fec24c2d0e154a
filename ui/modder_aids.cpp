#include "ui/modder_aids.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/game.h"

namespace vesk {
namespace {

constexpr std::size_t kNamePartMax = 40;  // characters

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" .");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" .") - first + 1);
}

// One part of a file name, whole: the characters no file name holds replaced, trimmed of the
// spaces and dots a name may not end with.
std::string namePart(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool forbidden =
        byte < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
    out += forbidden ? '_' : c;
  }
  return std::string(trimmed(out));
}

// The part cut to `characters`, never inside one, marked when anything went.
std::string cutPart(const std::string& part, std::size_t characters) {
  std::size_t seen = 0;
  for (std::size_t at = 0; at < part.size(); ++at) {
    if (continuationByte(part[at]) || seen++ < characters) continue;
    return std::string(trimmed(std::string_view(part).substr(0, at))) + std::string(kCutMark);
  }
  return part;
}

std::string nameOf(const std::vector<std::string>& parts, std::size_t characters) {
  std::string name = "Vesk";
  for (const std::string& part : parts)
    if (!part.empty()) name += " - " + cutPart(part, characters);
  return name + ".lnk";
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return upper(x) == upper(y); });
}

// A path's last name: what follows its last slash, trailing slashes left out.
std::string_view lastName(std::string_view path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  if (const std::size_t slash = path.find_last_of("/\\"); slash != std::string_view::npos)
    path.remove_prefix(slash + 1);
  return path;
}

// Whether Launch would send the field: its box is checked, and a choice field holds a text of
// its list (any other text sends nothing).
bool isSent(const OptionRow& field, const LaunchOptions& options) {
  if (!options.checked(field.box)) return false;
  const std::string& text = options.text(field.name);
  return field.kind != OptionKind::Combo ||
         std::find(field.list.begin(), field.list.end(), text) != field.list.end();
}

// The parts of the name, in the places the fields' rows give them.
std::vector<std::string> nameParts(const LaunchOptions& options) {
  std::vector<const OptionRow*> fields;
  for (const OptionRow& row : options.rows())
    if (row.shortcutName.place > 0) fields.push_back(&row);
  std::sort(fields.begin(), fields.end(), [](const OptionRow* a, const OptionRow* b) {
    return a->shortcutName.place < b->shortcutName.place;
  });
  std::vector<std::string> parts;
  for (const OptionRow* field : fields) {
    if (!isSent(*field, options)) continue;
    const std::string_view text = options.text(field->name);
    parts.push_back(
        namePart(field->shortcutName.taken == NameTaken::LastName ? lastName(text) : text));
  }
  return parts;
}

}  // namespace

std::string shortcutFileName(const LaunchOptions& options) {
  const std::vector<std::string> parts = nameParts(options);
  // The parts of wide characters shorter alike until the whole fits: each keeps its start,
  // which says what it is. One character each always fits.
  std::size_t characters = kNamePartMax;
  std::string name = nameOf(parts, characters);
  while (name.size() > kFileNameMax && characters > 1) name = nameOf(parts, --characters);
  return name;
}

std::optional<std::string> reservedDeviceName(std::string_view fileName) {
  std::string_view stem = fileName.substr(0, fileName.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (equalIgnoringAsciiCase(stem, device)) return std::string(stem);
  // COM and LPT with a digit, or with a superscript one, two or three (Windows counts those).
  for (const std::string_view port : {"COM", "LPT"}) {
    if (stem.size() < 4 || !equalIgnoringAsciiCase(stem.substr(0, 3), port)) continue;
    const std::string_view number = stem.substr(3);
    if ((number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xC2\xB9" ||
        number == "\xC2\xB2" || number == "\xC2\xB3")
      return std::string(stem);
  }
  return std::nullopt;
}

std::string reservedNameReason(std::string_view device) {
  return "Windows reserves the name \"" + std::string(device) +
         "\" for a device. Choose another name.";
}

std::string shortcutArguments(const std::string& commandLine) {
  const std::string head = std::string(game::kExecutable) + ' ';
  if (commandLine.compare(0, head.size(), head) != 0)
    throw std::invalid_argument("a game command line starts with \"" + head + "\"");
  return commandLine.substr(head.size());
}

}  // namespace vesk
