#pragma once
// One launch against one fault, run the same way whether the game is a recording fake (the
// portable tests) or the stand-in game the system really starts (the Win32 tests): the rig says
// how the game is there, how it is started and what its start leaves behind; the row says what
// the player and the fault did and what must come of it, down to every byte of the folder.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/launch.h"
#include "core/launch_options.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/temp_dir.h"

namespace vesk::testing {

struct LaunchRow {
  std::string name;
  std::function<void(const TempGameDir&)> makeFault = {};  // in a folder that holds the game
  std::string held = {};  // held open without sharing by another process (where a rig can)
  std::function<void(LaunchOptions&)> choose = {};  // what the player set before Launch
  // The untrapped failure's text, "{game}" standing for the game's full path; where systems
  // word a reason differently, each is accepted. None: the game starts ...
  std::vector<std::string> report = {};
  std::string commandLine = {};            // ... with this command line
  std::optional<std::string> stored = {};  // the settings file afterwards; none: as it was
  std::string folderSuffix = {};
};

using FolderContents = std::map<std::string, std::string>;

class LaunchRig {
 public:
  virtual ~LaunchRig() = default;
  virtual void installGame() = 0;  // vesk.exe in the working folder
  virtual Platform& platform() = 0;
  virtual RecordingDialogs& dialogs() = 0;
  virtual std::string gamePath() = 0;  // what "{game}" stands for
  // Holds `file` open from another process for as long as the result lives.
  virtual std::shared_ptr<void> hold(const std::string& file) = 0;
  // Expects the game to have started with `commandLine` (`started`) or not at all, and adds
  // what its start left in the folder to `expected`.
  virtual void expectGame(bool started, const std::string& commandLine,
                          FolderContents& expected) = 0;
};

inline void runLaunchRow(const LaunchRow& row, LaunchRig& rig) {
  SCOPED_TRACE(row.name);
  TempGameDir dir(row.folderSuffix);
  rig.installGame();
  if (row.makeFault) row.makeFault(dir);
  const FolderContents before = folderContents();
  LaunchOptions options;
  if (row.choose) row.choose(options);

  int code = kDidNotEnd;
  {
    std::shared_ptr<void> held;
    if (!row.held.empty()) held = rig.hold(row.held);
    code = endCode([&] { launchGame(options, rig.platform()); });
  }

  FolderContents expected = before;
  if (row.stored) expected[kSettingsFile] = *row.stored;
  const std::vector<ShownBox>& shown = rig.dialogs().shown;
  const bool starts = row.report.empty();
  EXPECT_EQ(code, starts ? 0 : 1);
  rig.expectGame(starts, row.commandLine, expected);
  if (starts) {
    EXPECT_TRUE(shown.empty()) << shown.front().text;
  } else {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, kProgramTitle);
    EXPECT_EQ(shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(shown[0].icon, Icon::Warning);
    std::set<std::string> accepted;
    for (std::string text : row.report) {
      if (auto at = text.find("{game}"); at != std::string::npos)
        text.replace(at, 6, rig.gamePath());
      accepted.insert(text);
    }
    EXPECT_TRUE(accepted.count(shown[0].text)) << shown[0].text;
    EXPECT_EQ(shown[0].text.find('%'), std::string::npos) << shown[0].text;
  }
  EXPECT_EQ(differences(expected, folderContents()), "");
}

}  // namespace vesk::testing
