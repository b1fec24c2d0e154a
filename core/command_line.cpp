#include "core/command_line.h"

#include <algorithm>

#include "core/game.h"

namespace vesk {
namespace {

// The commands one step adds for the options as they are (empty when it adds nothing).
std::string stepFragment(const game::CommandStep& step, const LaunchOptions& options) {
  if (!options.checked(step.box)) return std::string(step.unchecked);
  std::string out(step.checked);
  if (step.field.empty()) return out;
  const std::string& text = options.text(step.field);
  if (step.table.empty()) {
    out += text;
    out += ' ';
    return out;
  }
  auto row = std::find_if(step.table.begin(), step.table.end(),
                          [&](const game::ChoiceRow& r) { return r.text == text; });
  if (row != step.table.end()) out += row->fragment;
  return out;
}

// Whether a checked box's row asks for a video restart at the end of the line.
bool endsWithVideoRestart(const LaunchOptions& options) {
  return std::any_of(options.rows().begin(), options.rows().end(), [&](const OptionRow& row) {
    return row.sends == Sends::StepThenVideoRestart && options.checked(row.name);
  });
}

}  // namespace

GameCommandLine buildCommandLine(const LaunchOptions& options) {
  std::string line(game::kExecutable);
  line += ' ';
  for (const game::CommandStep& step : game::kCommandSteps) line += stepFragment(step, options);
  if (endsWithVideoRestart(options)) line += game::kVideoRestart;
  return line;
}

std::vector<std::string> gameCommands(const LaunchOptions& options) {
  std::vector<std::string> out{std::string(game::kExecutable) + ' '};
  // The game's own texts: a command starts with "+" after a space.
  const auto addCommandsOf = [&](std::string_view fixed) {
    std::size_t start = 0;
    for (std::size_t i = 1; i < fixed.size(); ++i)
      if (fixed[i] == '+' && fixed[i - 1] == ' ') {
        out.emplace_back(fixed.substr(start, i - start));
        start = i;
      }
    if (start < fixed.size()) out.emplace_back(fixed.substr(start));
  };
  for (const game::CommandStep& step : game::kCommandSteps) {
    // A typed text belongs to its command, whatever it holds (spaces, a "+").
    if (options.checked(step.box) && !step.field.empty() && step.table.empty()) {
      addCommandsOf(step.checked);
      out.back() += options.text(step.field);
      out.back() += ' ';
    } else {
      addCommandsOf(stepFragment(step, options));
    }
  }
  if (endsWithVideoRestart(options)) out.emplace_back(game::kVideoRestart);
  return out;
}

}  // namespace vesk
