// What only a Win32 file system has: hidden and system attributes, 8.3 aliases, case-blind
// names, and files held open by another handle.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/files_win32.h"
#include "platform/handles_win32.h"
#include "platform/wide_text_win32.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

using testing::exists;
using testing::readBytes;
using testing::setHidden;
using testing::setSystem;
using testing::TempGameDir;
using testing::writeBytes;
using win32::UniqueFile;
using win32::wide;

SystemFiles files;

UniqueFile openWithoutSharing(const std::string& path, DWORD share = 0) {
  UniqueFile h(CreateFileW(wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) ADD_FAILURE() << "cannot open " << path;
  return h;
}

TEST(FileExistsWin32, HiddenAndSystemFilesDoNotCountCaseDoesNotMatter) {
  TempGameDir dir;
  writeBytes("hidden.exe", "MZ");
  setHidden("hidden.exe");
  writeBytes("system.exe", "MZ");
  setSystem("system.exe");
  writeBytes("vesk.exe", "MZ");
  ASSERT_NE(GetFileAttributesW(L"hidden.exe") & FILE_ATTRIBUTE_HIDDEN, 0u);
  ASSERT_NE(GetFileAttributesW(L"system.exe") & FILE_ATTRIBUTE_SYSTEM, 0u);
  EXPECT_FALSE(files.FileExists("hidden.exe"));
  EXPECT_FALSE(files.FileExists("system.exe"));
  EXPECT_TRUE(files.FileExists("VESK.EXE"));
  EXPECT_TRUE(files.FileExists("vesk.exe"));
}

// A name with a wildcard is looked for as it is: Win32 names hold no '*' or '?', so it is never
// found, whatever files a pattern would match.
TEST(FileExistsWin32, AWildcardIsNoPattern) {
  TempGameDir dir;
  writeBytes("vesk.exe", "MZ");
  writeBytes("readme", "x");
  for (const char* name : {"vesk*.exe", "v?sk.exe", "*", "*.*", "VESK.*", "read*.*", "readme.*"})
    EXPECT_FALSE(files.FileExists(name)) << name;
  EXPECT_TRUE(files.FileExists("vesk.exe"));
}

TEST(FileExistsWin32, ShortAliasDoesNotCount) {
  TempGameDir dir;
  const std::string longName = "VeskLauncherSettings.config";
  writeBytes(longName, "x");
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(wide(longName).c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  FindClose(find);
  const std::string alias = win32::narrow(data.cAlternateFileName);
  if (alias.empty() || alias == longName) GTEST_SKIP() << "this file system gives no 8.3 alias";
  // Only meaningful where the system really resolves the alias to the file.
  if (GetFileAttributesW(wide(alias).c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "the alias " << alias << " is reported but not resolved";
  EXPECT_TRUE(files.FileExists(longName));
  EXPECT_FALSE(files.FileExists(alias)) << alias;
  // A pattern that only the alias matches does not count either.
  const std::string aliasPattern = alias.substr(0, alias.find('~') + 1) + "*";
  EXPECT_FALSE(files.FileExists(aliasPattern)) << aliasPattern;
}

TEST(FilesWin32, HiddenTargetsAreNotOverwrittenButCanBeRenamedOnto) {
  TempGameDir dir;
  writeBytes("source.cfg", "source");
  writeBytes("target.cfg", "old");
  setHidden("target.cfg");
  EXPECT_THROW(files.writeFile("target.cfg", "new"), FileError);
  EXPECT_EQ(readBytes("target.cfg"), "old");
  // A rename is not stopped by the hidden attribute, only by read-only.
  files.replaceFile("source.cfg", "target.cfg");
  EXPECT_EQ(readBytes("target.cfg"), "source");
  EXPECT_FALSE(exists("source.cfg"));
  // The launcher's replace is a rename too, and gives the new file the old one's attribute.
  setHidden("target.cfg");
  replaceWhole(files, "target.cfg", "whole", ".tmp");
  EXPECT_EQ(readBytes("target.cfg"), "whole");
  EXPECT_NE(GetFileAttributesW(L"target.cfg") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(testing::folderContents().size(), 1u) << "a temporary file stayed";
}

TEST(FilesWin32, FileHeldOpenWithoutSharingIsRefusedAndKept) {
  const std::vector<std::pair<std::string, std::function<void()>>> ops = {
      {"readFile", [] { files.readFile("held.cfg"); }},
      {"writeFile", [] { files.writeFile("held.cfg", "new"); }},
      {"deleteFile", [] { files.deleteFile("held.cfg"); }},
      {"replaceFile onto", [] { files.replaceFile("source.cfg", "held.cfg"); }},
      {"replaceWhole onto", [] { replaceWhole(files, "held.cfg", "new", ".tmp"); }},
  };
  for (const auto& [name, op] : ops) {
    SCOPED_TRACE(name);
    TempGameDir dir;
    writeBytes("held.cfg", "old");
    writeBytes("source.cfg", "source");
    {
      UniqueFile held = openWithoutSharing("held.cfg");
      try {
        op();
        ADD_FAILURE() << "not refused";
      } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("\"held.cfg\": "), std::string::npos) << e.what();
        EXPECT_FALSE(e.notFound());
      }
    }
    EXPECT_EQ(readBytes("held.cfg"), "old");
    EXPECT_EQ(readBytes("source.cfg"), "source");
    EXPECT_EQ(testing::folderContents().size(), 2u) << "a temporary file stayed";
  }
}

// What callers do with a failure rests on these: "not found" is no failure for a reset or a
// deletion, "in use" is waited for a moment, and a refusal ("denied") is told at once.
TEST(FilesWin32, WhichSystemCodesCountAsNotFoundInUseOrDenied) {
  // Other: a failure with no waiting or advice of its own, told in the system's words.
  enum Kind { NotFound, InUse, Denied, Other };
  const std::vector<std::pair<DWORD, Kind>> codes = {
      {ERROR_FILE_NOT_FOUND, NotFound},
      {ERROR_PATH_NOT_FOUND, NotFound},
      {ERROR_SHARING_VIOLATION, InUse},
      {ERROR_LOCK_VIOLATION, InUse},
      {ERROR_ACCESS_DENIED, Denied},
      {ERROR_WRITE_PROTECT, Denied},
      {ERROR_NETWORK_ACCESS_DENIED, Denied},
      {ERROR_DISK_FULL, Other},
      {ERROR_WRITE_FAULT, Other},
      {ERROR_INVALID_NAME, Other},
      {ERROR_ALREADY_EXISTS, Other},
  };
  for (const auto& [code, kind] : codes) {
    SCOPED_TRACE(code);
    const FileError e = win32::fileError("write", "base\\veskconfig.cfg", code);
    EXPECT_EQ(e.notFound(), kind == NotFound);
    EXPECT_EQ(e.inUse(), kind == InUse);
    EXPECT_EQ(e.denied(), kind == Denied);
    EXPECT_EQ(e.reason(), win32::systemMessage(code, "veskconfig.cfg"));
    EXPECT_EQ(std::string(e.what()), "Could not write \"base\\veskconfig.cfg\": " + e.reason());
  }
}

// A system that takes at most so many bytes a call, as a script of calls; past its end it
// refuses, so that a writer that never gives up still comes to an end here.
struct ScriptedWrite {
  static inline std::vector<DWORD> takes;
  static inline std::size_t calls = 0;
  static inline std::string written;

  static BOOL WINAPI write(HANDLE, LPCVOID data, DWORD size, LPDWORD done, LPOVERLAPPED) {
    if (calls >= takes.size()) {
      SetLastError(ERROR_WRITE_FAULT);
      return FALSE;
    }
    *done = std::min(size, takes[calls++]);
    written.append(static_cast<const char*>(data), *done);
    return TRUE;
  }
};

TEST(FilesWin32, AWriteThatMakesNoProgressFailsWithAReason) {
  struct Row {
    std::vector<DWORD> takes;
    std::string written;  // before the write stopped
  };
  const std::vector<Row> rows = {
      {{0}, ""},
      {{4, 0}, "seta"},
      {{4, 3, 0, 5}, "seta ui"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.takes));
    ScriptedWrite::takes = row.takes;
    ScriptedWrite::takes.resize(row.takes.size() + 1000, 0);  // the same, again and again
    ScriptedWrite::calls = 0;
    ScriptedWrite::written.clear();
    try {
      win32::writeAll(nullptr, "seta ui_fov 90\r\n", "VeskLauncher.cfg", &ScriptedWrite::write);
      ADD_FAILURE() << "reported as written";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "Could not write \"VeskLauncher.cfg\": " + e.reason());
      EXPECT_EQ(e.reason(), "The system accepted none of the bytes left to write.");
      EXPECT_FALSE(e.notFound());
    }
    EXPECT_EQ(ScriptedWrite::written, row.written);
  }
}

TEST(FilesWin32, AWriteInPiecesWritesEveryByteInOrder) {
  ScriptedWrite::takes = {3, 1, 7, 100};
  ScriptedWrite::calls = 0;
  ScriptedWrite::written.clear();
  win32::writeAll(nullptr, "seta ui_fov 90\r\n", "VeskLauncher.cfg", &ScriptedWrite::write);
  EXPECT_EQ(ScriptedWrite::written, "seta ui_fov 90\r\n");
  EXPECT_EQ(ScriptedWrite::calls, 4u);
}

}  // namespace
}  // namespace vesk
