#pragma once
// Win32 only: what other programs do to the game folder while an operation runs. Both programs
// are built beside the tests (tests/CMakeLists.txt).
#ifdef _WIN32
#include <windows.h>

#include <string>

#include "platform/handles_win32.h"
#include "platform/wide_text_win32.h"

namespace vesk::testing {

// Another process (tests/holdopen) holds `path` open with the share mode `share` (0: none at
// all), as the running game or a virus scanner does, from construction until destruction;
// for reading, and with `writing` for writing too, as an editor does.
class HeldByAnotherProcess {
 public:
  explicit HeldByAnotherProcess(const std::string& path, DWORD share = 0, bool writing = false);
  ~HeldByAnotherProcess();  // lets go, and waits until the process has ended
  unsigned long id() const { return GetProcessId(process_.get()); }
  HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
  HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;

 private:
  win32::UniqueHandle process_;
  win32::UniqueHandle input_;  // closing it tells the process to let go
};

// Copies the stand-in game (tests/standin) to `path` in the working directory.
void installStandInGame(const std::string& path = "vesk.exe");
// The record the stand-in writes to "vesk-started.txt" when it starts, waited for a while
// (the launcher never waits for the game); empty when none came.
std::string standInRecord();

}  // namespace vesk::testing
#endif
