#include "ui/modder_aids.h"

#include <stdexcept>

#include "core/game.h"

namespace vesk {

std::string shortcutArguments(const std::string& commandLine) {
  const std::string head = std::string(game::kExecutable) + ' ';
  if (commandLine.compare(0, head.size(), head) != 0)
    throw std::invalid_argument("a game command line starts with \"" + head + "\"");
  return commandLine.substr(head.size());
}

}  // namespace vesk
