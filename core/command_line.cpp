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

}  // namespace

GameCommandLine buildCommandLine(const LaunchOptions& options) {
  std::string line(game::kExecutable);
  line += ' ';
  for (const game::CommandStep& step : game::kCommandSteps) line += stepFragment(step, options);
  if (std::any_of(game::kVideoRestartBoxes.begin(), game::kVideoRestartBoxes.end(),
                  [&](std::string_view box) { return options.checked(box); }))
    line += game::kVideoRestart;
  return line;
}

}  // namespace vesk
