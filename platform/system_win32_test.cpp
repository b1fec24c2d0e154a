#include "platform/system_win32.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/wide_text_win32.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

SystemFiles files;

using testing::TempGameDir;

std::string startFailure(const std::string& program, const std::string& commandLine) {
  try {
    win32::CreateProcessStarter().start(program, commandLine);
  } catch (const LauncherError& e) {
    return e.what();
  }
  return "started";
}

// Named by its full path, also when it was started by its name in the working folder.
TEST(CreateProcessStarter, MissingProgramIsNamedWithTheSystemsReason) {
  TempGameDir dir;
  const std::string full = files.absolutePath("vesk.exe");
  for (const std::string& program : {full, std::string(".\\vesk.exe")}) {
    SCOPED_TRACE(program);
    const std::string message = startFailure(program, "vesk.exe +seta g_tips 1 ");
    const std::string start = "Could not start \"" + full + "\": ";
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    EXPECT_GT(message.size(), start.size()) << message;
  }
}

TEST(CreateProcessStarter, CommandLineLongerThanTheSystemTakesIsRefusedNotCut) {
  TempGameDir dir;
  const std::string program = files.absolutePath("vesk.exe");
  // 32,766 characters and the final null are the most the system takes.
  const std::string longest = "vesk.exe " + std::string(32766 - 9, 'x');
  const std::string tooLong = longest + "x";
  EXPECT_EQ(startFailure(program, tooLong),
            "Could not start \"" + program +
                "\": the command line is 32767 characters long; Windows accepts at most 32,766.");
  // One less passes the length check and fails only because there is no program.
  EXPECT_EQ(startFailure(program, longest).find("command line is"), std::string::npos);
}

// A vesk.exe that is no program: the system's reason is told in words, its "%1" filled with the
// program's file name (not its path, nor a piece of it).
TEST(CreateProcessStarter, AGameThatIsNoProgramIsToldInWords) {
  const std::vector<std::pair<std::string, std::string>> games = {
      {"empty", ""},
      {"a text file", "This is not a program.\r\n"},
      {"an MZ header and nothing else", "MZ"},
  };
  // The system's own text for the reason, its insert filled here by hand with the file's name.
  wchar_t* raw = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, ERROR_BAD_EXE_FORMAT, 0, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
  ASSERT_TRUE(raw);
  std::string badExeFormat = win32::narrow(raw);
  LocalFree(raw);
  const std::size_t insert = badExeFormat.find("%1");
  ASSERT_NE(insert, std::string::npos) << badExeFormat;
  badExeFormat.replace(insert, 2, "vesk.exe");
  while (!badExeFormat.empty() && std::isspace(static_cast<unsigned char>(badExeFormat.back())))
    badExeFormat.pop_back();
  const bool underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
  for (const auto& [name, bytes] : games) {
    SCOPED_TRACE(name);
    TempGameDir dir;
    testing::writeBytes("vesk.exe", bytes);
    const std::string program = files.absolutePath("vesk.exe");
    const std::string message = startFailure(program, "vesk.exe +seta g_tips 1 ");
    const std::string start = "Could not start \"" + program + "\": ";
    ASSERT_EQ(message.rfind(start, 0), 0u) << message;
    EXPECT_EQ(message.substr(start.size()), badExeFormat) << message;
    if (underWine) {
      EXPECT_EQ(message, start + "Bad EXE format for vesk.exe.");
    }
  }
}

// A box shown before the window comes to the front and has the launcher's taskbar entry to
// itself; one of the window is modal to it and otherwise the same box. (Wine shows no
// difference: it brings every new box to the front.)
TEST(MessageBoxType, ABoxThatStandsAloneAsksToComeToTheFront) {
  for (const Buttons buttons : {Buttons::Ok, Buttons::OkCancel})
    for (const Icon icon : {Icon::None, Icon::Warning}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(buttons)) + "/" +
                   std::to_string(static_cast<int>(icon)));
      const UINT alone = win32::messageBoxType(buttons, icon, true);
      const UINT owned = win32::messageBoxType(buttons, icon, false);
      EXPECT_EQ(alone & (MB_SETFOREGROUND | MB_TASKMODAL), UINT{MB_SETFOREGROUND | MB_TASKMODAL});
      // Not kept above what the player brings forward afterwards.
      EXPECT_EQ(alone & (MB_TOPMOST | MB_SYSTEMMODAL), 0u);
      EXPECT_EQ(alone & ~UINT{MB_SETFOREGROUND | MB_TASKMODAL}, owned);
    }
}

// Every text of the system's message table: no insert is left as a placeholder, and every one
// that had an insert names what it was given.
TEST(SystemMessage, NoPlaceholderEverReachesAMessage) {
  int withInserts = 0;
  for (DWORD code = 0; code < 16000; ++code) {
    wchar_t* raw = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
    const std::wstring text = n && raw ? std::wstring(raw, n) : std::wstring();
    if (raw) LocalFree(raw);
    const bool hasInsert = text.find(L"%1") != std::wstring::npos;
    const std::string message = win32::systemMessage(code, "vesk.exe");
    for (std::size_t at = message.find('%'); at != std::string::npos;
         at = message.find('%', at + 1))
      ASSERT_FALSE(at + 1 < message.size() &&
                   std::isalnum(static_cast<unsigned char>(message[at + 1])))
          << code << ": " << message;
    if (hasInsert) {
      ++withInserts;
      EXPECT_NE(message.find("vesk.exe"), std::string::npos) << code << ": " << message;
    }
  }
  // The bad program's text, among others, has one on every system tried.
  EXPECT_GT(withInserts, 0);
  EXPECT_NE(win32::systemMessage(ERROR_BAD_EXE_FORMAT, "vesk.exe").find("vesk.exe"),
            std::string::npos);
}

}  // namespace
}  // namespace vesk
