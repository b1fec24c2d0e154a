#pragma once
// The services an operation needs from the system, passed in (never global) so that tests can
// script the user's answers, record what was shown and started, and give files faults.
#include <string>

#include "platform/files.h"

namespace vesk {

enum class Buttons { Ok, OkCancel };
enum class Icon { None, Warning };
enum class Answer { Ok, Cancel };

// Modal message box. Closing an OK/Cancel box any other way than OK counts as Cancel, and
// Cancel is its default button: every such box asks whether to go on.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Answer messageBox(const std::string& text, const std::string& title, Buttons buttons,
                            Icon icon) = 0;
};

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts `program` (a path, relative to the current working directory or full; never searched
  // for) with the whole `commandLine` exactly as given, in the current working directory, its
  // window shown minimized and activated; never waits. Throws LauncherError, naming the
  // program by its full path, when the process cannot be started.
  virtual void start(const std::string& program, const std::string& commandLine) = 0;
};

class ProgramExit {
 public:
  virtual ~ProgramExit() = default;
  // Ends the program at once. Never returns (a test double throws ProgramEnded instead).
  [[noreturn]] virtual void exitNow(int code) = 0;
};

// What a ProgramExit that cannot end the process (a test's) throws instead of returning. The
// window's event boundary lets nothing run after it and ends its message loop with the code.
struct ProgramEnded {
  int code;
};

struct Platform {
  Dialogs& dialogs;
  ProcessStarter& process;
  ProgramExit& exit;
  Files& files;
};

}  // namespace vesk
