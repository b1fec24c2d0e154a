#include "platform/files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/file_replace.h"
#include "tests/support/failing_files.h"
#include "tests/support/reasons.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

using testing::exists;
using testing::FailingWriteStep;
using testing::makeDir;
using testing::readBytes;
using testing::Reason;
using testing::reasonText;
using testing::setReadOnly;
using testing::TempGameDir;
using testing::writeBytes;
using testing::WriteStep;

SystemFiles files;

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
      // A file where a folder of the path should be: nothing can be found below it.
      {"vesk.exe\\veskconfig.cfg", false},
      {"vesk.exe\\base\\veskconfig.cfg", false},
      {"base\\veskconfig.cfg\\veskbackup.cfg", false},
      // Looked for as the name it is, never as a pattern, though a file would match it.
      {"v?sk.exe", false},
      {"vesk*", false},
      {"*", false},
      {"base\\*.cfg", false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(files.FileExists(path), expected) << path;
  setReadOnly("locked.cfg", false);
}

TEST(Files, WriteCreatesAndTruncatesReadGivesTheBytesBack) {
  TempGameDir dir;
  const std::string bytes("a\r\nb\0c\n", 7);
  files.writeFile("f.cfg", "a much longer earlier content");
  files.writeFile("f.cfg", bytes);
  EXPECT_EQ(files.readFile("f.cfg"), bytes);
  EXPECT_EQ(readBytes("f.cfg"), bytes);
  // No bytes at all: an empty file, there, not the old one.
  files.writeFile("f.cfg", "");
  EXPECT_TRUE(files.isAnyFile("f.cfg"));
  EXPECT_EQ(files.readFile("f.cfg"), "");
  files.writeFile("new.cfg", "");
  EXPECT_TRUE(files.isAnyFile("new.cfg"));
  EXPECT_EQ(readBytes("new.cfg"), "");
  replaceWhole(files, "new.cfg", "", ".tmp");
  EXPECT_EQ(readBytes("new.cfg"), "");
}

// The flush and the close are the write's last steps: a write whose flush or close fails is a
// failed write, and the next write, through steps that work, goes through.
TEST(Files, AFailedFlushOrCloseIsAFailedWrite) {
  for (const WriteStep step : {WriteStep::Flush, WriteStep::Close}) {
    SCOPED_TRACE(step == WriteStep::Flush ? "flush" : "close");
    TempGameDir dir;
    FailingWriteStep failing(step);
    for (const std::string& bytes : {std::string("seta ui_fov 90\r\n"), std::string()}) {
      SCOPED_TRACE(bytes.size());
      try {
        failing.writeFile("f.cfg", bytes);
        ADD_FAILURE() << "reported as written";
      } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Could not write \"f.cfg\": " + reasonText(Reason::WriteFault));
        EXPECT_FALSE(e.notFound());
        EXPECT_FALSE(e.inUse());
      }
    }
    EXPECT_EQ(failing.tries(), 2);
    files.writeFile("f.cfg", "written");
    EXPECT_EQ(readBytes("f.cfg"), "written");
    // A failed close let go of the file all the same: it can be deleted.
    files.deleteFile("f.cfg");
    EXPECT_FALSE(exists("f.cfg"));
  }
}

// Wine on a read-only file system reports a delete done and keeps the file: a delete is believed
// only when the file is gone.
TEST(Files, ADeleteReportedDoneThatKeepsTheFileFails) {
  TempGameDir dir;
  writeBytes("x.cfg", "kept");
  testing::DeleteThatKeepsTheFile keeping;
  try {
    keeping.deleteFile("x.cfg");
    ADD_FAILURE() << "reported as deleted";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Could not delete \"x.cfg\": " + e.reason());
    EXPECT_EQ(e.reason(), "The system reported the file deleted, but it is still there.");
    EXPECT_FALSE(e.notFound());
  }
  EXPECT_EQ(keeping.tries(), 1);
  EXPECT_EQ(readBytes("x.cfg"), "kept");
  // A delete that does what it reports is believed.
  files.deleteFile("x.cfg");
  EXPECT_FALSE(exists("x.cfg"));
}

