#include "platform/system_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

using testing::TempGameDir;

std::string startFailure(const std::string& program, const std::string& commandLine) {
  try {
    win32::CreateProcessStarter().start(program, commandLine);
  } catch (const LauncherError& e) {
    return e.what();
  }
  return "started";
}

TEST(CreateProcessStarter, MissingProgramIsNamedWithTheSystemsReason) {
  TempGameDir dir;
  const std::string program = absolutePath("vesk.exe");
  const std::string message = startFailure(program, "vesk.exe +seta g_tips 1 ");
  const std::string start = "Could not start \"" + program + "\": ";
  EXPECT_EQ(message.rfind(start, 0), 0u) << message;
  EXPECT_GT(message.size(), start.size()) << message;
}

TEST(CreateProcessStarter, CommandLineLongerThanTheSystemTakesIsRefusedNotCut) {
  TempGameDir dir;
  const std::string program = absolutePath("vesk.exe");
  // 32,766 characters and the final null are the most the system takes.
  const std::string longest = "vesk.exe " + std::string(32766 - 9, 'x');
  const std::string tooLong = longest + "x";
  EXPECT_EQ(startFailure(program, tooLong),
            "Could not start \"" + program +
                "\": the command line is 32767 characters long; Windows accepts at most 32,766.");
  // One less passes the length check and fails only because there is no program.
  EXPECT_EQ(startFailure(program, longest).find("command line is"), std::string::npos);
}

}  // namespace
}  // namespace vesk
