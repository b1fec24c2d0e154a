#include "ui/tooltips.h"

#include <algorithm>

#include "core/command_line.h"
#include "core/game_interface.h"

namespace vesk {
namespace {

// A fragment holds whole commands, each starting with "+" and ending with a space; one per line.
std::string commandsOf(std::string_view fragment) {
  std::string out;
  std::size_t start = 0;
  while (start < fragment.size()) {
    std::size_t next = fragment.find(" +", start);
    std::size_t end = next == std::string_view::npos ? fragment.size() : next;
    std::string_view command = fragment.substr(start, end - start);
    while (!command.empty() && command.back() == ' ') command.remove_suffix(1);
    if (!out.empty()) out += '\n';
    out += command;
    start = next == std::string_view::npos ? fragment.size() : next + 1;
  }
  return out;
}

const game::CommandStep* stepOf(std::string_view box) {
  auto it = std::find_if(game::kCommandSteps.begin(), game::kCommandSteps.end(),
                         [&](const game::CommandStep& s) { return s.box == box; });
  return it == game::kCommandSteps.end() ? nullptr : &*it;
}

std::string checkedCommands(const game::CommandStep& step) {
  if (step.field.empty()) return commandsOf(step.checked);
  const EntryInfo& field = entryInfo(step.field);
  if (step.table.empty()) {
    std::string prefix(step.checked);
    return prefix + "<" + std::string(field.role) + ">";
  }
  std::string out = "By the " + std::string(field.role) + " chosen:";
  for (const game::ChoiceRow& row : step.table)
    out += "\n" + std::string(row.text) + ": " + commandsOf(row.fragment);
  return out;
}

}  // namespace

std::string boxTooltip(std::string_view box) {
  const game::CommandStep* step = stepOf(box);
  const bool restarts = std::find(game::kVideoRestartBoxes.begin(), game::kVideoRestartBoxes.end(),
                                  box) != game::kVideoRestartBoxes.end();
  if (!step && !restarts) return "Adds no command to the game's command line.";
  std::string out;
  if (step) {
    if (step->unchecked.empty()) {
      out = checkedCommands(*step);
    } else {
      out = "Checked: " + checkedCommands(*step) + "\nUnchecked: " + commandsOf(step->unchecked);
    }
  }
  if (restarts) out += "\nthen " + std::string(game::kVideoRestart) + " at the end";
  return out;
}

std::string buttonTooltip(std::string_view button, const LaunchOptions& options) {
  const std::string config(game::kConfigFile);
  const std::string backup(game::kBackupFile);
  const std::string settings(game::kSettingsFile);
  if (button == "Command1")
    return "Saves your choices to " + settings + " and starts:\n" + buildCommandLine(options);
  if (button == "Command2") return "Copies " + config + " to " + backup + ".";
  if (button == "Command3") return "Deletes " + config + ".";
  if (button == "Command4") return "Deletes " + settings + " and sets every option back to its default.";
  if (button == "Command5") return "Puts " + backup + " in place of " + config + ".";
  return {};
}

}  // namespace vesk
