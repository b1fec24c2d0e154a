// Launch and startup against faults made real in the game folder, natively and under Wine. Every
// row checks the whole folder byte for byte afterwards: nothing lost, nothing left behind.
// The faults that need Win32 (another process holding a file, the real process start, the ANSI
// code page) are in launch_faults_win32_test.cpp; docs/faults.md lists every row and where the
// other rows are proven.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "core/failure.h"
#include "core/launch.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "tests/support/cut_text_lines.h"
#include "tests/support/failing_files.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/launch_rows.h"
#include "tests/support/other_process.h"
#include "tests/support/reasons.h"
#include "tests/support/settings_files.h"
#include "tests/support/temp_dir.h"

namespace vesk {
namespace {

SystemFiles files;

using vesk::testing::settingsWith;

using namespace vesk::testing;

const std::string kMegabyte(std::size_t{1} << 20, 'm');

ShownBox failure(const std::string& text) {
  return {text, kProgramTitle, Buttons::Ok, Icon::Warning};
}

// Launches, and returns the code the program ended with (-1: it did not end).
int launchEndCode(LaunchOptions& options, Platform& platform) {
  return endCode([&] { launchGame(options, platform); });
}

#ifndef _WIN32

// The game folder deleted while the launcher runs in it (Windows refuses to remove a folder
// that a process works in, so only POSIX can make this).
void removeGameFolder(const TempGameDir& dir) {
  for (const auto& [name, bytes] : folderContents()) std::remove(name.c_str());
  ASSERT_EQ(::rmdir(dir.path().c_str()), 0);
}
#endif

// The game is a recording fake: what it was started with is what the starter was handed.
class FakeGameRig : public LaunchRig {
 public:
  void installGame() override { writeBytes("vesk.exe", "MZ"); }
  Platform& platform() override { return fake.platform; }
  RecordingDialogs& dialogs() override { return fake.dialogs; }
  std::string gamePath() override { return files.absolutePath("vesk.exe"); }
  std::shared_ptr<void> hold(const std::string& file) override {
    ADD_FAILURE() << "no other process holds " << file << " here";
    return nullptr;
  }
  void expectGame(bool started, const std::string& commandLine, FolderContents&) override {
    ASSERT_EQ(fake.process.started.size(), started ? 1u : 0u);
    if (!started) return;
    // Started by its name in the working folder, which no search along the path can change.
    EXPECT_EQ(fake.process.started[0].program, ".\\vesk.exe");
    // Handed over whole: never cut, whatever its length (the system's limit is the starter's).
    EXPECT_TRUE(fake.process.started[0].commandLine == commandLine)
        << fake.process.started[0].commandLine.size() << " bytes handed over";
  }

