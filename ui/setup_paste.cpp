#include "ui/setup_paste.h"

#include "platform/errors.h"

namespace vesk {
namespace {

// A refusal changes nothing, and says so: the player may have expected the window to change.
constexpr std::string_view kNothingChanged = " The window was left as it was.";

}  // namespace

std::string pasteRefusal(const SetupProblem& problem) {
  const std::string why = problem.kind == SetupProblem::Kind::Empty
                              ? std::string("the clipboard's text is empty.")
                              : problem.sentence;
  return couldNot("paste the setup", why + std::string(kNothingChanged));
}

std::string pasteRefusalNoText() {
  return couldNot("paste the setup", "the clipboard holds no text." + std::string(kNothingChanged));
}

std::string shortcutRefusal(const std::string& path, const SetupProblem& problem) {
  return couldNot("read a setup from the shortcut \"" + path + "\"",
                  problem.sentence + std::string(kNothingChanged));
}

}  // namespace vesk
