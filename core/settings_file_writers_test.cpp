// Two launchers pressing Launch at once in the same folder: two processes writing the settings
// file at the same moment, over many rounds. Every write must succeed, and the file must be one
// of the two complete versions whenever anybody reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "platform/handles_win32.h"
#include "platform/wide_text_win32.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "core/settings_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "tests/support/known_names.h"
#include "tests/support/settings_writers.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

using namespace vesk::testing;

constexpr int kRounds = 300;

#ifdef _WIN32
// The writer program (tests/writer), started twice; both begin at the same moment.
class Writers {
 public:
  Writers() {
    std::wstring program = win32::wide(VESK_SETTINGS_WRITER_EXE);
    if (!program.empty() && program[0] == L'/') {  // a build path, under Wine on drive Z:
      for (wchar_t& c : program)
        if (c == L'/') c = L'\\';
      program = L"Z:" + program;
    }
    for (int variant = 1; variant <= 2; ++variant) {
      std::wstring commandLine =
          L"\"" + program + L"\" " + std::to_wstring(kRounds) + L" " + std::to_wstring(variant);
      STARTUPINFOW si{};
      si.cb = sizeof si;
      PROCESS_INFORMATION pi{};
      if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                          CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        throw std::runtime_error("cannot start the writer: " +
                                 win32::systemMessage(GetLastError()));
      processes_.emplace_back(pi.hProcess);
      threads_.emplace_back(pi.hThread);
    }
    for (const auto& thread : threads_) ResumeThread(thread.get());
  }
  bool running() const {
    for (const auto& p : processes_)
      if (WaitForSingleObject(p.get(), 0) == WAIT_TIMEOUT) return true;
    return false;
  }
  // Failed writes of each, once both have ended.
  std::vector<int> failures() const {
    std::vector<int> out;
    for (const auto& p : processes_) {
      DWORD code = 999;
      if (WaitForSingleObject(p.get(), 60000) == WAIT_OBJECT_0) GetExitCodeProcess(p.get(), &code);
      out.push_back(static_cast<int>(code));
    }
    return out;
  }

 private:
  std::vector<win32::UniqueHandle> processes_, threads_;
};
#else
// Two children of this process, released at once through a pipe.
class Writers {
 public:
  Writers() {
    int go[2];
    if (::pipe(go) != 0) throw std::runtime_error("no pipe");
    for (long variant = 1; variant <= 2; ++variant) {
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(go[1]);
        char byte;
        while (::read(go[0], &byte, 1) < 0) {
        }
        LaunchOptions options;
        setWriterOptions(options, variant);
        int failures = 0;
        for (int i = 0; i < kRounds; ++i) {
          try {
            writeSettings(options);
          } catch (const FileError& e) {
            std::fprintf(stderr, "round %d: %s\n", i, e.what());
            if (failures < 255) ++failures;
          }
        }
        ::_exit(failures);
      }
      children_.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);  // the end of the pipe releases both
  }
  bool running() {
    for (std::size_t i = 0; i < children_.size(); ++i) {
      if (codes_.size() > i) continue;
      int status = 0;
      if (::waitpid(children_[i], &status, WNOHANG) == 0) return true;
      codes_.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 999);
    }
    return false;
  }
  std::vector<int> failures() {
    while (running()) ::usleep(1000);
    return codes_;
  }

 private:
  std::vector<pid_t> children_;
  std::vector<int> codes_;
};
#endif

TEST(SettingsFileWriters, TwoLaunchersWritingAtOnceBothSucceedAndTheFileIsAlwaysWhole) {
  TempGameDir dir;
  LaunchOptions one, two;
  setWriterOptions(one, 1);
  setWriterOptions(two, 2);
  const std::string first = formatSettings(one);
  const std::string second = formatSettings(two);
  writeBytes(kSettingsFile, first);
  Writers writers;
  int reads = 0, halfFiles = 0;
  while (writers.running()) {
    try {
      const std::string now = readFile(kSettingsFile);
      ++reads;
      if (now != first && now != second) ++halfFiles;
    } catch (const FileError& e) {
      // Held for a moment by a writer's move (as startup, a reader waits for that); but the file
      // must be there at every moment.
      if (!e.inUse() && !e.denied()) ++halfFiles;
    }
  }
  EXPECT_EQ(writers.failures(), (std::vector<int>{0, 0}));
  EXPECT_EQ(halfFiles, 0) << "of " << reads << " reads";
  const std::string last = readBytes(kSettingsFile);
  EXPECT_TRUE(last == first || last == second);
  // Nothing but the settings file is left: no temporary file of either writer.
  EXPECT_EQ(folderContents().size(), 1u);
}

}  // namespace
}  // namespace vesk
