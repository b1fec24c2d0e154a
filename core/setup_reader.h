#pragma once
// The way back from a command line to the window: the setup that a command line, the console
// commands alone or a shortcut's Target text holds. Read with the same steps and tables that
// build the line, so that the line the launcher made reads back as what the window sends.
//
// The line is read as the game reads it: a command starts with "+" after a space, and each of
// the launcher's own commands is that command, never part of a field's text. A text ends where
// the next of them starts; one that could only be read as holding one is refused, and so is
// anything no window state sends. Nothing is guessed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/launch_options.h"

namespace vesk {

// What a line says about the window: the boxes it checks, in the order of their commands
// (every other box that sends something is unchecked), and the text of each field whose box is
// checked and sends it.
struct Setup {
  std::vector<std::string_view> checked;
  std::vector<std::pair<std::string_view, std::string>> texts;
};

// Why a text holds no setup, in the player's words.
struct SetupProblem {
  enum class Kind { Empty, NotASetup };
  Kind kind = Kind::NotASetup;
  // Follows "Could not paste the setup: ", lower case, ending with a full stop.
  std::string sentence;
  // The first piece that was not understood, as the text holds it ("r_gamma"); empty when the
  // text as a whole is at fault (more than one line, too long).
  std::string part;
};

struct SetupReading {
  std::optional<Setup> setup;
  SetupProblem problem;  // when there is no setup
};

// The longest command line the system starts, in characters.
inline constexpr std::size_t kSetupTextMax = 32767;

// The command line as "Copy command line" copies it ("vesk.exe +seta …"), the console commands
// alone, or a shortcut's Target text (the game's path, quoted or not, then the commands). Line
// breaks and spaces around it do not count.
SetupReading readSetup(std::string_view text);

// A shortcut's program and its arguments, as the shell keeps them apart.
SetupReading readShortcutSetup(std::string_view target, std::string_view arguments);

// Sets the options to the setup as clicks would, each box's rule running as it changes: the
// boxes it does not check are unchecked first, then its fields get their texts and its boxes
// are checked in the order of their commands. Fields whose boxes it does not check keep their
// text, and so do the boxes that send nothing.
void applySetup(LaunchOptions& options, const Setup& setup);

}  // namespace vesk
