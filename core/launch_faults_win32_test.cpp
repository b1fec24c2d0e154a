// Launch and startup against the faults only Win32 can make: a file held open by another
// process without sharing, the real process start (the stand-in game records how it was
// started), and the ANSI code page. Every row checks the whole folder byte for byte afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/launch.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "platform/files.h"
#include "platform/system_win32.h"
#include "platform/wide_text_win32.h"
#include "tests/support/cut_text_lines.h"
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

std::string reason(DWORD code, const std::string& insert = "it") {
  return win32::systemMessage(code, insert);
}

// What the stand-in game records when the launcher starts it: in the working directory,
// minimized with focus.
std::string startRecord(const std::string& commandLine) {
  wchar_t folder[MAX_PATH * 4];
  const DWORD n = GetCurrentDirectoryW(MAX_PATH * 4, folder);
  return "command line: " + commandLine +
         "\r\nworking directory: " + win32::narrow(folder, static_cast<int>(n)) +
         "\r\nshow: " + std::to_string(SW_SHOWMINIMIZED) + "\r\n---\r\n";
}

// The game is the stand-in, started by the system: what it records is what it was started with.
class StandInGameRig : public LaunchRig {
 public:
  void installGame() override { installStandInGame(); }
  Platform& platform() override { return platform_; }
  RecordingDialogs& dialogs() override { return dialogs_; }
  std::string gamePath() override { return files.absolutePath("vesk.exe"); }
  std::shared_ptr<void> hold(const std::string& file) override {
    return std::make_shared<HeldByAnotherProcess>(file);
  }
  void expectGame(bool started, const std::string& commandLine, FolderContents& expected) override {
    // A game that must not start would leave its record in the folder, which the row compares.
    if (!started) return;
    const std::string record = standInRecord();
    EXPECT_EQ(record, startRecord(commandLine));
    expected[kGameRecord] = record;
  }

 private:
  RecordingDialogs dialogs_;
  win32::CreateProcessStarter starter_;
  RecordingExit exit_;
  Platform platform_{dialogs_, starter_, exit_, files};
};

