#pragma once
// Writing a file ends with flushing it to the disk (FlushFileBuffers, fsync), the one file step
// that no fault on a real disk makes fail on demand. The platform layer flushes through a call
// that a test may replace: while a FailingFlush lives, every flush fails as a failing disk's
// would, and writeFile must report it as a failed write.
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

}  // namespace vesk
