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
    // The search is for a space and a plus together, so spaces between arguments don't split. "+a
    // 1 +b 2 " is cut at 4 and resumes at 5, on the plus, giving "+a 1" and "+b 2" without the
    // last space.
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

// Points into the table itself, at the first match, or is null.
const game::CommandStep* stepOf(std::string_view box) {
  auto it = std::find_if(game::kCommandSteps.begin(), game::kCommandSteps.end(),
                         [&](const game::CommandStep& s) { return s.box == box; });
  return it == game::kCommandSteps.end() ? nullptr : &*it;
}

std::string checkedCommands(const game::CommandStep& step) {
  if (step.field.empty()) return commandsOf(step.checked);
  const OptionRow& field = optionRow(step.field);
  if (step.table.empty()) return std::string(step.checked) + "<" + std::string(field.role) + ">";
  std::string out = "By the " + std::string(field.role) + " chosen:";
  for (const game::ChoiceRow& row : step.table)
    out += "\n" + std::string(row.text) + ": " + commandsOf(row.fragment);
  // Matching is exact: "ultra" typed by hand is not "Ultra".
  return out + "\nAny other text: nothing";
}

// Fills lines of at most a width with the parts it is given, each after its glue unless it
// starts a line; a part wider than a line alone is split further.
class LineFiller {
 public:
  using Measure = std::function<int(std::string_view)>;
  LineFiller(int width, const Measure& measure) : width_(width), measure_(measure) {}

  // `depth` 0: a word; 1: a piece of a word, between its no-break spaces; 2: a character.
  void add(std::string_view part, std::string_view glue, int depth) {
    const std::string shown = plain(part);
    if (open_) {
      std::string joined = line_ + std::string(glue) + shown;
      const int width = measure_(joined);
      // A space never starts a line: it stays at the end of this one.
      if (part.empty() || width <= width_) {
        keep(std::move(joined), width);
        return;
      }
      endLine();
    }
    const int width = measure_(shown);
    if (width > width_ && depth < 2) {
      split(part, depth + 1);
      return;
    }
    keep(shown, width);
  }

  void endLine() {
    text_ += line_;
    text_ += '\n';
    widest_ = std::max(widest_, lineWidth_);
    line_.clear();
    lineWidth_ = 0;
    open_ = false;
  }

  TipLines done() {
    text_ += line_;
    return {std::move(text_), std::max(widest_, lineWidth_)};
  }

 private:
  static std::string plain(std::string_view part) {
    std::string out(part);
    for (std::size_t at; (at = out.find(kKeepTogether)) != std::string::npos;)
      out.replace(at, kKeepTogether.size(), " ");
    return out;
  }

  void keep(std::string line, int width) {
    line_ = std::move(line);
    lineWidth_ = width;
    open_ = true;
  }

  void split(std::string_view word, int depth) {
    if (depth == 1) {
      std::size_t start = 0;
      for (std::size_t at; (at = word.find(kKeepTogether, start)) != std::string_view::npos;
           start = at + kKeepTogether.size())
        add(word.substr(start, at - start), " ", depth);
      add(word.substr(start), " ", depth);
      return;
    }
    for (std::size_t at = 0; at < word.size();) {
      const std::size_t n = std::min(characterSize(word[at]), word.size() - at);
      add(word.substr(at, n), "", depth);
      at += n;
    }
  }

  // The bytes of the UTF-8 character that starts with `lead` (1 for a stray byte).
  static std::size_t characterSize(char lead) {
    const auto c = static_cast<unsigned char>(lead);
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  }

  int width_;
  const Measure& measure_;
  std::string text_;
  std::string line_;  // the line being filled
  int lineWidth_ = 0;
  bool open_ = false;  // it holds a part, even an empty one
  int widest_ = 0;
};

}  // namespace

TipLines tipLines(std::string_view text, int width,
                  const std::function<int(std::string_view line)>& measure) {
  LineFiller lines(width, measure);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    std::size_t word = 0;
    for (std::size_t at; (at = line.find(' ', word)) != std::string_view::npos; word = at + 1)
      lines.add(line.substr(word, at - word), " ", 0);
    lines.add(line.substr(word), " ", 0);
    if (end == text.size()) break;
    lines.endLine();
    start = end + 1;
  }
  return lines.done();
}

std::string boxTooltip(std::string_view box) {
  const OptionRow& row = optionRow(box);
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
  const OptionRow& info = optionRow(field);
  if (info.box.empty()) return {};                    // a box, not a field
  const game::CommandStep& step = *stepOf(info.box);  // the box's step sends its field
  std::string role(info.role);
  role.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(role.front())));
  const std::string out =
      role + ", used when \"" + std::string(optionRow(info.box).caption) + "\" is checked";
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
      // "+seta g_fov 110 " has 16 characters, so inner is 15: the spaces at 5 and 11 are replaced
      // and the one at 15 stays. A last command without a closing space has all its spaces
      // replaced.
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
