/*
 * Dialogs and starts are logged in memory and answered as the test scripted; no window or process
 * appears.
 */
#include "tests/support/fakes.h"

#include "platform/errors.h"

namespace vesk::testing {

Answer RecordingDialogs::messageBox(const std::string& text, const std::string& title,
                                    Buttons buttons, Icon icon) {
  shown.push_back({text, title, buttons, icon});
  // Runs before an answer is taken, so the callback can still queue this box's own.
  if (onShow) onShow(shown.back());
  if (answers.empty()) return Answer::Ok;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

void RecordingProcess::start(const std::string& program, const std::string& commandLine) {
  // Thrown before recording, so `started` never lists a failed start.
  if (fail) throw LauncherError("Could not start \"" + program + "\": test failure.");
  started.push_back({program, commandLine});
}

void RecordingExit::exitNow(int code) { throw ProgramEnded{code}; }

}  // namespace vesk::testing
