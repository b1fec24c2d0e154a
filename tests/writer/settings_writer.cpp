// Writes the launcher's settings over and over, as a launcher pressing Launch would, for the test
// of two launchers writing at once (core/settings_file_writers_test.cpp):
//   vesk_settings_writer.exe <rounds> <variant 1 or 2>
// It writes in its working directory and ends with the number of failed writes (at most 255),
// each told on its standard error.
#include <cstdio>
#include <cwchar>

#include "core/settings_file.h"
#include "platform/errors.h"
#include "tests/support/settings_writers.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 255;
  const long rounds = std::wcstol(argv[1], nullptr, 10);
  vesk::LaunchOptions options;
  vesk::testing::setWriterOptions(options, std::wcstol(argv[2], nullptr, 10));
  int failures = 0;
  for (long i = 0; i < rounds; ++i) {
    try {
      vesk::writeSettings(options);
    } catch (const vesk::FileError& e) {
      std::fprintf(stderr, "round %ld: %s\n", i, e.what());
      if (failures < 255) ++failures;
    }
  }
  return failures;
}
