#include "core/setup_reader.h"

#include <algorithm>
#include <cstddef>

#include "core/command_line.h"
#include "core/game.h"
#include "core/interlock.h"
#include "platform/platform.h"

namespace vesk {
namespace {

using Commands = std::vector<std::string_view>;

constexpr std::string_view kAround = " \t\r\n";

// The commands of a text, each starting with "+" after a space (the first wherever the text
// starts), as the game splits them. Joined again with one space, they are the text.
Commands commandsOf(std::string_view text) {
  Commands out;
  if (text.empty()) return out;
  std::size_t start = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '+' && text[i - 1] == ' ') {
      out.push_back(text.substr(start, i - 1 - start));
      start = i;
    }
  }
  out.push_back(text.substr(start));
  return out;
}

// A fragment without the one space that ends it.
constexpr std::string_view unended(std::string_view fragment) {
  if (!fragment.empty() && fragment.back() == ' ') fragment.remove_suffix(1);
  return fragment;
}

constexpr std::size_t npos = std::string_view::npos;

// A typed text's step is one command and the text: "+seta g_fov " and what follows it.
constexpr bool textStepsAreOneCommand() {
  for (const game::CommandStep& step : game::kCommandSteps)
    if (!step.field.empty() && step.table.empty() && unended(step.checked).find(" +") != npos)
      return false;
  return true;
}
static_assert(textStepsAreOneCommand());

