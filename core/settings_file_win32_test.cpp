// The settings file against what only Win32 has: the ANSI code page and sharing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/settings_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/handles_win32.h"
#include "platform/wide_text_win32.h"
#include "tests/support/known_names.h"
#include "tests/support/settings_files.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

SystemFiles files;

using vesk::testing::kSettingsFile;

using testing::exists;
using testing::readBytes;
using testing::TempGameDir;
using testing::writeBytes;
using win32::UniqueFile;

const std::string kFile = kSettingsFile;

UniqueFile hold(DWORD share, DWORD access = GENERIC_READ) {
  UniqueFile h(CreateFileW(win32::wide(kFile).c_str(), access, share, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) ADD_FAILURE() << "cannot open the settings file";
  return h;
}

TEST(SettingsFileWin32, TextIsStoredInTheAnsiCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "the system code page is " << GetACP() << ", not 1252";
  TempGameDir dir;
  LaunchOptions o;
  o.setText("Text1", "caf\xC3\xA9");  // é is one byte, 0xE9, in code page 1252
  writeSettings(o, files);
  const std::string bytes = readBytes(kFile);
  EXPECT_NE(bytes.find("\r\ncaf\xE9\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("caf\xC3"), std::string::npos);

  // And a file an earlier version wrote in that code page reads back as the same text.
  LaunchOptions back;
  readSettings(back, files);
  EXPECT_EQ(back.text("Text1"), "caf\xC3\xA9");

  // A text the code page cannot hold, or whose code-page bytes would read as UTF-8, goes as
  // UTF-8; the flags and the header stay as they are.
  struct Row {
    std::string text, stored;
  };
  const std::vector<Row> rows = {
      {"mod \xE6\x97\xA5 caf\xC3\xA9", "mod \xE6\x97\xA5 caf\xC3\xA9"},  // 日 is not in 1252
      {"\xD0\xBC\xD0\xBE\xD0\xB4", "\xD0\xBC\xD0\xBE\xD0\xB4"},          // мод
      {"\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},  // "Ã©" is C3 A9 in 1252, which reads as "é"
      {"\xE2\x82\xAC 5", "\x80 5"},              // the euro sign is in 1252
      {"\xC5\x8C", "\xC5\x8C"},                  // Ō: Wine's best fit would make it an O
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    o.setText("Text1", row.text);
    o.setChecked("Check18", true);
    writeSettings(o, files);
    EXPECT_EQ(readBytes(kFile), testing::settingsWith({{"Check18", "1"}, {"Text1", row.stored}}));
  }
}

// Bytes that only look like UTF-8 (an overlong form, an encoded surrogate, a character beyond
// U+10FFFF) are code-page text, as an earlier version wrote them, and the next launch writes
// them back as they were.
TEST(SettingsFileWin32, MalformedUtf8IsCodePageTextAndIsWrittenBackByteForByte) {
  if (GetACP() != 1252) GTEST_SKIP() << "the system code page is " << GetACP() << ", not 1252";
  struct Row {
    std::string name, stored, text;
  };
  const std::vector<Row> rows = {
      {"overlong NUL (C0 lead)", "mod\xC0\x80", "mod\xC3\x80\xE2\x82\xAC"},        // modÀ€
      {"overlong DEL (C1 lead)", "\xC1\xBF", "\xC3\x81\xC2\xBF"},                  // Á¿
      {"encoded high surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // í €
      {"encoded low surrogate", "\xED\xBF\xBF", "\xC3\xAD\xC2\xBF\xC2\xBF"},       // í¿¿
      {"overlong three-byte form (E0 80 to 9F)", "\xE0\x80\x99",
       "\xC3\xA0\xE2\x82\xAC\xE2\x84\xA2"},  // à€™
      {"overlong four-byte form (F0 80 to 8F)", "\xF0\x80\x80\x80",
       "\xC3\xB0\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},  // ð€€€
      {"beyond U+10FFFF (F4 90 and above)", "\xF4\xA9\x80\x80",
       "\xC3\xB4\xC2\xA9\xE2\x82\xAC\xE2\x82\xAC"},  // ô©€€
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempGameDir dir;
    const std::string file = testing::settingsWith({{"Check18", "1"}, {"Text1", row.stored}});
    writeBytes(kFile, file);
    LaunchOptions o;
    readSettings(o, files);
    EXPECT_EQ(o.text("Text1"), row.text);
    writeSettings(o, files);
    EXPECT_EQ(readBytes(kFile), file);
  }
}

TEST(SettingsFileWin32, HeldSettingsFileIsNotReplaced) {
  TempGameDir dir;
  writeBytes(kFile, "old");
  LaunchOptions o;
  {
    UniqueFile held = hold(0);
    EXPECT_THROW(writeSettings(o, files), FileError);
  }
  EXPECT_EQ(readBytes(kFile), "old");
  EXPECT_FALSE(exists("VeskLauncher.cfg.tmp"));
}

// A settings file that another program holds open is not damaged: it is read where the holder
// shares reading, whatever else it does with it; otherwise it is kept as it is and the options
// stay at their defaults. Nothing is deleted and nothing is thrown.
TEST(SettingsFileWin32, HeldFileIsReadWhereSharedAndOtherwiseKept) {
  struct Row {
    std::string name;
    DWORD access;
    DWORD share;
    bool read;
  };
  const std::vector<Row> rows = {
      {"reading, sharing nothing", GENERIC_READ, 0, false},
      {"reading, sharing deletion only", GENERIC_READ, FILE_SHARE_DELETE, false},
      {"reading, sharing reading", GENERIC_READ, FILE_SHARE_READ, true},
      {"writing, sharing reading (an editor)", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, true},
      {"writing, sharing everything (a sync client)", GENERIC_WRITE,
       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
  };
  const std::string stored = testing::settingsWith({{"Check2", "1"}});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempGameDir dir;
    writeBytes(kFile, stored);
    LaunchOptions o;
    {
      UniqueFile held = hold(row.share, row.access);
      EXPECT_NO_THROW(readSettings(o, files));
    }
    EXPECT_EQ(o.checked("Check2"), row.read);
    EXPECT_EQ(readBytes(kFile), stored);
  }
}

// A holder that lets go within the moment startup waits: the file is read after all.
TEST(SettingsFileWin32, HeldFileIsWaitedForAMoment) {
  TempGameDir dir;
  const std::string stored = testing::settingsWith({{"Check2", "1"}, {"Text3", "120"}});
  writeBytes(kFile, stored);
  UniqueFile held = hold(0);
  std::thread lettingGo([&] {
    Sleep(300);
    held.reset();
  });
  LaunchOptions o;
  const ULONGLONG start = GetTickCount64();
  readSettings(o, files);
  const ULONGLONG waited = GetTickCount64() - start;
  lettingGo.join();
  EXPECT_TRUE(o.checked("Check2"));
  EXPECT_EQ(o.text("Text3"), "120");
  EXPECT_EQ(readBytes(kFile), stored);
  EXPECT_GE(waited, 250u);

  // One that does not let go is waited for about a second, not longer.
  UniqueFile still = hold(0);
  LaunchOptions again;
  const ULONGLONG second = GetTickCount64();
  readSettings(again, files);
  const ULONGLONG gaveUpAfter = GetTickCount64() - second;
  EXPECT_FALSE(again.checked("Check2"));
  EXPECT_GE(gaveUpAfter, 900u);
  EXPECT_LT(gaveUpAfter, 2000u);
}

// The player's hidden or system settings are shown, launched and kept with their attribute.
TEST(SettingsFileWin32, HiddenAndSystemSettingsAreReadAndKeepTheirAttributes) {
  for (DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                           DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
                           DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE}}) {
    SCOPED_TRACE(attributes);
    TempGameDir dir;
    writeBytes(kFile, testing::settingsWith({{"Check2", "1"}}));
    ASSERT_TRUE(SetFileAttributesW(L"VeskLauncher.cfg", attributes));
    LaunchOptions o;
    readSettings(o, files);
    EXPECT_TRUE(o.checked("Check2"));
    o.setChecked("Check10", true);
    writeSettings(o, files);
    EXPECT_EQ(readBytes(kFile), testing::settingsWith({{"Check2", "1"}, {"Check10", "1"}}));
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    EXPECT_EQ(GetFileAttributesW(L"VeskLauncher.cfg") & kept, attributes & kept);
    EXPECT_FALSE(exists("VeskLauncher.cfg.tmp"));
  }
}

}  // namespace
}  // namespace vesk
