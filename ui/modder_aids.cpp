#include "ui/modder_aids.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/game.h"

namespace vesk {
namespace {

constexpr std::size_t kNamePartMax = 40;  // characters

// One part of a file name: the characters no file name holds replaced, trimmed of the spaces
// and dots a name may not end with, and cut short (never inside a character).
std::string namePart(std::string_view text) {
  std::string out;
  std::size_t characters = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool continuation = (byte & 0xC0) == 0x80;
    if (!continuation && characters++ == kNamePartMax) break;
    const bool forbidden =
        byte < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
    out += forbidden ? '_' : c;
  }
  const std::size_t first = out.find_first_not_of(" .");
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(" .") - first + 1);
}

}  // namespace

std::string shortcutFileName(const LaunchOptions& options) {
  std::vector<std::string> parts;
  if (options.checked(opt::LaunchMod)) parts.push_back(namePart(options.text(opt::ModFolder)));
  if (options.checked(opt::StartUserMap)) {
    std::string_view map = options.text(opt::UserMap);
    while (!map.empty() && (map.back() == '/' || map.back() == '\\')) map.remove_suffix(1);
    if (const std::size_t slash = map.find_last_of("/\\"); slash != std::string_view::npos)
      map.remove_prefix(slash + 1);
    parts.push_back(namePart(map));
  }
  // A level only when it is one the game knows: any other text sends nothing.
  if (options.checked(opt::StartLevel)) {
    const std::string& level = options.text(opt::Level);
    if (std::any_of(game::LevelTable.begin(), game::LevelTable.end(),
                    [&](const game::ChoiceRow& row) { return row.text == level; }))
      parts.push_back(namePart(level));
  }
  std::string name = "Vesk";
  for (const std::string& part : parts)
    if (!part.empty()) name += " - " + part;
  return name + ".lnk";
}

std::string shortcutArguments(const std::string& commandLine) {
  const std::string head = std::string(game::kExecutable) + ' ';
  if (commandLine.compare(0, head.size(), head) != 0)
    throw std::invalid_argument("a game command line starts with \"" + head + "\"");
  return commandLine.substr(head.size());
}

}  // namespace vesk
