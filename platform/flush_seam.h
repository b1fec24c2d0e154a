#pragma once
// Writing a file ends with flushing it to the disk (FlushFileBuffers, fsync) and closing it
// (CloseHandle, close), the file steps that no fault on a real disk makes fail on demand. The
// platform layer makes both through calls that a test may replace: while a FailingFlush (a
// FailingClose) lives, every flush (close) fails as a failing disk's or share's would, and
// writeFile must report it as a failed write. A failing close still lets go of the file.
namespace vesk {

class FailingFlush {
 public:
  FailingFlush();
  ~FailingFlush();
  FailingFlush(const FailingFlush&) = delete;
  FailingFlush& operator=(const FailingFlush&) = delete;
  // Flushes tried while this one lived.
  int tries() const;
};

class FailingClose {
 public:
  FailingClose();
  ~FailingClose();
  FailingClose(const FailingClose&) = delete;
  FailingClose& operator=(const FailingClose&) = delete;
  // Closes after a write tried while this one lived.
  int tries() const;
};

}  // namespace vesk
