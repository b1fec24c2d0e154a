/*
 * Tells whether a process lives by opening its id, counting unclear failures as running.
 */
#include <windows.h>

#include "platform/handles_win32.h"
#include "platform/processes.h"

namespace vesk {

unsigned long currentProcessId() { return GetCurrentProcessId(); }

bool processRunning(unsigned long id) {
  win32::UniqueHandle process(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id)));
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
  DWORD code = 0;
  // An exited process still opens while handles to it remain, so its exit code decides.
  return !GetExitCodeProcess(process.get(), &code) || code == STILL_ACTIVE;
}

}  // namespace vesk