TEST(LaunchFaultsWin32, SettingsWriteAndGameStart) {
  const std::string old = settingsWith({{"Check2", "1"}});
  const std::string megabyte(std::size_t{1} << 20, 'm');
  const std::vector<LaunchRow> rows = {
      {.name = "settings held open by another process: reported, nothing started, old kept",
       .makeFault = [&](const TempGameDir&) { writeBytes(kSettingsFile, old); },
       .held = kSettingsFile,
       // Renaming onto an open file is refused as access denied (Wine) or in use.
       .report = {"Could not write \"VeskLauncher.cfg\": " + reason(ERROR_ACCESS_DENIED),
                  "Could not write \"VeskLauncher.cfg\": " + reason(ERROR_SHARING_VIOLATION)}},
      {.name = "game removed after startup: reported after the settings were written in full",
       .makeFault = [](const TempGameDir&) { files.deleteFile("vesk.exe"); },
       .choose = [](LaunchOptions& o) { o.setChecked("Check2", true); },
       .report = {"Could not start \"{game}\": " + reason(ERROR_FILE_NOT_FOUND)},
       .stored = settingsWith({{"Check2", "1"}})},
      {.name = "a folder in the game's place: reported after the settings were written",
       .makeFault =
           [](const TempGameDir&) {
             files.deleteFile("vesk.exe");
             makeDir("vesk.exe");
           },
       // Windows refuses to run a folder as access denied, Wine as an invalid handle.
       .report = {"Could not start \"{game}\": " + reason(ERROR_ACCESS_DENIED),
                  "Could not start \"{game}\": " + reason(ERROR_INVALID_HANDLE)},
       .stored = settingsWith()},
      // Windows and Wine word it differently, and both fill the system's "%1" with the name.
      {.name = "a game of 0 bytes: reported in words",
       .makeFault = [](const TempGameDir&) { writeBytes("vesk.exe", ""); },
       .report = {"Could not start \"{game}\": " + reason(ERROR_BAD_EXE_FORMAT, "vesk.exe"),
                  "Could not start \"{game}\": " + reason(ERROR_BAD_FORMAT, "vesk.exe"),
                  "Could not start \"{game}\": " + reason(ERROR_FILE_INVALID, "vesk.exe")},
       .stored = settingsWith()},
      {.name = "a text file as the game: reported in words",
       .makeFault =
           [](const TempGameDir&) { writeBytes("vesk.exe", "This is not a program.\r\n"); },
       .report = {"Could not start \"{game}\": " + reason(ERROR_BAD_EXE_FORMAT, "vesk.exe"),
                  "Could not start \"{game}\": " + reason(ERROR_BAD_FORMAT, "vesk.exe")},
       .stored = settingsWith()},
      {.name = "game held open by another process: reported after the settings were written",
       .makeFault = [](const TempGameDir&) {},
       .held = "vesk.exe",
       .report = {"Could not start \"{game}\": " + reason(ERROR_SHARING_VIOLATION)},
       .stored = settingsWith()},
      {.name = "read-only game: it starts",
       .makeFault = [](const TempGameDir&) { setReadOnly("vesk.exe", true); },
       .commandLine = "vesk.exe " + kDefaultTail,
       .stored = settingsWith()},
      {.name = "game folder with characters outside ASCII and the ANSI code page: it starts there",
       .makeFault = [](const TempGameDir&) {},
       .choose = [](LaunchOptions& o) { o.setChecked("Check10", true); },
       .commandLine = "vesk.exe +seta developer 1 " + kDefaultTail,
       .stored = settingsWith({{"Check10", "1"}}),
       .folderSuffix = kNonAsciiFolder},
      // The settings are written before the command line is built and handed over, so a
      // command line the system refuses still leaves them complete on disk.
      {.name = "1 MB text whose box is on: the command line is too long; reported, nothing started",
       .makeFault = [](const TempGameDir&) {},
       .choose =
           [&](LaunchOptions& o) {
             o.setChecked("Check18", true);
             o.setText("Text1", megabyte);
           },
       .report = {"Could not start \"{game}\": the command line is " +
                  std::to_string(
                      ("vesk.exe +seta g_tips 1 +set fs_game " + megabyte + " +seta com_showFPS 0 ")
                          .size()) +
                  " characters long; Windows accepts at most 32,766."},
       .stored = settingsWith({{"Check18", "1"}, {"Text1", megabyte}})},
      {.name = "1 MB text whose box is off: stored in full, and the game starts",
       .makeFault = [](const TempGameDir&) {},
       .choose = [&](LaunchOptions& o) { o.setText("Text1", megabyte); },
       .commandLine = "vesk.exe " + kDefaultTail,
       .stored = settingsWith({{"Text1", megabyte}})},
  };
  for (const LaunchRow& row : rows) {
    StandInGameRig rig;
    runLaunchRow(row, rig);
  }
}

// Characters outside the ANSI code page: the game gets them (the command line is UTF-16), the
// settings file cannot hold them and stores the code page's replacement, so the next start
// shows that instead.
// Typed text that the code page cannot hold reaches the game, and the file keeps it in UTF-8
// for the next start.
TEST(LaunchFaultsWin32, TextOutsideTheAnsiCodePageReachesTheGameAndTheFile) {
  if (GetACP() != 1252) GTEST_SKIP() << "the system code page is " << GetACP() << ", not 1252";
  TempGameDir dir;
  installStandInGame();
  RecordingDialogs dialogs;
  win32::CreateProcessStarter starter;
  RecordingExit exit;
  Platform platform{dialogs, starter, exit, files};
  LaunchOptions options;
  options.setChecked("Check18", true);
  options.setText("Text1", "mod \xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9");  // mod 日本 café
  const int code = endCode([&] { launchGame(options, platform); });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(standInRecord(),
            startRecord("vesk.exe +seta g_tips 1 +set fs_game mod \xE6\x97\xA5\xE6\x9C\xAC "
                        "caf\xC3\xA9 +seta com_showFPS 0 "));
  EXPECT_EQ(
      readBytes(kSettingsFile),
      settingsWith({{"Check18", "1"}, {"Text1", "mod \xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9"}}));

  LaunchOptions next;
  FakePlatform fake;
  runStartup(next, fake.platform);
  EXPECT_EQ(next.text("Text1"), "mod \xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9");
}

