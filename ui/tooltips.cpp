#include "ui/tooltips.h"

#include <algorithm>
#include <cctype>

#include "core/command_line.h"
#include "core/game.h"
#include "core/option_table.h"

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
  if (step.table.empty()) return std::string(step.checked) + "<" + std::string(field.role) + ">";
  std::string out = "By the " + std::string(field.role) + " chosen:";
  for (const game::ChoiceRow& row : step.table)
    out += "\n" + std::string(row.text) + ": " + commandsOf(row.fragment);
  // Matching is exact: "ultra" typed by hand is not "Ultra".
  return out + "\nAny other text: nothing";
}

}  // namespace

std::string boxTooltip(std::string_view box) {
  const EntryInfo& row = entryInfo(box);
  if (row.sends == Sends::Nothing) return "Adds no command to the game's command line.";
  const game::CommandStep& step = *stepOf(box);  // every box that sends has its step
  std::string out = step.unchecked.empty() ? checkedCommands(step)
                                           : "Checked: " + checkedCommands(step) +
                                                 "\nUnchecked: " + commandsOf(step.unchecked);
  if (row.sends == Sends::StepThenVideoRestart)
    out += "\nThen " + std::string(game::kVideoRestart) + " at the end";
  return out;
}

std::string fieldTooltip(std::string_view field) {
  const EntryInfo& info = entryInfo(field);
  if (info.box.empty()) return {};                    // a box, not a field
  const game::CommandStep& step = *stepOf(info.box);  // the box's step sends its field
  std::string role(info.role);
  role.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(role.front())));
  const std::string out =
      role + ", used when \"" + std::string(entryInfo(info.box).caption) + "\" is checked";
  if (!step.table.empty()) return out + ".\nOnly a text from the list adds a command.";
  return out + ":\n" + std::string(step.checked) +
         "<this text>\nSent exactly as typed, without quotes.";
}

std::string buttonTooltip(std::string_view button, const LaunchOptions& options) {
  const std::string config(game::kConfigFile);
  const std::string backup(game::kBackupFile);
  const std::string settings(game::kSettingsFile);
  if (button == ctl::Launch) {
    std::string line;
    for (const std::string& command : gameCommands(options)) {
      // Only the space that ends a command may end a line.
      const std::size_t inner = command.back() == ' ' ? command.size() - 1 : command.size();
      for (std::size_t i = 0; i < command.size(); ++i)
        if (command[i] == ' ' && i < inner)
          line += kKeepTogether;
        else
          line += command[i];
    }
    return "Saves your choices to " + settings +
           ", starts the game with this command line and closes:\n" + line;
  }
  if (button == ctl::BackupConfig)
    return "Copies " + config + " to " + backup + ", replacing an older backup.";
  if (button == ctl::ResetConfig) return "Deletes the game's configuration, " + config + ".";
  if (button == ctl::ResetOptions)
    return "Deletes " + settings + " and sets every option back to its default.";
  if (button == ctl::RestoreBackup)
    return "Puts " + backup + " in place of " + config + "; the backup is used up.";
  return {};
}

}  // namespace vesk
