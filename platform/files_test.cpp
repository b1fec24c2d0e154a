#include "platform/files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

using testing::exists;
using testing::makeDir;
using testing::readBytes;
using testing::setReadOnly;
using testing::TempGameDir;
using testing::writeBytes;

TEST(FileExists, NormalFilesOnly) {
  TempGameDir dir;
  writeBytes("vesk.exe", "MZ");
  writeBytes("locked.cfg", "x");
  setReadOnly("locked.cfg", true);
  makeDir("folder.exe");
  makeDir("base");
  writeBytes("base\\veskconfig.cfg", "x");
  const std::vector<std::pair<std::string, bool>> cases = {
      {"vesk.exe", true},
      {"locked.cfg", true},  // read-only still counts
      {"folder.exe", false},
      {"", false},
      {"vesk.exe\\", false},
      {"base\\", false},
      {"missing.exe", false},
      {"base\\veskconfig.cfg", true},
      {"base\\veskbackup.cfg", false},
      {"nofolder\\veskconfig.cfg", false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(FileExists(path), expected) << path;
  setReadOnly("locked.cfg", false);
}

TEST(Files, WriteCreatesAndTruncatesReadGivesTheBytesBack) {
  TempGameDir dir;
  const std::string bytes("a\r\nb\0c\n", 7);
  writeFile("f.cfg", "a much longer earlier content");
  writeFile("f.cfg", bytes);
  EXPECT_EQ(readFile("f.cfg"), bytes);
  EXPECT_EQ(readBytes("f.cfg"), bytes);
}

TEST(Files, ReadOnlyTargetsAreRefusedAndKept) {
  struct Op {
    std::string name;
    std::function<void()> run;
  };
  const std::vector<Op> ops = {
      {"writeFile", [] { writeFile("target.cfg", "new"); }},
      {"copyFile", [] { copyFile("source.cfg", "target.cfg"); }},
      {"replaceFile", [] { replaceFile("source.cfg", "target.cfg"); }},
      {"deleteFile", [] { deleteFile("target.cfg"); }},
  };
  for (const Op& op : ops) {
    SCOPED_TRACE(op.name);
    TempGameDir dir;
    writeBytes("source.cfg", "source");
    writeBytes("target.cfg", "old");
    setReadOnly("target.cfg", true);
    EXPECT_TRUE(isReadOnly("target.cfg"));
    try {
      op.run();
      ADD_FAILURE() << "not refused";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("\"target.cfg\": "), std::string::npos) << e.what();
      EXPECT_FALSE(e.notFound());
    }
    EXPECT_EQ(readBytes("target.cfg"), "old");
    EXPECT_EQ(readBytes("source.cfg"), "source");
    EXPECT_FALSE(exists("target.cfg.copying"));
    setReadOnly("target.cfg", false);
  }
}

TEST(Files, ReplaceMovesOntoAnExistingOrMissingTarget) {
  TempGameDir dir;
  writeBytes("a.tmp", "first");
  replaceFile("a.tmp", "target.cfg");  // no target yet
  EXPECT_EQ(readBytes("target.cfg"), "first");
  EXPECT_FALSE(exists("a.tmp"));
  writeBytes("b.tmp", "second");
  replaceFile("b.tmp", "target.cfg");
  EXPECT_EQ(readBytes("target.cfg"), "second");
  EXPECT_FALSE(exists("b.tmp"));
}

TEST(Files, MissingFilesSayNotFound) {
  TempGameDir dir;
  writeBytes("target.cfg", "kept");
  const std::vector<std::pair<std::string, std::function<void()>>> ops = {
      {"readFile", [] { readFile("missing.cfg"); }},
      {"deleteFile", [] { deleteFile("missing.cfg"); }},
      {"replaceFile from", [] { replaceFile("missing.cfg", "target.cfg"); }},
      {"copyFile from", [] { copyFile("missing.cfg", "target.cfg"); }},
      {"write in a missing folder", [] { writeFile("nofolder\\x.cfg", "x"); }},
  };
  for (const auto& [name, op] : ops) {
    try {
      op();
      ADD_FAILURE() << name << " succeeded";
    } catch (const FileError& e) {
      EXPECT_TRUE(e.notFound()) << name << ": " << e.what();
      EXPECT_FALSE(e.reason().empty()) << name;
    }
  }
  EXPECT_EQ(readBytes("target.cfg"), "kept");
}

TEST(Files, AbsolutePathIsInTheWorkingDirectory) {
  TempGameDir dir;
#ifdef _WIN32
  EXPECT_EQ(absolutePath("vesk.exe"), dir.path() + "\\vesk.exe");
#else
  EXPECT_EQ(absolutePath("vesk.exe"), dir.path() + "/vesk.exe");
#endif
}

}  // namespace
}  // namespace vesk