// What a crash between writing a temporary file and moving it leaves goes, whatever was done
// to it; where nothing or a folder is, nothing happens and nothing fails.
TEST(Files, ALeftoverGoesWhateverItIs) {
  struct Row {
    const char* name;
    std::function<void()> spoil;  // on "x.tmp", a file with some bytes
  };
  std::vector<Row> rows = {
      {"plain", [] {}},
      {"read-only", [] { setReadOnly("x.tmp", true); }},
      {"empty", [] { writeBytes("x.tmp", ""); }},
  };
#ifdef _WIN32
  rows.push_back({"hidden", [] { testing::setHidden("x.tmp"); }});
  rows.push_back({"system", [] { testing::setSystem("x.tmp"); }});
  rows.push_back({"hidden, system and read-only", [] {
                    testing::setHidden("x.tmp");
                    testing::setSystem("x.tmp");
                    setReadOnly("x.tmp", true);
                  }});
#endif
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempGameDir dir;
    writeBytes("x.tmp", "half a file");
    row.spoil();
    files.clearLeftover("x.tmp");
    EXPECT_FALSE(exists("x.tmp"));
  }
  TempGameDir dir;
  EXPECT_NO_THROW(files.clearLeftover("x.tmp"));
  EXPECT_NO_THROW(files.clearLeftover("nofolder\\x.tmp"));
  makeDir("x.tmp");
  writeBytes("x.tmp\\inside.cfg", "kept");
  EXPECT_NO_THROW(files.clearLeftover("x.tmp"));
  EXPECT_EQ(readBytes("x.tmp\\inside.cfg"), "kept");
}

TEST(Files, ReadOnlyTargetsAreRefusedAndKept) {
  struct Op {
    std::string name;
    std::function<void()> run;
  };
  const std::vector<Op> ops = {
      {"writeFile", [] { files.writeFile("target.cfg", "new"); }},
      {"replaceWhole", [] { replaceWhole(files, "target.cfg", "new", ".tmp"); }},
      {"replaceFile", [] { files.replaceFile("source.cfg", "target.cfg"); }},
      {"deleteFile", [] { files.deleteFile("target.cfg"); }},
  };
  for (const Op& op : ops) {
    SCOPED_TRACE(op.name);
    TempGameDir dir;
    writeBytes("source.cfg", "source");
    writeBytes("target.cfg", "old");
    setReadOnly("target.cfg", true);
    EXPECT_TRUE(files.isReadOnly("target.cfg"));
    try {
      op.run();
      ADD_FAILURE() << "not refused";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("\"target.cfg\": "), std::string::npos) << e.what();
      EXPECT_FALSE(e.notFound());
    }
    EXPECT_EQ(readBytes("target.cfg"), "old");
    EXPECT_EQ(readBytes("source.cfg"), "source");
    EXPECT_EQ(testing::folderContents().size(), 2u) << "a temporary file stayed";
    setReadOnly("target.cfg", false);
  }
}

TEST(Files, ReplaceMovesOntoAnExistingOrMissingTarget) {
  TempGameDir dir;
  writeBytes("a.tmp", "first");
  files.replaceFile("a.tmp", "target.cfg");  // no target yet
  EXPECT_EQ(readBytes("target.cfg"), "first");
  EXPECT_FALSE(exists("a.tmp"));
  writeBytes("b.tmp", "second");
  files.replaceFile("b.tmp", "target.cfg");
  EXPECT_EQ(readBytes("target.cfg"), "second");
  EXPECT_FALSE(exists("b.tmp"));
}

TEST(Files, MissingFilesSayNotFound) {
  TempGameDir dir;
  writeBytes("target.cfg", "kept");
  const std::vector<std::pair<std::string, std::function<void()>>> ops = {
      {"readFile", [] { files.readFile("missing.cfg"); }},
      {"deleteFile", [] { files.deleteFile("missing.cfg"); }},
      {"replaceFile from", [] { files.replaceFile("missing.cfg", "target.cfg"); }},
      {"write in a missing folder", [] { files.writeFile("nofolder\\x.cfg", "x"); }},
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
  EXPECT_EQ(files.absolutePath("vesk.exe"), dir.path() + "\\vesk.exe");
#else
  EXPECT_EQ(files.absolutePath("vesk.exe"), dir.path() + "/vesk.exe");
#endif
}

}  // namespace
}  // namespace vesk