 private:
  FakePlatform fake;
};

TEST(LaunchFaults, SettingsWriteAndGameStart) {
  std::vector<LaunchRow> rows = {
      {.name = "game folder with characters outside ASCII and the ANSI code page",
       .makeFault = [](const TempGameDir&) {},
       .choose = [](LaunchOptions& o) { o.setChecked("Check2", true); },
       .commandLine = "vesk.exe +seta com_AllowConsole 1 " + kDefaultTail,
       .stored = settingsWith({{"Check2", "1"}}),
       .folderSuffix = kNonAsciiFolder},
      {.name = "1 MB text whose box is off: stored in full, not sent",
       .makeFault = [](const TempGameDir&) {},
       .choose = [](LaunchOptions& o) { o.setText("Text1", kMegabyte); },
       .commandLine = "vesk.exe " + kDefaultTail,
       .stored = settingsWith({{"Text1", kMegabyte}})},
      {.name = "1 MB text whose box is on: stored in full, handed over in full",
       .makeFault = [](const TempGameDir&) {},
       .choose =
           [](LaunchOptions& o) {
             o.setChecked("Check18", true);
             o.setText("Text1", kMegabyte);
           },
       .commandLine = "vesk.exe +seta g_tips 1 +set fs_game " + kMegabyte + " +seta com_showFPS 0 ",
       .stored = settingsWith({{"Check18", "1"}, {"Text1", kMegabyte}})},
  };
#ifndef _WIN32
  rows.push_back(
      {.name = "game folder deleted",
       .makeFault = removeGameFolder,
       .choose = {},
       .report = {"Could not write \"VeskLauncher.cfg\": " + reasonText(Reason::NotFound)},
       .commandLine = {},
       .stored = std::nullopt});
#endif
  for (const LaunchRow& row : rows) {
    FakeGameRig rig;
    runLaunchRow(row, rig);
  }
}

struct StartupRow {
  std::string name;
  std::function<void(const TempGameDir&)> makeFault;  // in an empty folder
  std::optional<ShownBox> shown;                      // none: silent
  int exitCode;                                       // -1: startup returned and the window shows
  std::set<std::string> checked;                      // boxes checked afterwards
  std::map<std::string, std::string> texts;           // fields that differ from their defaults
  bool settingsDeleted = false;
  std::string folderSuffix = {};
};

void runStartupRow(const StartupRow& row) {
  SCOPED_TRACE(row.name);
  TempGameDir dir(row.folderSuffix);
  row.makeFault(dir);
  const auto before = folderContents();
  FakePlatform fake;
  LaunchOptions options;

  const int code = endCode([&] { runStartup(options, fake.platform); });

  EXPECT_EQ(code, row.exitCode);
  EXPECT_EQ(fake.dialogs.shown,
            row.shown ? std::vector<ShownBox>{*row.shown} : std::vector<ShownBox>{});
  EXPECT_TRUE(fake.process.started.empty());
  std::set<std::string> checked;
  for (const OptionRow& e : optionRows())
    if (e.kind == OptionKind::Check && options.checked(e.name)) checked.emplace(e.name);
  EXPECT_EQ(checked, row.checked);
  const LaunchOptions defaults;
  for (const OptionRow& e : optionRows()) {
    if (e.kind != OptionKind::Text) continue;
    auto it = row.texts.find(std::string(e.name));
    EXPECT_TRUE(options.text(e.name) ==
                (it != row.texts.end() ? it->second : defaults.text(e.name)))
        << e.name << " holds " << options.text(e.name).size() << " bytes";
  }
  auto expected = before;
  if (row.settingsDeleted) expected.erase(kSettingsFile);
  EXPECT_EQ(differences(expected, folderContents()), "");
}

TEST(StartupFaults, GameTestSettingsReadAndDeletion) {
  const std::map<std::string, std::string> zero = {{"Text5", " 0 "}};  // line 25 as stored
  std::vector<StartupRow> rows = {
      {.name = "read-only game: it counts",
       .makeFault =
           [](const TempGameDir&) {
             writeBytes("vesk.exe", "MZ");
             setReadOnly("vesk.exe", true);
             writeBytes(kSettingsFile, settingsWith({{"Check2", "1"}}));
           },
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {"Check2"},
       .texts = zero},
      {.name = "read-only settings: read, and kept",
       .makeFault =
           [](const TempGameDir&) {
             writeBytes("vesk.exe", "MZ");
             writeBytes(kSettingsFile, settingsWith({{"Check9", "1"}, {"Text3", "120"}}));
             setReadOnly(kSettingsFile, true);
           },
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {"Check9"},
       .texts = {{"Text3", "120"}, {"Text5", " 0 "}}},
      {.name = "a folder in the settings' place: no settings, and the folder stays",
       .makeFault =
           [](const TempGameDir&) {
             writeBytes("vesk.exe", "MZ");
             makeDir(kSettingsFile);
             writeBytes(kSettingsFile + "\\inside", "x");
           },
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {},
       .texts = {}},
      {.name = "game folder with characters outside ASCII and the ANSI code page",
       .makeFault =
           [](const TempGameDir&) {
             writeBytes("vesk.exe", "MZ");
             writeBytes(kSettingsFile, settingsWith({{"Check2", "1"}}));
           },
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {"Check2"},
       .texts = zero,
       .settingsDeleted = false,
       .folderSuffix = kNonAsciiFolder},
      {.name = "1 MB text: read back in full, file kept",
       .makeFault =
           [](const TempGameDir&) {
             writeBytes("vesk.exe", "MZ");
             writeBytes(kSettingsFile, settingsWith({{"Check18", "1"}, {"Text1", kMegabyte}}));
           },
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {"Check18"},
       .texts = {{"Text1", kMegabyte}, {"Text5", " 0 "}}},
      {.name = "1 MB flag line: a megabyte of zeros, then 1, is 1",
       .makeFault =
           [](const TempGameDir&) {
             writeBytes("vesk.exe", "MZ");
             writeBytes(kSettingsFile, settingsWith({{"Check4", std::string(1 << 20, '0') + "1"}}));
           },
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {"Check4"},
       .texts = zero},
      {.name = "1 MB flag line that is no number: the file goes, silently",
       .makeFault =
           [](const TempGameDir&) {
             writeBytes("vesk.exe", "MZ");
             writeBytes(kSettingsFile, settingsWith({{"Check2", "1"},
                                                     {"Check5", std::string(1 << 20, '1') + "x"}}));
           },
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {"Check2"},
       .texts = {},
       .settingsDeleted = true},
  };
#ifndef _WIN32
  rows.push_back({.name = "game folder deleted: the game is missing",
                  .makeFault =
                      [](const TempGameDir& dir) {
                        writeBytes("vesk.exe", "MZ");
                        writeBytes(kSettingsFile, settingsWith({{"Check2", "1"}}));
                        removeGameFolder(dir);
                      },
                  .shown = kMissingGameBox,
                  .exitCode = 1,
                  .checked = {},
                  .texts = {}});
#endif
  for (const StartupRow& row : rows) runStartupRow(row);
}

// A text line with a NUL or a lone LF: what startup puts in the field is what the game is sent
// and what the next launch stores, the line up to that character.
TEST(LaunchFaults, AStoredTextLineIsCutTheSameForTheFieldTheGameAndTheFile) {
  for (const CutTextLine& row : cutTextLines()) {
    SCOPED_TRACE(row.name);
    TempGameDir dir;
    writeBytes("vesk.exe", "MZ");
    writeBytes(kSettingsFile, settingsWith(row.stored));
    FakePlatform fake;
    LaunchOptions options;
    runStartup(options, fake.platform);
    EXPECT_EQ(options.text(row.field), row.shown);
    EXPECT_EQ(endCode([&] { launchGame(options, fake.platform); }), 0);
    EXPECT_TRUE(fake.dialogs.shown.empty());
    ASSERT_EQ(fake.process.started.size(), 1u);
    EXPECT_EQ(fake.process.started[0].commandLine, row.commandLine);
    EXPECT_EQ(readBytes(kSettingsFile), settingsWith(row.written));
  }
}

// Leftovers of a run that crashed between writing the temporary file and moving it into place.
TEST(LaunchFaults, ALeftoverTemporaryFileNeverStopsALaunch) {
  struct Row {
    std::string name;
    std::function<void()> spoil;  // on a leftover "VeskLauncher.cfg.tmp"
  };
  std::vector<Row> rows = {
      {"plain", [] {}},
      {"read-only", [] { setReadOnly(kSettingsFile + ".tmp", true); }},
  };
#ifdef _WIN32
  rows.push_back({"hidden", [] { setHidden(kSettingsFile + ".tmp"); }});
  rows.push_back({"system", [] { setSystem(kSettingsFile + ".tmp"); }});
  rows.push_back({"hidden, system and read-only", [] {
                    SetFileAttributesW(L"VeskLauncher.cfg.tmp", FILE_ATTRIBUTE_HIDDEN |
                                                                    FILE_ATTRIBUTE_SYSTEM |
                                                                    FILE_ATTRIBUTE_READONLY);
                  }});
#endif
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempGameDir dir;
    writeBytes("vesk.exe", "MZ");
    writeBytes(kSettingsFile, settingsWith({{"Check2", "1"}}));
    writeBytes(kSettingsFile + ".tmp", "half a file");
    row.spoil();
    auto expected = folderContents();
    expected.erase(kSettingsFile + ".tmp");
    expected[kSettingsFile] = settingsWith({{"Check10", "1"}});
    FakePlatform fake;
    LaunchOptions options;
    options.setChecked("Check10", true);
    const int code = launchEndCode(options, fake.platform);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fake.dialogs.shown.empty()) << fake.dialogs.shown.front().text;
    EXPECT_EQ(fake.process.started.size(), 1u);
    EXPECT_EQ(differences(expected, folderContents()), "");
  }
}

