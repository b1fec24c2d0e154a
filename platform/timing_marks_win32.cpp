/*
 * Collects named points in time in a fixed array and later writes them out as one text file. Marks
 * hold absolute system time; the process's creation time, on the same scale, is subtracted only
 * when writing.
 */
#include "platform/timing_marks.h"

#ifdef VESK_TIMING_MARKS
#include <windows.h>

#include <cstdio>
#include <string>

namespace vesk {
namespace {

struct Mark {
  const char* what;
  ULONGLONG at;  // 100 ns units, system time
};
// Only in a timing build: a fixed store, so that noting a mark costs no allocation.
Mark marks[64];
int count = 0;

ULONGLONG now() {
  FILETIME t{};
  GetSystemTimePreciseAsFileTime(&t);
  return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime;
}

}  // namespace

void timingMark(const char* what) {
  // Once the store is full, further marks are dropped and the earlier ones stay.
  if (count < static_cast<int>(sizeof marks / sizeof marks[0])) marks[count++] = {what, now()};
}

void writeTimingMarks() {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return;
  const ULONGLONG start = (ULONGLONG{created.dwHighDateTime} << 32) | created.dwLowDateTime;
  std::string out;
  for (int i = 0; i < count; ++i) {
    char line[160];
    // 10000 units of 100 ns make a millisecond: a mark 25000 units after creation prints as
    // "2.500".
    std::snprintf(line, sizeof line, "%.3f %s\r\n", (marks[i].at - start) / 10000.0, marks[i].what);
    out += line;
  }
  // Replaces the file of an earlier run.
  HANDLE f = CreateFileW(L"VeskLauncher.timing", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(f, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
  CloseHandle(f);
}

}  // namespace vesk
#endif