// Whatever 8-bit text a settings file holds in the code page (an earlier version's), a read and
// the next launch's write give back the very same bytes; an editor's UTF-8 line reads as its
// characters, and is written back in the code page, which holds them.
TEST(LaunchFaultsWin32, EveryByteOfATextLineSurvivesAReadAndAWrite) {
  // Every byte is a character in this code page; a multi-byte code page has invalid sequences.
  if (GetACP() != 1252) GTEST_SKIP() << "the system code page is " << GetACP() << ", not 1252";
  TempGameDir dir;
  writeBytes("vesk.exe", "MZ");
  std::string high;
  for (int c = 0x80; c <= 0xFF; ++c) high += static_cast<char>(c);
  const std::string bytes = settingsWith({{"Text3", high},
                                          {"Check11", "1"},
                                          {"Text2", "caf\xC3\xA9 (UTF-8)"},
                                          {"Text1", "caf\xE9 (1252)"}});
  writeBytes(kSettingsFile, bytes);
  FakePlatform fake;
  LaunchOptions options;
  runStartup(options, fake.platform);
  ASSERT_TRUE(options.checked("Check11"));  // read to the end
  EXPECT_EQ(endCode([&] { launchGame(options, fake.platform); }), 0);
  EXPECT_TRUE(fake.dialogs.shown.empty());
  EXPECT_EQ(options.text("Text2"), "caf\xC3\xA9 (UTF-8)");
  EXPECT_EQ(readBytes(kSettingsFile), settingsWith({{"Text3", high},
                                                    {"Check11", "1"},
                                                    {"Text2", "caf\xE9 (UTF-8)"},
                                                    {"Text1", "caf\xE9 (1252)"}}));
}

struct StartupRow {
  std::string name;
  std::function<void()> makeFault;  // in an empty folder
  std::string held;                 // held open by another process ...
  DWORD share;                      // ... with this share mode
  std::optional<ShownBox> shown;    // none: silent
  int exitCode;                     // -1: startup returned and the window shows
  std::set<std::string> checked;    // boxes checked afterwards
  bool writing = false;             // the holder has it open for writing too
};

TEST(StartupFaultsWin32, GameTestSettingsReadAndDeletion) {
  const ShownBox undeletable{
      "Could not delete \"VeskLauncher.cfg\": " + reason(ERROR_SHARING_VIOLATION), kProgramTitle,
      Buttons::Ok, Icon::Warning};
  // The game, and settings with one box checked.
  const auto gameAndSettings = [] {
    writeBytes("vesk.exe", "MZ");
    writeBytes(kSettingsFile, settingsWith({{"Check2", "1"}}));
  };
  const std::vector<StartupRow> rows = {
      {.name = "game held open by another process: it counts",
       .makeFault = gameAndSettings,
       .held = "vesk.exe",
       .share = 0,
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {"Check2"}},
      // Held is not damaged: read where the holder shares reading, otherwise waited for a
      // moment, then kept as it is, and the window opens with the defaults, silently.
      {.name = "settings held by another program sharing nothing: kept, defaults, silent",
       .makeFault = gameAndSettings,
       .held = kSettingsFile,
       .share = 0,
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {}},
      {.name = "settings held by another program sharing deletion only: kept, defaults, silent",
       .makeFault = gameAndSettings,
       .held = kSettingsFile,
       .share = FILE_SHARE_DELETE,
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {}},
      {.name = "settings held by another program sharing reading: read, kept",
       .makeFault = gameAndSettings,
       .held = kSettingsFile,
       .share = FILE_SHARE_READ,
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {"Check2"}},
      {.name = "settings an editor holds open for writing, sharing reading: read, kept",
       .makeFault = gameAndSettings,
       .held = kSettingsFile,
       .share = FILE_SHARE_READ,
       .shown = std::nullopt,
       .exitCode = -1,
       .checked = {"Check2"},
       .writing = true},
      {.name = "damaged settings a reader holds open: values before the damage, then reported",
       .makeFault =
           [] {
             writeBytes("vesk.exe", "MZ");
             writeBytes(kSettingsFile,
                        settingsWith({{"Check2", "1"}, {"Check4", "x"}, {"Check5", "1"}}));
           },
       .held = kSettingsFile,
       .share = FILE_SHARE_READ,
       .shown = undeletable,
       .exitCode = 1,
       .checked = {"Check2"}},
  };
  for (const StartupRow& row : rows) {
    SCOPED_TRACE(row.name);
    TempGameDir dir;
    row.makeFault();
    const auto before = folderContents();
    FakePlatform fake;
    LaunchOptions options;
    int code = -1;
    {
      HeldByAnotherProcess held(row.held, row.share, row.writing);
      code = endCode([&] { runStartup(options, fake.platform); });
    }
    EXPECT_EQ(code, row.exitCode);
    EXPECT_EQ(fake.dialogs.shown,
              row.shown ? std::vector<ShownBox>{*row.shown} : std::vector<ShownBox>{});
    std::set<std::string> checked;
    for (const OptionRow& e : optionRows())
      if (e.kind == OptionKind::Check && options.checked(e.name)) checked.emplace(e.name);
    EXPECT_EQ(checked, row.checked);
    EXPECT_EQ(differences(before, folderContents()), "");
  }
}