template <class List>
bool has(const List& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// One way a step shows in a line: the commands it sends, and what that says of its box and,
// for a table's row, of its field.
struct Form {
  Commands commands;
  bool checked = true;
  std::string_view text;
};

struct StepForms {
  const game::CommandStep* step = nullptr;
  std::vector<Form> forms;  // fixed commands and a table's rows
  std::string_view prefix;  // a typed text's command, "+seta g_fov " (empty for the others)
  bool alwaysSent = false;  // it sends one thing checked and another unchecked
  bool restartsVideo = false;
};

// The steps of the command line as forms to recognise, made from the same tables.
struct Grammar {
  std::vector<StepForms> steps;
  Commands fixed;  // every command of the launcher's own that is not a typed text's
  Commands words;  // the command words and the variables they set ("+exec", "g_fov")
};

void addWords(Commands& words, std::string_view command) {
  const std::size_t space = command.find(' ');
  const std::string_view word = command.substr(0, space);
  const bool sets = word == "+seta" || word == "+set";
  if (!sets) {
    words.push_back(word);
  } else if (space != npos) {
    const std::string_view rest = command.substr(space + 1);
    words.push_back(rest.substr(0, rest.find(' ')));
  }
}

StepForms formsOf(const game::CommandStep& step) {
  StepForms s;
  s.step = &step;
  s.alwaysSent = !step.unchecked.empty();
  s.restartsVideo = optionRow(step.box).sends == Sends::StepThenVideoRestart;
  if (!step.field.empty() && step.table.empty()) {
    s.prefix = step.checked;
    return s;
  }
  const Commands head = commandsOf(unended(step.checked));
  if (step.table.empty()) {
    s.forms.push_back({head, true, {}});
    if (s.alwaysSent) s.forms.push_back({commandsOf(unended(step.unchecked)), false, {}});
    return s;
  }
  for (const game::ChoiceRow& row : step.table) {
    Form form{head, true, row.text};
    for (std::string_view c : commandsOf(unended(row.fragment))) form.commands.push_back(c);
    s.forms.push_back(form);
  }
  return s;
}

const Grammar& grammar() {
  static const Grammar g = [] {
    Grammar made;
    for (const game::CommandStep& step : game::kCommandSteps) {
      made.steps.push_back(formsOf(step));
      for (const Form& form : made.steps.back().forms)
        for (std::string_view c : form.commands) made.fixed.push_back(c);
      if (!made.steps.back().prefix.empty()) addWords(made.words, made.steps.back().prefix);
    }
    made.fixed.push_back(game::kVideoRestart);
    for (std::string_view c : made.fixed) addWords(made.words, c);
    return made;
  }();
  return g;
}

// One of the launcher's own commands: the game runs it as that command wherever it stands, so
// no field's text holds one.
bool isOwnCommand(std::string_view command) {
  const Grammar& g = grammar();
  if (has(g.fixed, command)) return true;
  return std::any_of(g.steps.begin(), g.steps.end(), [&](const StepForms& s) {
    return !s.prefix.empty() && (command.starts_with(s.prefix) || command == unended(s.prefix));
  });
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

SetupReading refused(std::string sentence, std::string_view part) {
  SetupReading r;
  r.problem.sentence = std::move(sentence);
  r.problem.part = std::string(part);
  return r;
}

// What the launcher sends instead of nothing: "+seta g_tips 1" or "+seta g_tips 0".
std::string eitherForm(const StepForms& s) {
  std::string out;
  for (const Form& form : s.forms) {
    std::string commands;
    for (std::string_view c : form.commands) commands += (commands.empty() ? "" : " ") + quoted(c);
    out += (out.empty() ? "" : " or ") + commands;
  }
  return out;
}

// One of the launcher's commands that goes with others ("+seta image_useCache 0"): the whole.
std::optional<std::string> wholeFormOf(std::string_view command) {
  for (const StepForms& s : grammar().steps)
    for (const Form& form : s.forms)
      if (form.commands.size() > 1 && has(form.commands, command)) {
        std::string whole;
        for (std::string_view c : form.commands)
          whole += (whole.empty() ? "" : " ") + std::string(c);
        return whole;
      }
  return std::nullopt;
}

// A command the launcher never sends: by the variable it sets or the command it is, when the
// launcher sends neither, else as a whole.
SetupReading unknownCommand(std::string_view command) {
  const std::string_view word = command.substr(0, command.find(' '));
  if (const std::optional<std::string> whole = wholeFormOf(command))
    return refused("the launcher sends " + quoted(command) + " only as " + quoted(*whole) + ".",
                   command);
  const std::string_view spaced = command.substr(0, command.find_last_not_of(' ') + 1);
  if (spaced.size() < command.size() && isOwnCommand(spaced))
    return refused(
        "more than one space follows " + quoted(spaced) + ", where the launcher puts one.", spaced);
  if (!word.starts_with('+'))
    return refused(quoted(word) + " is not a console command: each of them starts with \"+\".",
                   word);
  Commands mine;
  addWords(mine, command);
  const std::string_view named = mine.empty() ? word : mine.front();
  if (!has(grammar().words, named))
    return refused("the launcher has no option that sends " + quoted(named) + ".", named);
  return refused("the launcher never sends " + quoted(command) + ".", command);
}

// A match of one step at one command of the line.
struct Match {
  std::size_t step = 0;
  std::size_t end = 0;  // the command after it
  bool checked = true;
  std::string text;
  bool hasText = false;
  bool textStartsWithOwnCommand = false;
};

bool formAt(const Commands& line, std::size_t i, const Form& form) {
  return i + form.commands.size() <= line.size() &&
         std::equal(form.commands.begin(), form.commands.end(),
                    line.begin() + static_cast<std::ptrdiff_t>(i));
}

// The steps whose fixed commands or table rows stand at command i, in the steps' order.
std::vector<Match> fixedAt(const Commands& line, std::size_t i) {
  std::vector<Match> out;
  const Grammar& g = grammar();
  for (std::size_t s = 0; s < g.steps.size(); ++s)
    for (const Form& form : g.steps[s].forms)
      if (formAt(line, i, form))
        out.push_back({s, i + form.commands.size(), form.checked, std::string(form.text),
                       !g.steps[s].step->field.empty()});
  return out;
}

// A typed text's step at command i: its command holds the text's first part, or, for a text
// that starts with "+", stands alone before it. The first command after that part, or none.
std::optional<std::size_t> textStart(const Commands& line, std::size_t i, std::string_view prefix,
                                     std::string& text) {
  if (line[i].starts_with(prefix)) {
    text = std::string(line[i].substr(prefix.size()));
    return i + 1;
  }
  if (line[i] == unended(prefix) && i + 1 < line.size()) {
    text = std::string(line[i + 1]);
    return i + 2;
  }
  return std::nullopt;
}

// The first step from `from` on that sends something whether checked or not, if any before `to`.
std::optional<std::size_t> alwaysSentBetween(std::size_t from, std::size_t to) {
  const Grammar& g = grammar();
  for (std::size_t s = from; s < to && s < g.steps.size(); ++s)
    if (g.steps[s].alwaysSent) return s;
  return std::nullopt;
}

std::string joined(const Commands& line, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += (i == from ? "" : " ") + std::string(line[i]);
  return out;
}

// The line read the one way the game reads it: each of the launcher's commands is that command,
// so a text ends where the next of them starts. Steps come in their order, each once.
class Walk {
 public:
  explicit Walk(const Commands& line) : line_(line) {}

  // The setup, or why there is none, with each box's first command in `sentBy`.
  SetupReading run();
  const Commands& sentBy() const { return sentBy_; }

 private:
  std::optional<Match> textAt(std::size_t i) const;
  std::optional<SetupReading> step();
  std::optional<SetupReading> videoRestart();
  std::optional<SetupReading> missingBefore(std::size_t step, std::string_view before) const;
  void take(const Match& m);

  const Commands& line_;
  std::size_t i_ = 0;  // the next command of the line
  std::size_t k_ = 0;  // the first step that may still come
  bool restarts_ = false;
  std::string_view restartedBy_;
  std::string last_;  // the last step's commands, for what follows them
  Setup setup_;
  Commands sentBy_;
};

std::optional<Match> Walk::textAt(std::size_t i) const {
  const Grammar& g = grammar();
  for (std::size_t s = 0; s < g.steps.size(); ++s) {
    if (g.steps[s].prefix.empty()) continue;
    Match m{s, 0, true, {}, true};
    const std::optional<std::size_t> next = textStart(line_, i, g.steps[s].prefix, m.text);
    if (!next) continue;
    m.end = *next;
    m.textStartsWithOwnCommand = line_[i] == unended(g.steps[s].prefix) && isOwnCommand(m.text);
    if (m.textStartsWithOwnCommand) return m;
    while (m.end < line_.size() && !isOwnCommand(line_[m.end])) {
      m.text += ' ';
      m.text += line_[m.end++];
    }
    return m;
  }
  return std::nullopt;
}

std::optional<SetupReading> Walk::missingBefore(std::size_t step, std::string_view before) const {
  const std::optional<std::size_t> missing = alwaysSentBetween(k_, step);
  if (!missing) return std::nullopt;
  return refused(eitherForm(grammar().steps[*missing]) + " is missing before " + quoted(before) +
                     ": the launcher always sends one of them.",
                 before);
}

void Walk::take(const Match& m) {
  const StepForms& s = grammar().steps[m.step];
  if (m.checked) {
    setup_.checked.push_back(s.step->box);
    sentBy_.push_back(line_[i_]);
    if (m.hasText) setup_.texts.emplace_back(s.step->field, m.text);
    if (s.restartsVideo && !restarts_) {
      restarts_ = true;
      restartedBy_ = line_[i_];
    }
  }
  last_ = joined(line_, i_, m.end);
  i_ = m.end;
  k_ = m.step + 1;
}

std::optional<SetupReading> Walk::step() {
  std::vector<Match> found = fixedAt(line_, i_);
  // A fixed command is that command, even where a typed text's would fit ("+map" of a level).
  if (found.empty())
    if (std::optional<Match> text = textAt(i_)) found.push_back(*text);
  if (found.empty()) return unknownCommand(line_[i_]);
  const auto in =
      std::find_if(found.begin(), found.end(), [&](const Match& m) { return m.step >= k_; });
  if (in == found.end())
    return refused(
        "the launcher never sends " + quoted(line_[i_]) + " after " + quoted(last_) + ".",
        line_[i_]);
  if (std::optional<SetupReading> missing = missingBefore(in->step, line_[i_])) return missing;
  if (in->textStartsWithOwnCommand) {
    const std::string_view role = optionRow(grammar().steps[in->step].step->field).role;
    return refused("the launcher never sends " + quoted(line_[i_]) + " without a " +
                       std::string(role) + " after it.",
                   line_[i_]);
  }
  take(*in);
  return std::nullopt;
}

std::optional<SetupReading> Walk::videoRestart() {
  const std::string_view restart = game::kVideoRestart;
  if (i_ + 1 != line_.size())
    return refused("the launcher sends " + quoted(restart) +
                       " only at the very end, never before " + quoted(line_[i_ + 1]) + ".",
                   restart);
  if (!restarts_)
    return refused("the launcher sends " + quoted(restart) +
                       " only after a video override that asks for it, and nothing before it "
                       "does.",
                   restart);
  if (std::optional<SetupReading> missing = missingBefore(grammar().steps.size(), restart))
    return missing;
  ++i_;
  return std::nullopt;
}

SetupReading Walk::run() {
  while (i_ < line_.size()) {
    if (line_[i_] == game::kVideoRestart) {
      // Only ever last, and only after what asks for it: checked there.
      if (std::optional<SetupReading> refusal = videoRestart()) return *refusal;
      return {setup_, {}};
    }
    if (std::optional<SetupReading> refusal = step()) return *refusal;
  }
  if (const std::optional<std::size_t> missing = alwaysSentBetween(k_, grammar().steps.size())) {
    const StepForms& s = grammar().steps[*missing];
    return refused("it stops before " + eitherForm(s) + ", which the launcher always sends.",
                   s.forms.front().commands.front());
  }
  if (restarts_)
    return refused("it stops before " + quoted(game::kVideoRestart) +
                       ", which the launcher always sends after " + quoted(restartedBy_) + ".",
                   game::kVideoRestart);
  return {setup_, {}};
}

// The line read as if a field's text might hold the launcher's own commands: only to tell a
// player why a line that reads no other way is refused.
class HoldingSearch {
 public:
  explicit HoldingSearch(const Commands& line)
      : line_(line), memo_((line.size() + 1) * (grammar().steps.size() + 1) * 2, kUnknown) {
    for (std::size_t i = 0; i < line.size(); ++i) fixed_.push_back(fixedAt(line, i));
  }

  // The field whose text would have to hold one of the launcher's commands, and the first one
  // it would hold; nothing when the line reads no way at all.
  std::optional<std::pair<std::string_view, std::string_view>> held() {
    return heldFrom(0, 0, false);
  }

 private:
  static constexpr signed char kUnknown = -1;
  struct Choice {
    std::size_t end;
    bool restarts;
  };

  // The ways step s can stand at command i, each with the command after it. A text ends
  // before one of the launcher's commands or at the end, as every step starts with one.
  std::vector<Choice> choices(std::size_t i, std::size_t s, bool restarts) const;
  // Whether the commands from i on read as steps k… (steps skipped where they may be).
  bool reads(std::size_t i, std::size_t k, bool restarts);
  std::optional<std::pair<std::string_view, std::string_view>> heldFrom(std::size_t i,
                                                                        std::size_t k,
                                                                        bool restarts);

  const Commands& line_;
  std::vector<std::vector<Match>> fixed_;  // fixedAt each command
  std::vector<signed char> memo_;
};

std::vector<HoldingSearch::Choice> HoldingSearch::choices(std::size_t i, std::size_t s,
                                                          bool restarts) const {
  const StepForms& forms = grammar().steps[s];
  std::vector<Choice> out;
  for (const Match& m : fixed_[i])
    if (m.step == s) out.push_back({m.end, restarts || (m.checked && forms.restartsVideo)});
  std::string text;
  const std::optional<std::size_t> next = fixed_[i].empty() && !forms.prefix.empty()
                                              ? textStart(line_, i, forms.prefix, text)
                                              : std::nullopt;
  for (std::size_t end = next.value_or(line_.size() + 1); end <= line_.size(); ++end)
    if (end == line_.size() || isOwnCommand(line_[end]))
      out.push_back({end, restarts || forms.restartsVideo});
  return out;
}

bool HoldingSearch::reads(std::size_t i, std::size_t k, bool restarts) {
  const std::size_t steps = grammar().steps.size();
  if (i == line_.size()) return !restarts && !alwaysSentBetween(k, steps);
  if (line_[i] == game::kVideoRestart && i + 1 == line_.size())
    return restarts && !alwaysSentBetween(k, steps);
  if (k == steps) return false;
  signed char& known = memo_[(i * (steps + 1) + k) * 2 + (restarts ? 1 : 0)];
  if (known != kUnknown) return known == 1;
  bool ok = !grammar().steps[k].alwaysSent && reads(i, k + 1, restarts);
  for (const Choice& c : choices(i, k, restarts)) ok = ok || reads(c.end, k + 1, c.restarts);
  memo_[(i * (steps + 1) + k) * 2 + (restarts ? 1 : 0)] = ok ? 1 : 0;
  return ok;
}

std::optional<std::pair<std::string_view, std::string_view>> HoldingSearch::heldFrom(
    std::size_t i, std::size_t k, bool restarts) {
  const Grammar& g = grammar();
  for (std::size_t s = k; s < g.steps.size() && i < line_.size(); ++s) {
    for (const Choice& c : choices(i, s, restarts)) {
      if (!reads(c.end, s + 1, c.restarts)) continue;
      const auto first = line_.begin() + static_cast<std::ptrdiff_t>(i) + 1;
      const auto end = line_.begin() + static_cast<std::ptrdiff_t>(c.end);
      const auto own = g.steps[s].prefix.empty() ? end : std::find_if(first, end, isOwnCommand);
      if (own != end) return std::pair{optionRow(g.steps[s].step->field).role, *own};
      return heldFrom(c.end, s + 1, c.restarts);
    }
    if (g.steps[s].alwaysSent) break;
  }
  return std::nullopt;
}

class QuietDialogs final : public Dialogs {
 public:
  Answer messageBox(const std::string&, const std::string&, Buttons, Icon) override {
    return Answer::Ok;
  }
};

// The setup put in a new window as clicks would: two boxes whose rules never leave them checked
// together are refused by the later one's command, and so is a line that the window would not
// send back exactly.
SetupReading asTheWindowSendsIt(const Setup& setup, const Commands& sentBy,
                                const std::string& commands) {
  LaunchOptions o;
  QuietDialogs quiet;
  o.setBoxListener(
      [&](LaunchOptions& options, std::string_view box) { applyInterlock(options, box, quiet); });
  for (const auto& [field, text] : setup.texts) o.setText(field, text);
  for (std::size_t n = 0; n < setup.checked.size(); ++n) {
    o.setChecked(setup.checked[n], true);
    for (std::size_t earlier = 0; earlier < n; ++earlier) {
      if (o.checked(setup.checked[earlier])) continue;
      return refused("the window never sends " + quoted(sentBy[n]) + " with " +
                         quoted(sentBy[earlier]) + ": checking \"" +
                         std::string(optionRow(setup.checked[n]).caption) + "\" unchecks \"" +
                         std::string(optionRow(setup.checked[earlier]).caption) + "\".",
                     sentBy[n]);
    }
  }
  const std::string head = std::string(game::kExecutable) + ' ';
  const std::string sent = buildCommandLine(o).substr(head.size());
  if (unended(sent) != commands) {
    const Commands mine = commandsOf(unended(sent));
    const Commands theirs = commandsOf(commands);
    const auto differ = std::mismatch(theirs.begin(), theirs.end(), mine.begin(), mine.end());
    const std::string_view part = differ.first == theirs.end() ? theirs.back() : *differ.first;
    return refused("the window cannot send it as it stands, from " + quoted(part) + " on.", part);
  }
  return {setup, {}};
}

SetupReading readCommands(std::string_view commands) {
  const Commands line = commandsOf(commands);
  Walk walk(line);
  SetupReading read = walk.run();
  if (read.setup) return asTheWindowSendsIt(*read.setup, walk.sentBy(), std::string(commands));
  if (const auto held = HoldingSearch(line).held())
    return refused("the " + std::string(held->first) + " would hold " + quoted(held->second) +
                       ", one of the launcher's own commands, so it cannot be told where it ends.",
                   held->second);
  return read;
}

// Marks no one sees that an editor or a chat puts around a copied line (UTF-8): a byte order
// mark, a no-break space, a zero-width space. Read as they look, as nothing.
constexpr std::string_view kUnseen[] = {"\xEF\xBB\xBF", "\xC2\xA0", "\xE2\x80\x8B"};

std::string_view trimmed(std::string_view text) {
  for (bool again = true; again;) {
    again = false;
    const std::size_t first = text.find_first_not_of(kAround);
    if (first == npos) return {};
    text = text.substr(first, text.find_last_not_of(kAround) - first + 1);
    for (std::string_view mark : kUnseen) {
      if (text.starts_with(mark)) {
        text.remove_prefix(mark.size());
        again = true;
      }
      if (text.ends_with(mark)) {
        text.remove_suffix(mark.size());
        again = true;
      }
    }
  }
  return text;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view fileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == npos ? path : path.substr(slash + 1);
}

// A program that is not the game's: refused by its name.
std::optional<SetupReading> otherProgram(std::string_view program) {
  const std::string_view name = fileNameOf(program);
  if (name.empty()) return refused("it starts no program.", program);
  if (sameLetters(name, game::kExecutable)) return std::nullopt;
  return refused(
      "it starts " + quoted(name) + ", not the game's " + std::string(game::kExecutable) + ".",
      name);
}

// Where an unquoted program ends: after the first ".exe" that a space or the end follows.
std::size_t programEnd(std::string_view text) {
  constexpr std::string_view kExe = ".exe";
  for (std::size_t at = 0; at + kExe.size() <= text.size(); ++at) {
    const std::size_t end = at + kExe.size();
    if (sameLetters(text.substr(at, kExe.size()), kExe) && (end == text.size() || text[end] == ' '))
      return end;
  }
  return npos;
}

std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A text that is no line the launcher could have made, whatever it says.
std::optional<SetupReading> notOneLine(std::string_view text) {
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != npos)
    return refused(
        "it is more than one line, and a setup is one line, as \"Copy command line\" "
        "copies it.",
        {});
  if (const std::size_t n = characters(text); n > kSetupTextMax)
    return refused("it is " + std::to_string(n) + " characters long, more than a command line " +
                       "holds (" + std::to_string(kSetupTextMax) + ").",
                   {});
  return std::nullopt;
}

// A refusal whose cause is a space the player cannot see for what it is: a no-break space or a
// tab where a command would start, or in the part not understood. A text refused as a whole
// (two lines, too long) keeps its reason.
SetupReading toldUnseenSpaces(SetupReading read, std::string_view text) {
  if (read.setup || read.problem.part.empty()) return read;
  constexpr std::pair<std::string_view, std::string_view> kSpaces[] = {
      {"\xC2\xA0", "a no-break space, as a chat program may put in place of a space,"},
      {"\t", "a tab,"}};
  for (const auto& [space, what] : kSpaces) {
    const std::string beforeCommand = std::string(space) + "+";
    if (read.problem.part.find(space) == npos && text.find(beforeCommand) == npos) continue;
    return refused("it holds " + std::string(what) +
                       " and the game starts a command only after a plain space, as \"Copy "
                       "command line\" puts it.",
                   {});
  }
  return read;
}

// The text as the player sees it, before any space they cannot see is told.
SetupReading readAsItStands(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) {
    SetupReading r = refused("it is empty.", {});
    r.problem.kind = SetupProblem::Kind::Empty;
    return r;
  }
  if (std::optional<SetupReading> whole = notOneLine(text)) return *whole;
  std::string_view program;
  std::string_view commands = text;
  if (text.front() == '"') {
    const std::size_t close = text.find('"', 1);
    if (close == npos) return refused("its opening quote is never closed.", {});
    program = text.substr(1, close - 1);
    commands = text.substr(close + 1);
  } else if (text.front() != '+') {
    const std::size_t end = programEnd(text);
    if (end == npos) return unknownCommand(text.substr(0, text.find(" +")));
    program = text.substr(0, end);
    commands = text.substr(end);
  }
  if (text.front() != '+')
    if (std::optional<SetupReading> other = otherProgram(program)) return *other;
  return readCommands(trimmed(commands));
}

}  // namespace

SetupReading readSetup(std::string_view text) {
  return toldUnseenSpaces(readAsItStands(text), trimmed(text));
}

SetupReading readShortcutSetup(std::string_view target, std::string_view arguments) {
  if (std::optional<SetupReading> other = otherProgram(trimmed(target))) return *other;
  arguments = trimmed(arguments);
  if (std::optional<SetupReading> whole = notOneLine(arguments)) return *whole;
  return readCommands(arguments);
}

void applySetup(LaunchOptions& options, const Setup& setup) {
  for (const game::CommandStep& step : game::kCommandSteps)
    if (!has(setup.checked, step.box)) options.setChecked(step.box, false);
  for (const auto& [field, text] : setup.texts) options.setText(field, text);
  for (std::string_view box : setup.checked) options.setChecked(box, true);
}

}  // namespace vesk
