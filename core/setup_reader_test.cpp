/*
 * Checks that a setup read back from text restores what the window sends, and that other texts are
 * refused with the right part and sentence. The round trips play clicks and typed texts on a
 * Window, build its command line, read that and apply the setup to another Window; the two are
 * then compared by their lines and, in the wider tests, by the options themselves. windowStates
 * supplies the states for the two widest tests, and readingsOf the forms in which a line may
 * arrive. The refusal tests go straight from a literal text to the problem it must give.
 */
#include "core/setup_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/command_line.h"
#include "core/interlock.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"

namespace vesk {
namespace {

using testing::RecordingDialogs;

// The box whose check sends each field's text, written out here rather than read from the
// tables under test.
const std::map<std::string, std::string> kSentBy = {
    {"Combo1", "Check3"},  {"Combo2", "Check1"},  {"Combo3", "Check6"},
    {"Combo4", "Check26"}, {"Combo5", "Check28"}, {"Text1", "Check18"},
    {"Text2", "Check11"},  {"Text3", "Check9"},   {"Text5", "Check22"},
};
// The boxes that send nothing whatever their state.
bool sendsNothing(std::string_view box) { return box == "Check17" || box == "Check24"; }

// Options with the window's rules, changed as a player changes them: a box's name clicks it,
// a field's name with a text types that text in place of the old.
struct Window {
  LaunchOptions o;
  RecordingDialogs dialogs;
  Window() {
    // The listener holds this Window's address to reach its dialogs, so a Window must stay where
    // it was made: a copied listener would go on using the first one's dialogs. It must be set
    // before the first action, or boxes would change without their rules running.
    o.setBoxListener([this](LaunchOptions& options, std::string_view box) {
      applyInterlock(options, box, dialogs);
    });
  }
  using Action = std::pair<std::string, std::string>;
  // Actions run in the order given, which matters because a box's rule may change other options
  // before the next action. A box action flips whatever state the box has by then and ignores its
  // text, so {"Check12", ""} played twice checks the quicksave box and releases it again.
  void play(const std::vector<Action>& actions) {
    for (const auto& [name, text] : actions) {
      // With position 0, rfind can match only at the very start, so this asks whether the name
      // begins with "Check". Names such as "Combo1" and "Text1" go to setText.
      if (name.rfind("Check", 0) == 0)
        o.setChecked(name, !o.checked(name));
      else
        o.setText(name, text);
    }
  }
};

// Everything the line says: every box that sends something, every field its box sends, and
// what is enabled.
void expectSameOnWhatIsSent(const LaunchOptions& read, const LaunchOptions& made) {
  for (const OptionRow& e : optionRows()) {
    SCOPED_TRACE(std::string(e.name));
    // Compared even for the boxes that send nothing and the fields that are not sent: what is
    // enabled follows from the rules that ran, and the line itself does not show it.
    EXPECT_EQ(read.enabled(e.name), made.enabled(e.name));
    if (e.kind == OptionKind::Check && !sendsNothing(e.name)) {
      EXPECT_EQ(read.checked(e.name), made.checked(e.name));
    }
    // The line carries a field's text only while its box is checked, so an unsent field may differ
    // between the two and is passed over. at() throws for a name missing from kSentBy, so a new
    // combo or text option needs an entry there before these tests can pass.
    if (e.kind != OptionKind::Check && made.checked(kSentBy.at(std::string(e.name)))) {
      EXPECT_EQ(read.text(e.name), made.text(e.name));
    }
  }
}

// The name only labels a failure. The actions are played on a new Window, so an empty list stands
// for the window as it opens.
struct StateRow {
  std::string name;
  std::vector<Window::Action> actions;
};

std::vector<StateRow> windowStates() {
  std::vector<StateRow> rows = {{"nothing changed", {}}};
  // Boxes come from the option table, so a new one gets its row without a change here. Those that
  // send nothing are included: clicking one must not disturb the reading.
  for (const OptionRow& e : optionRows())
    if (e.kind == OptionKind::Check)
      rows.push_back({"only " + std::string(e.name), {{std::string(e.name), ""}}});
  for (const auto& [combo, box] :
       std::vector<std::pair<std::string, std::string>>{{"Combo1", "Check3"},
                                                        {"Combo2", "Check1"},
                                                        {"Combo3", "Check6"},
                                                        {"Combo4", "Check26"},
                                                        {"Combo5", "Check28"}}) {
    // One row for each entry the combo offers, with the sending box clicked first so that the line
    // carries the choice. The entries come from the options, but a new combo must be added to the
    // pairs above by hand.
    for (std::string_view entry : LaunchOptions().list(combo))
      rows.push_back({combo + " " + std::string(entry), {{box, ""}, {combo, std::string(entry)}}});
  }
  // Texts that come close to what ends a field without doing so; they must come back unchanged. "x
  // +seta" stops after a command's first word, "+seta r_gamma 1.2" is a whole command but none of
  // the launcher's, and "90 +vid_restartx" runs one letter past one that is. The empty text and
  // those with spaces at either end show that a field's own blanks are neither trimmed nor lost.
  const std::vector<std::string> texts = {"",
                                          "two words",
                                          "a+b",
                                          "+x",
                                          "a +b",
                                          " around ",
                                          "x +",
                                          "space after ",
                                          "  ",
                                          "+ +",
                                          "\"quoted\"",
                                          "caf\xC3\xA9 \xE6\x97\xA5",
                                          "a.exe b",
                                          "x +seta",
                                          "+seta r_gamma 1.2",
                                          "90 +vid_restartx"};
  // Four fields by sixteen texts give 64 rows. The box is clicked before the text is typed, so
  // each text is one the line has to carry.
  for (const auto& [field, box] : std::vector<std::pair<std::string, std::string>>{
           {"Text1", "Check18"}, {"Text2", "Check11"}, {"Text3", "Check9"}, {"Text5", "Check22"}}) {
    for (const std::string& text : texts)
      rows.push_back({field + " \"" + text + "\"", {{box, ""}, {field, text}}});
  }
  // States that take several clicks. Level and skip intro come in both orders because a box's rule
  // runs at the click: in the second row, checking the level unchecks skip intro. No end state is
  // written down here; the tests compare with whatever the played window holds.
  const std::vector<StateRow> interlocked = {
      {"level, then skip intro", {{"Check3", ""}, {"Check4", ""}}},
      {"skip intro, then level", {{"Check4", ""}, {"Check3", ""}}},
      {"level and reload scripts", {{"Check3", ""}, {"Check8", ""}, {"Combo1", "Last Lullaby"}}},
      {"level, then quicksave", {{"Check3", ""}, {"Check12", ""}}},
      {"quicksave, then released", {{"Check12", ""}, {"Check12", ""}}},
      {"quicksave, released, level", {{"Check12", ""}, {"Check12", ""}, {"Check3", ""}}},
      {"quicksave and skip intro", {{"Check12", ""}, {"Check4", ""}}},
      {"every video override",
       {{"Check1", ""},
        {"Check6", ""},
        {"Check7", ""},
        {"Check22", ""},
        {"Check26", ""},
        {"Check28", ""}}},
      {"a level and a user map", {{"Check3", ""}, {"Check11", ""}, {"Text2", "maps/a b"}}},
      {"a mod name holding a no-break space and a tab, each before a +",
       {{"Check18", ""}, {"Text1", "my\xC2\xA0+mod\t+1"}}},
  };
  rows.insert(rows.end(), interlocked.begin(), interlocked.end());
  // The rules may undo or lock boxes on the way, so this row need not end with all of them
  // checked: a level and skip intro, for one, are not sent together. Combos keep their starting
  // entry, and a text such as "my Text1 +1" has a plus after a space that starts no command of the
  // launcher's.
  StateRow everything{"every box clicked, every field a text with spaces and a +", {}};
  for (const OptionRow& e : optionRows()) {
    if (e.kind == OptionKind::Check) everything.actions.push_back({std::string(e.name), ""});
    if (e.kind == OptionKind::Text)
      everything.actions.push_back({std::string(e.name), "my " + std::string(e.name) + " +1"});
  }
  rows.push_back(everything);
  return rows;
}

// The forms a player brings a line back in: as copied, the commands alone, a shortcut's Target
// text (quoted or not, another copy of the game), and with a chat's line breaks around it.
std::vector<std::pair<std::string, SetupReading>> readingsOf(const std::string& line) {
  // Relies on the built line starting with "vesk.exe ", nine characters: "vesk.exe +seta g_tips 1"
  // leaves "+seta g_tips 1". The result starts at the first "+", so it can follow another program
  // path below.
  const std::string commands = line.substr(std::string("vesk.exe ").size());
  // The paths differ in folder, quoting and case, and must all read alike, since only the file
  // name at the end tells whether it is the game.
  return {
      {"command line", readSetup(line)},
      {"console commands", readSetup(commands)},
      {"quoted target", readSetup("\"C:\\Games\\Vesk\\vesk.exe\" " + commands)},
      {"unquoted target with spaces", readSetup("D:\\My Games\\Vesk copy\\VESK.EXE " + commands)},
      {"line breaks and spaces around", readSetup("\r\n  " + line + "\t \r\n")},
      // A text editor's byte order mark, a chat's no-break and zero-width spaces: unseen.
      {"marks unseen around",
       readSetup("\xEF\xBB\xBF" + line + "\xC2\xA0\xE2\x80\x8B \xC2\xA0\r\n")},
      {"shortcut", readShortcutSetup("E:\\Other\\vesk.exe", commands)},
  };
}

TEST(SetupReader, ReadingTheCommandLineGivesBackTheWindowOnEverythingSent) {
  for (const StateRow& row : windowStates()) {
    SCOPED_TRACE(row.name);
    Window made;
    made.play(row.actions);
    const std::string line = buildCommandLine(made.o);
    for (const auto& [form, read] : readingsOf(line)) {
      SCOPED_TRACE(form);
      // Stops the test at the first form that does not read, since the setup is dereferenced just
      // below.
      ASSERT_TRUE(read.setup) << line << "\n" << read.problem.sentence;
      // A new window for each form, so that nothing applied for the form before can hide a setting
      // this one lost.
      Window fresh;
      applySetup(fresh.o, *read.setup);
      // The line shows order and spacing, but two different windows can send the same line, so the
      // options are compared as well.
      EXPECT_EQ(buildCommandLine(fresh.o), line);
      expectSameOnWhatIsSent(fresh.o, made.o);
    }
  }
}

// A window already in use takes the same state on everything sent, whatever it showed; the
// fields no checked box sends keep their text.
TEST(SetupReader, APasteOverAnyWindowLeavesTheSameStateAndTheOtherFieldsTexts) {
  // A window as unlike a new one as clicks can make it: each box clicked, and "old" in each field,
  // the combos included, as a mark to look for afterwards. The quicksave box is clicked three
  // times in all, an odd number, so it ends checked; that is asserted before the paste, because
  // the lock it puts on the level box is what applySetup must get past.
  std::vector<Window::Action> used;
  for (const OptionRow& e : optionRows()) {
    if (e.kind == OptionKind::Check) used.push_back({std::string(e.name), ""});
    if (e.kind != OptionKind::Check) used.push_back({std::string(e.name), "old"});
  }
  used.push_back({"Check12", ""});  // released: the level box is enabled again, unchecked
  used.push_back({"Check12", ""});  // and locked once more
  for (const StateRow& row : windowStates()) {
    SCOPED_TRACE(row.name);
    Window made;
    made.play(row.actions);
    const SetupReading read = readSetup(buildCommandLine(made.o));
    ASSERT_TRUE(read.setup);
    Window window;
    window.play(used);
    ASSERT_TRUE(window.o.checked("Check12"));
    applySetup(window.o, *read.setup);
    EXPECT_EQ(buildCommandLine(window.o), buildCommandLine(made.o));
    expectSameOnWhatIsSent(window.o, made.o);
    // The line says nothing of a field whose box is unchecked, so the paste must leave its "old"
    // alone. Clearing or defaulting such fields in applySetup would fail here.
    for (const auto& [field, box] : kSentBy) {
      if (!made.o.checked(box)) {
        EXPECT_EQ(window.o.text(field), "old") << field;
      }
    }
    // The boxes that send nothing are as the player left them.
    EXPECT_TRUE(window.o.checked("Check17"));
    EXPECT_TRUE(window.o.checked("Check24"));
  }
}

// Level and script reload together bring up the warning. The setup checks both boxes in turn, so
// this guards against the rule speaking once for each of them, or not at all.
TEST(SetupReader, ScriptReloadWarningComesOnceAsAfterClicks) {
  Window made;
  made.play({{"Check3", ""}, {"Check8", ""}});
  const SetupReading read = readSetup(buildCommandLine(made.o));
  ASSERT_TRUE(read.setup);
  Window fresh;
  applySetup(fresh.o, *read.setup);
  // The fresh window has its own dialogs, so a warning shown while the first was being clicked is
  // not counted. The count is asserted first because the next line reads element 0.
  ASSERT_EQ(fresh.dialogs.shown.size(), 1u);
  EXPECT_EQ(fresh.dialogs.shown[0].text, "The map will exit once it has loaded to reload scripts.");
}

// States whose line the game reads as another state: the launcher reads it as the game does,
// every one of its commands as that command, so the line comes back the same.
TEST(SetupReader, ALineReadsAsTheGameReadsIt) {
  struct Row {
    std::string name;
    std::vector<Window::Action> actions;
    std::vector<std::string_view> checked;  // what the line reads as
    // Compared as whole lists, so the order of the commands counts and an extra entry fails as
    // surely as a missing one.
    std::vector<std::pair<std::string_view, std::string>> texts;
  };
  // In these rows the window read back differs from the one played, yet sends the same line. The
  // typed field of view "110 +seta developer 1" leaves Check10 unchecked in the first window; read
  // back, the text is "110" and Check10 is checked. That is why the options are not compared here,
  // only the setup and the line.
  const std::vector<Row> rows = {
      {"a user map typed as a level's map is that level",
       {{"Check11", ""}, {"Text2", "game/cisterna.map"}},
       {"Check3"},
       {{"Combo1", "Quiet Lanterns"}}},
      {"a field of view holding a command of the launcher's",
       {{"Check9", ""}, {"Text3", "110 +seta developer 1"}},
       {"Check9", "Check10"},
       {{"Text3", "110"}}},
      {"a level text that starts nothing: no level", {{"Check3", ""}, {"Combo1", "Tide"}}, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Window made;
    made.play(row.actions);
    const std::string line = buildCommandLine(made.o);
    const SetupReading read = readSetup(line);
    ASSERT_TRUE(read.setup) << read.problem.sentence;
    EXPECT_EQ(read.setup->checked, row.checked);
    EXPECT_EQ(read.setup->texts, row.texts);
    Window fresh;
    applySetup(fresh.o, *read.setup);
    EXPECT_EQ(buildCommandLine(fresh.o), line);
  }
}

// Each refused text with the part it names: nothing is guessed.
TEST(SetupReader, WhatIsNotASetupIsRefusedNamingThePartNotUnderstood) {
  // The two settings a line always ends its own commands with, led by a space so it can be
  // appended. With it in place a row fails for the piece under test and not for a missing setting.
  const std::string tail = " +seta g_tips 1 +seta com_showFPS 0";
  struct Row {
    std::string name;
    std::string text;
    std::string part;
  };
  // The part is usually the first piece of the text at fault, but where a required command is
  // absent it may be the missing one: "+seta g_tips 1" alone stops early and names "+seta
  // com_showFPS 1", and an override without its restart names "+vid_restart". With two spaces it
  // is the command before the gap. It is empty where the whole text is at fault, as with a line
  // break, an unclosed quote or too great a length.
  const std::vector<Row> rows = {
      {"a command the launcher does not make", "+seta r_gamma 1.2", "r_gamma"},
      {"the same after the launcher's", "vesk.exe" + tail + " +seta r_gamma 1.2", "r_gamma"},
      {"a command word the launcher never sends", "+god" + tail, "+god"},
      {"a setting the launcher sets, to another value", "+seta g_tips 1 +seta com_showFPS 2",
       "+seta com_showFPS 2"},
      {"a choice the launcher has no entry for", "+exec autoexec.cfg" + tail, "+exec autoexec.cfg"},
      {"half of a command pair", "+seta image_useCache 0" + tail, "+seta image_useCache 0"},
      {"a command pair the other way round",
       "+seta g_tips 1 +seta com_showFPS 0 +seta pm_thirdpersonDeathMP 1 +seta "
       "pm_thirdpersonDeath 1",
       "+seta pm_thirdpersonDeathMP 1"},
      {"no + before a command", "seta r_jitter 1" + tail, "seta"},
      {"words, no command", "hello world", "hello"},
      {"words after the program", "vesk.exe hello" + tail, "hello"},
      {"two levels", "vesk.exe +map game/tollhouse.map +map game/cisterna.map" + tail,
       "+map game/cisterna.map"},
      {"a level after a later command", "+seta developer 1 +map game/tollhouse.map" + tail,
       "+map game/tollhouse.map"},
      {"out of the launcher's order", "+seta developer 1 +seta com_AllowConsole 1" + tail,
       "+seta com_AllowConsole 1"},
      {"a command twice", "+seta developer 1 +seta developer 1" + tail, "+seta developer 1"},
      {"a +vid_restart no box asks for", "vesk.exe" + tail + " +vid_restart", "+vid_restart"},
      {"a +vid_restart before the end", "+exec lowmemory.cfg" + tail + " +vid_restart +loadGame",
       "+vid_restart"},
      {"a video override without its +vid_restart", "+exec ultraquality.cfg" + tail,
       "+vid_restart"},
      {"skip intro and a level", "+disconnect +map game/tollhouse.map" + tail,
       "+map game/tollhouse.map"},
      {"a level and the quicksave", "+map game/veldta.map +loadGame" + tail, "+loadGame"},
      {"a level and the quicksave, a field of view between",
       "+map game/veldta.map +seta g_fov 90 +loadGame" + tail, "+loadGame"},
      {"in-game messages missing", "+seta com_showFPS 0", "+seta com_showFPS 0"},
      {"in-game messages missing before the restart", "+exec lowmemory.cfg +vid_restart",
       "+vid_restart"},
      {"it stops early", "+seta g_tips 1", "+seta com_showFPS 1"},
      {"the program alone", "vesk.exe", "+seta g_tips 0"},
      {"a mod name that would hold a command of the launcher's",
       "+seta g_tips 1 +set fs_game my mod +seta developer 1 +seta com_showFPS 0",
       "+seta developer 1"},
      {"a user map that would hold a level's command", "+map x +map game/tollhouse.map" + tail,
       "+map game/tollhouse.map"},
      {"a mod name that is the start of a command of the launcher's",
       "+seta g_tips 1 +set fs_game +map +seta com_showFPS 0", "+map"},
      {"a mod command with no name after it", "+seta g_tips 1 +set fs_game +seta com_showFPS 0",
       "+set fs_game"},
      {"another program, quoted", "\"C:\\Windows\\notepad.exe\"" + tail, "notepad.exe"},
      {"another program, unquoted", "C:\\Program Files\\Other\\other.exe" + tail, "other.exe"},
      {"an empty quoted program", "\"\"" + tail, ""},
      {"a quote never closed", "\"C:\\Games\\vesk.exe" + tail, ""},
      {"two lines", "vesk.exe +seta g_tips 1\r\n+seta com_showFPS 0 ", ""},
      {"a line break inside a text", "+seta g_tips 1 +set fs_game a\nb +seta com_showFPS 0", ""},
      {"longer than a command line",
       "+seta g_tips 1 +set fs_game " + std::string(32767, 'm') + " +seta com_showFPS 0", ""},
      {"two spaces between commands", "+seta g_tips 1  +seta com_showFPS 0", "+seta g_tips 1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SetupReading read = readSetup(row.text);
    ASSERT_FALSE(read.setup);
    EXPECT_EQ(read.problem.kind, SetupProblem::Kind::NotASetup);
    EXPECT_EQ(read.problem.part, row.part) << read.problem.sentence;
    // The sentence must quote the part exactly, so that the player can find it in the text. An
    // empty part has nothing to quote.
    if (!row.part.empty()) {
      EXPECT_NE(read.problem.sentence.find("\"" + row.part + "\""), std::string::npos)
          << read.problem.sentence;
    }
    // Asserted because back() on an empty string is undefined.
    ASSERT_FALSE(read.problem.sentence.empty());
    EXPECT_EQ(read.problem.sentence.back(), '.') << read.problem.sentence;
  }
}

TEST(SetupReader, SentencesSayWhatWasNotUnderstoodInThePlayersWords) {
  // Expected only where the odd space stands before one of the launcher's commands. Around the
  // line it is trimmed, and within a mod name, before a "+1", it is kept as text; windowStates and
  // readingsOf cover those cases.
  const std::string kNoBreakSpace =
      "it holds a no-break space, as a chat program may put in place of a space, and the game "
      "starts a command only after a plain space, as \"Copy command line\" puts it.";
  const std::string kTab =
      "it holds a tab, and the game starts a command only after a plain space, as \"Copy "
      "command line\" puts it.";
  const std::string tail = " +seta g_tips 1 +seta com_showFPS 0";
  // Whole sentences, so a change of wording has to be made here too. Some literals below are split
  // after "\xA0" because a hex escape takes in every hex digit that follows: joined to "1" or to
  // the "c" of "com_showFPS" it would become another, larger number.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"+seta r_gamma 1.2", "the launcher has no option that sends \"r_gamma\"."},
      {"+seta g_tips 1 +seta com_showFPS 2", "the launcher never sends \"+seta com_showFPS 2\"."},
      {"+map game/tollhouse.map +map game/cisterna.map" + tail,
       "the launcher never sends \"+map game/cisterna.map\" after \"+map game/tollhouse.map\"."},
      {"vesk.exe" + tail + " +vid_restart",
       "the launcher sends \"+vid_restart\" only after a video override that asks for it, and "
       "nothing before it does."},
      {"+disconnect +map game/tollhouse.map" + tail,
       "the window never sends \"+map game/tollhouse.map\" with \"+disconnect\": checking \"Start "
       "specific level\" unchecks \"Skip intro quotes (Demo)\"."},
      {"+seta com_showFPS 0",
       "\"+seta g_tips 0\" or \"+seta g_tips 1\" is missing before \"+seta com_showFPS 0\": the "
       "launcher always sends one of them."},
      {"+exec ultraquality.cfg" + tail,
       "it stops before \"+vid_restart\", which the launcher always sends after \"+exec "
       "ultraquality.cfg\"."},
      {"+seta g_tips 1 +set fs_game my mod +seta developer 1 +seta com_showFPS 0",
       "the mod folder name would hold \"+seta developer 1\", one of the launcher's own "
       "commands, so it cannot be told where it ends."},
      {"notepad.exe" + tail, "it starts \"notepad.exe\", not the game's vesk.exe."},
      {"+seta image_useCache 0" + tail,
       "the launcher sends \"+seta image_useCache 0\" only as \"+seta image_useCache 0 +seta "
       "image_usePrecompressedTextures 0\"."},
      {"+seta g_tips 1  +seta com_showFPS 0",
       "more than one space follows \"+seta g_tips 1\", where the launcher puts one."},
      // Spaces a chat or an editor put in, unseen in the box: told for what they are.
      {"vesk.exe\xC2\xA0+seta g_tips 1 +seta com_showFPS 0", kNoBreakSpace},
      {"+seta\xC2\xA0g_tips\xC2\xA0"
       "1\xC2\xA0+seta\xC2\xA0"
       "com_showFPS\xC2\xA0"
       "0",
       kNoBreakSpace},
      {"+seta g_tips 1 +set fs_game a\xC2\xA0+seta com_showFPS 0", kNoBreakSpace},
      {"+seta g_tips 1\t+seta com_showFPS 0", kTab},
      {"vesk.exe\t+seta g_tips 1 +seta com_showFPS 0", kTab},
  };
  for (const auto& [text, sentence] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(readSetup(text).problem.sentence, sentence);
  }
}

TEST(SetupReader, AnEmptyTextIsToldApart) {
  // Each of these holds only what is trimmed from around a line, including a byte order mark and a
  // zero-width space, so nothing is left. That must be Empty, not a setup that was not understood.
  for (const std::string text : {"", " ", "\r\n\t \r\n", "\xEF\xBB\xBF", "\xC2\xA0\xE2\x80\x8B"}) {
    const SetupReading read = readSetup(text);
    ASSERT_FALSE(read.setup);
    EXPECT_EQ(read.problem.kind, SetupProblem::Kind::Empty);
  }
}

TEST(SetupReader, AShortcutThatStartsAnotherProgramIsRefusedByItsName) {
  const std::string commands = testing::kDefaultTail;
  // Shows first that these commands read well with the game's name in either case, with or without
  // a folder, so the refusals below can come only from the target.
  EXPECT_TRUE(readShortcutSetup("C:\\Games\\Vesk\\Vesk.exe", commands).setup);
  EXPECT_TRUE(readShortcutSetup("vesk.exe", commands).setup);
  for (const auto& [target, part] : std::vector<std::pair<std::string, std::string>>{
           {"C:\\Windows\\notepad.exe", "notepad.exe"},
           {"C:\\Games\\Vesk\\vesk.exe.bak", "vesk.exe.bak"},
           {"C:\\Games\\vesk.exe\\", ""},
           {"", ""}}) {
    SCOPED_TRACE(target);
    const SetupReading read = readShortcutSetup(target, commands);
    ASSERT_FALSE(read.setup);
    // A target ending in a backslash has no file name to show, so the whole target is expected as
    // the part. For the empty target both are empty.
    EXPECT_EQ(read.problem.part, part.empty() ? target : part);
  }
  EXPECT_EQ(readShortcutSetup("", commands).problem.sentence, "it starts no program.");
  // Arguments longer than a command line holds, as a shortcut of another program may keep.
  const std::string longer = "+set fs_game " + std::string(kSetupTextMax, 'm');
  // "+set fs_game " adds 13 characters to the 32767, so the sentence gives 32780: the length of
  // the arguments alone, without the program.
  EXPECT_EQ(readShortcutSetup("vesk.exe", longer).problem.sentence,
            "it is " + std::to_string(longer.size()) +
                " characters long, more than a command line holds (32767).");
}

// Texts can hold anything but one of the launcher's commands; a line of the longest a system
// starts, made to branch at every command, is still read at once.
TEST(SetupReader, TheLongestLineIsReadAtOnce) {
  // The piece is 36 characters long and is added until 32000 is reached: 889 times, 32004
  // characters. With the 34 of the ending that makes 32038, still under kSetupTextMax, so the line
  // is really read and not turned away for its length. No time is measured; a reader that tried
  // every way to split the texts would simply not finish.
  std::string many;
  while (many.size() < 32000) many += "+seta g_fov a +map b +set fs_game c ";
  const SetupReading read = readSetup(many + "+seta g_tips 1 +seta com_showFPS 0");
  ASSERT_FALSE(read.setup);
  EXPECT_EQ(read.problem.sentence,
            "the user map path would hold \"+set fs_game c\", one of the launcher's own "
            "commands, so it cannot be told where it ends.");
}

}  // namespace
}  // namespace vesk