// A text line with a NUL or a lone LF, through the real start: the game receives the line up
// to that character, and so does the file the launch writes.
TEST(LaunchFaultsWin32, AStoredTextLineIsCutTheSameForTheGameAndTheFile) {
  for (const CutTextLine& row : cutTextLines()) {
    SCOPED_TRACE(row.name);
    TempGameDir dir;
    installStandInGame();
    writeBytes(kSettingsFile, settingsWith(row.stored));
    FakePlatform fake;
    LaunchOptions options;
    runStartup(options, fake.platform);
    EXPECT_EQ(options.text(row.field), row.shown);
    win32::CreateProcessStarter starter;
    Platform platform{fake.dialogs, starter, fake.exit, files};
    EXPECT_EQ(endCode([&] { launchGame(options, platform); }), 0);
    EXPECT_TRUE(fake.dialogs.shown.empty());
    EXPECT_EQ(standInRecord(), startRecord(row.commandLine));
    EXPECT_EQ(readBytes(kSettingsFile), settingsWith(row.written));
  }
}

// Hidden or system settings are the player's too: shown at startup, launched with, and kept
// with their attribute. A read-only one is still refused at Launch, its attributes as they were.
TEST(StartupFaultsWin32, HiddenAndSystemSettingsAreShownLaunchedAndKept) {
  struct Row {
    std::string name;
    DWORD attributes;
    bool launches;
  };
  const std::vector<Row> rows = {
      {"hidden", FILE_ATTRIBUTE_HIDDEN, true},
      {"system", FILE_ATTRIBUTE_SYSTEM, true},
      {"hidden and system", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, true},
      {"hidden and read-only", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempGameDir dir;
    installStandInGame();
    const std::string stored = settingsWith({{"Check9", "1"}, {"Text3", "110"}});
    writeBytes(kSettingsFile, stored);
    ASSERT_TRUE(SetFileAttributesW(L"VeskLauncher.cfg", row.attributes));
    FakePlatform fake;
    LaunchOptions options;
    runStartup(options, fake.platform);
    EXPECT_TRUE(options.checked("Check9"));
    EXPECT_EQ(options.text("Text3"), "110");
    options.setChecked("Check10", true);
    win32::CreateProcessStarter starter;
    Platform platform{fake.dialogs, starter, fake.exit, files};
    const int code = endCode([&] { launchGame(options, platform); });
    if (row.launches) {
      EXPECT_EQ(code, 0);
      EXPECT_TRUE(fake.dialogs.shown.empty());
      EXPECT_EQ(standInRecord(),
                startRecord("vesk.exe +seta g_fov 110 +seta developer 1 " + kDefaultTail));
      EXPECT_EQ(readBytes(kSettingsFile),
                settingsWith({{"Check9", "1"}, {"Text3", "110"}, {"Check10", "1"}}));
    } else {
      EXPECT_EQ(code, 1);
      const ShownBox refused{"Could not write \"VeskLauncher.cfg\": " + reason(ERROR_ACCESS_DENIED),
                             kProgramTitle, Buttons::Ok, Icon::Warning};
      EXPECT_EQ(fake.dialogs.shown, std::vector<ShownBox>{refused});
      EXPECT_EQ(readBytes(kSettingsFile), stored);
    }
    EXPECT_EQ(GetFileAttributesW(L"VeskLauncher.cfg") & ~DWORD{FILE_ATTRIBUTE_ARCHIVE},
              row.attributes);
    EXPECT_FALSE(exists("VeskLauncher.cfg.tmp"));
    SetFileAttributesW(L"VeskLauncher.cfg", FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace
}  // namespace vesk