// Each writer's temporary file carries its process id. One whose process has ended (a crash) is
// cleared before the write, as is one of this process's own id; one of a process still running
// is another launcher's write in progress and stays.
TEST(LaunchFaults, TemporaryFilesOfEndedProcessesAreClearedOthersKept) {
  TempGameDir dir;
  writeBytes("vesk.exe", "MZ");
  writeBytes(kSettingsFile, settingsWith({{"Check2", "1"}}));
  const auto tempOf = [](unsigned long id) {
    return kSettingsFile + "." + std::to_string(id) + ".tmp";
  };
#ifdef _WIN32
  unsigned long ended = 0;
  {
    HeldByAnotherProcess gone("vesk.exe", FILE_SHARE_READ | FILE_SHARE_WRITE);
    ended = gone.id();
  }
  HeldByAnotherProcess running("vesk.exe", FILE_SHARE_READ | FILE_SHARE_WRITE);
  const unsigned long alive = running.id();
#else
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const auto ended = static_cast<unsigned long>(child);
  const auto alive = static_cast<unsigned long>(::getppid());
#endif
  writeBytes(tempOf(ended), "half a file of a crashed launcher");
  writeBytes(tempOf(currentProcessId()), "half a file of an earlier run with this id");
  setReadOnly(tempOf(currentProcessId()), true);
  writeBytes(tempOf(alive), "another launcher's write in progress");
  // Not a process id, though its digits are this process's own (which is always cleared).
  writeBytes(kSettingsFile + "." + std::to_string(currentProcessId()) + "x.tmp",
             "not a launcher's");
  auto expected = folderContents();
  expected.erase(tempOf(ended));
  expected.erase(tempOf(currentProcessId()));
  expected[kSettingsFile] = settingsWith({{"Check10", "1"}});
  FakePlatform fake;
  LaunchOptions options;
  options.setChecked("Check10", true);
  const int code = launchEndCode(options, fake.platform);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(fake.dialogs.shown.empty());
  EXPECT_EQ(fake.process.started.size(), 1u);
  EXPECT_EQ(differences(expected, folderContents()), "");
}

