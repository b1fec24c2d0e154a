#pragma once
// Recording doubles of the platform services: the user's answers are scripted, and what was
// shown, started and ended is recorded for the test to check. Files are the real ones.
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "tests/support/known_names.h"

namespace vesk::testing {

struct ShownBox {
  std::string text;
  std::string title;
  Buttons buttons;
  Icon icon;
  bool operator==(const ShownBox&) const = default;
};

// How a failing test shows a box.
inline void PrintTo(const ShownBox& box, std::ostream* out) {
  *out << '"' << box.text << "\" (" << box.title
       << (box.buttons == Buttons::Ok ? ", OK" : ", OK/Cancel")
       << (box.icon == Icon::Warning ? ", warning)" : ")");
}

class RecordingDialogs : public Dialogs {
 public:
  std::vector<ShownBox> shown;
  std::deque<Answer> answers;  // next answers; when empty, every box is answered OK
  std::function<void(const ShownBox&)> onShow;  // runs while the box is "open"

  Answer messageBox(const std::string& text, const std::string& title, Buttons buttons,
                    Icon icon) override;
};

struct StartedProcess {
  std::string program;
  std::string commandLine;
};

class RecordingProcess : public ProcessStarter {
 public:
  std::vector<StartedProcess> started;
  bool fail = false;  // when set, start() throws as a failed CreateProcess would

  void start(const std::string& program, const std::string& commandLine) override;
};

// The missing game's warning, as the dialogs record it.
inline const ShownBox kMissingGameBox{kMissingGameText, kMissingGameTitle, Buttons::Ok, Icon::None};

// Thrown by RecordingExit so that a test sees where the program would have ended.
using vesk::ProgramEnded;

class RecordingExit : public ProgramExit {
 public:
  [[noreturn]] void exitNow(int code) override;
};

// Runs `step` (a startup, a launch) to the program's end: the code it ended with, or
// kDidNotEnd when it returned instead.
inline constexpr int kDidNotEnd = -1;
template <class Step>
int endCode(Step&& step) {
  try {
    std::forward<Step>(step)();
  } catch (const ProgramEnded& end) {
    return end.code;
  }
  return kDidNotEnd;
}

struct FakePlatform {
  RecordingDialogs dialogs;
  RecordingProcess process;
  RecordingExit exit;
  SystemFiles files;
  Platform platform{dialogs, process, exit, files};
};

}  // namespace vesk::testing
