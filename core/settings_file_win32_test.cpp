// The settings file against what only Win32 has: the ANSI code page and sharing.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/settings_file.h"
#include "platform/errors.h"
#include "platform/win32_util.h"
#include "tests/support/known_names.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

using vesk::testing::kSettingsFile;

using testing::exists;
using testing::readBytes;
using testing::TempGameDir;
using testing::writeBytes;
using win32::UniqueHandle;

const std::string kFile = kSettingsFile;

UniqueHandle hold(DWORD share) {
  UniqueHandle h(CreateFileW(win32::wide(kFile).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) ADD_FAILURE() << "cannot open the settings file";
  return h;
}

TEST(SettingsFileWin32, TextIsStoredInTheAnsiCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "the system code page is " << GetACP() << ", not 1252";
  TempGameDir dir;
  LaunchOptions o;
  o.setText("Text1", "caf\xC3\xA9");  // é is one byte, 0xE9, in code page 1252
  writeSettings(o);
  const std::string bytes = readBytes(kFile);
  EXPECT_NE(bytes.find("\r\ncaf\xE9\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("caf\xC3"), std::string::npos);

  // And a file an earlier version wrote in that code page reads back as the same text.
  LaunchOptions back;
  readSettings(back);
  EXPECT_EQ(back.text("Text1"), "caf\xC3\xA9");
}

TEST(SettingsFileWin32, HeldSettingsFileIsNotReplaced) {
  TempGameDir dir;
  writeBytes(kFile, "old");
  LaunchOptions o;
  {
    UniqueHandle held = hold(0);
    EXPECT_THROW(writeSettings(o), FileError);
  }
  EXPECT_EQ(readBytes(kFile), "old");
  EXPECT_FALSE(exists("VeskLauncher.cfg.tmp"));
}

TEST(SettingsFileWin32, UnreadableFileIsDeletedWhereTheSystemAllows) {
  // Open for deleting only: the read fails, the deletion goes through (at the last close).
  TempGameDir dir;
  writeBytes(kFile, "whatever");
  LaunchOptions o;
  {
    UniqueHandle held = hold(FILE_SHARE_DELETE);
    EXPECT_NO_THROW(readSettings(o));
  }
  EXPECT_FALSE(exists(kFile));
}

TEST(SettingsFileWin32, FileThatCanNeitherBeReadNorDeletedThrows) {
  TempGameDir dir;
  writeBytes(kFile, "whatever");
  LaunchOptions o;
  {
    UniqueHandle held = hold(0);
    EXPECT_THROW(readSettings(o), FileError);
  }
  EXPECT_TRUE(exists(kFile));
}

}  // namespace
}  // namespace vesk