// Names that look like a writer's temporary file but that no launcher made: a process id has
// no sign, no leading zero and at most 32 bits. Each stays where it is and the launch goes on.
// The largest 32-bit id is a launcher's name, of a process that does not run: it is cleared.
TEST(LaunchFaults, NamesNoLauncherMadeStayAndTheLaunchGoesOn) {
  const std::vector<std::string> notALaunchers = {
      "9999999999", "4294967296", "99999999999999999999999",
      "012",        "00",         "+12",
      "-1",         "",           " 12",
      "12 ",        "0x1F",       "1e3",
      "\xD9\xA3",  // an Arabic-Indic three
  };
  TempGameDir dir;
  writeBytes("vesk.exe", "MZ");
  writeBytes(kSettingsFile, settingsWith({{"Check2", "1"}}));
  for (const std::string& id : notALaunchers)
    writeBytes(kSettingsFile + "." + id + ".tmp", "not a launcher's: " + id);
  writeBytes(kSettingsFile + ".4294967295.tmp", "a launcher's, long ended");
  auto expected = folderContents();
  expected.erase(kSettingsFile + ".4294967295.tmp");
  expected[kSettingsFile] = settingsWith({{"Check10", "1"}});
  FakePlatform fake;
  LaunchOptions options;
  options.setChecked("Check10", true);
  EXPECT_EQ(launchEndCode(options, fake.platform), 0);
  EXPECT_EQ(fake.dialogs.shown, std::vector<ShownBox>{});
  EXPECT_EQ(fake.process.started.size(), 1u);
  EXPECT_EQ(differences(expected, folderContents()), "");
}

// A damaged settings file whose delete the system reports done while it stays (Wine on a
// read-only file system) is a deletion that failed: told, and the program ends, as for a
// read-only file, rather than every start reading the same damage again without a word.
TEST(StartupFaults, ADamagedFileThatStaysAfterADeleteReportedDoneIsTold) {
  TempGameDir dir;
  writeBytes("vesk.exe", "MZ");
  writeBytes(kSettingsFile, settingsWith({{"Check5", "five"}}));
  const auto before = folderContents();
  FakePlatform fake;
  DeleteThatKeepsTheFile keeping;
  Platform platform{fake.dialogs, fake.process, fake.exit, keeping};
  LaunchOptions options;
  int code = -1;
  try {
    runStartup(options, platform);
  } catch (const ProgramEnded& end) {
    code = end.code;
  }
  EXPECT_EQ(code, 1);
  EXPECT_EQ(fake.dialogs.shown,
            std::vector<ShownBox>{failure("Could not delete \"VeskLauncher.cfg\": The system "
                                          "reported the file deleted, but it is still there.")});
  EXPECT_EQ(keeping.tries(), 1);
  EXPECT_EQ(differences(before, folderContents()), "");
}

// No disk fault makes a flush or a close fail on demand, so the platform's own call is made to
// fail: the write is then a failed one, the old settings stay and nothing is started.
void expectAFailedWrite(WriteStep step) {
  SCOPED_TRACE(step == WriteStep::Flush ? "flush" : "close");
  TempGameDir dir;
  writeBytes("vesk.exe", "MZ");
  writeBytes(kSettingsFile, settingsWith({{"Check2", "1"}}));
  const auto before = folderContents();
  FakePlatform fake;
  FailingWriteStep failing(step);
  Platform platform{fake.dialogs, fake.process, fake.exit, failing};
  LaunchOptions options;
  options.setChecked("Check10", true);
  const int code = launchEndCode(options, platform);
  EXPECT_EQ(failing.tries(), 1);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(fake.dialogs.shown,
            std::vector<ShownBox>{failure("Could not write \"VeskLauncher.cfg\": " +
                                          reasonText(Reason::WriteFault))});
  EXPECT_TRUE(fake.process.started.empty());
  EXPECT_EQ(differences(before, folderContents()), "");

  // And the same write goes through once the step does.
  EXPECT_EQ(launchEndCode(options, fake.platform), 0);
  EXPECT_EQ(readBytes(kSettingsFile), settingsWith({{"Check10", "1"}}));
}

TEST(LaunchFaults, AFailedFlushOrCloseIsAFailedWrite) {
  expectAFailedWrite(WriteStep::Flush);
  expectAFailedWrite(WriteStep::Close);
}

}  // namespace
}  // namespace vesk
