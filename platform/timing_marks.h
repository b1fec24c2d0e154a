#pragma once
// Where a start spends its time, for the benchmark's breakdown. A build configured with
// VESK_TIMING_MARKS=ON notes when each mark is passed, counted from the process's creation,
// and writes them to "VeskLauncher.timing" in the working directory when asked; in every
// other build, the release's included, the marks compile to nothing.
namespace vesk {

#ifdef VESK_TIMING_MARKS
void timingMark(const char* what);  // `what` must outlive the process (a literal)
void writeTimingMarks();
#else
inline void timingMark(const char*) {}
inline void writeTimingMarks() {}
#endif

}  // namespace vesk
