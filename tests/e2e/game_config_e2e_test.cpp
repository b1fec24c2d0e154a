// "Backup config", "Reset config" and "Restore backup" through the real window: each
// confirmation, what Cancel and OK lead to, and the game's files afterwards, byte for byte.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/support/known_names.h"

namespace vesk::e2e {
namespace {

using vesk::testing::kSettingsFile;

// Both files sit in the folder "base": its listing at the end of each case has to show their bare
// names, veskbackup.cfg and veskconfig.cfg, and nothing else.
const std::string kConfig = testing::kConfigFile;
const std::string kBackup = testing::kBackupFile;
// The two contents differ, so comparing bytes tells which file a result came from. After a
// restore, the configuration must hold the fov 90 line and no longer the F12 binding. The \r\n
// endings make a copy that translates line ends fail too.
const std::string kPlayers = "bind F12 \"screenshot\"\r\nseta g_fov \"105\"\r\n";
const std::string kOlder = "seta g_fov \"90\"\r\n";

// What one of the two files is.
struct FileState {
  enum Kind { Absent, Plain, ReadOnly } kind = Absent;
  // Means nothing for Absent, where expectHolds returns before looking at it.
  std::string bytes;
};
const FileState kAbsent{};
FileState plain(const std::string& bytes) { return {FileState::Plain, bytes}; }
FileState readOnly(const std::string& bytes) { return {FileState::ReadOnly, bytes}; }

// The box that reports the outcome, once the confirmation has been answered with OK.
struct Message {
  std::string text;
  std::string title;
  // Compared with hasIcon: false demands a box without any icon, and true only that there is one,
  // not which.
  bool warningIcon;
};

// The button to click, by control name, and the exact question it has to ask.
struct Confirmation {
  const char* button;
  const char* text;
  const char* title;
};
const Confirmation kBackupOp{
    "Command2", "Are you sure you want to back up your Vesk configuration?", ":O OH LOL!!"};
const Confirmation kResetOp{"Command3", "Are you sure you want to reset your Vesk configuration?",
                            ":O OH SNAPZ!!"};
const Confirmation kRestoreOp{"Command5",
                              "Are you sure you want to restore your backed up Vesk configuration?",
                              ":O OH LOL!!"};

// One click on one button: the two files before it, the answer given, and what must be seen and
// left behind.
struct Case {
  const char* name;
  Confirmation op;
  FileState config;  // before
  FileState backup;
  int answer;  // to the confirmation
  // Empty when no box may follow the answer, as in the cancelled cases.
  std::optional<Message> closing;
  FileState configAfter;
  FileState backupAfter;
};

// Puts a file in its starting state. Absent does nothing, so it relies on there being no file at
// that path yet.
void make(const Launcher& l, const std::string& path, const FileState& f) {
  if (f.kind == FileState::Absent) return;
  l.writeFile(path, f.bytes);
  // Set after the write, because Windows refuses to open a read-only file for writing.
  if (f.kind == FileState::ReadOnly) l.setAttributes(path, FILE_ATTRIBUTE_READONLY);
}

// The counterpart of make: compares a file with the state it should have ended in.
void expectHolds(const Launcher& l, const std::string& path, const FileState& f) {
  SCOPED_TRACE(path);
  if (f.kind == FileState::Absent) {
    EXPECT_FALSE(l.fileExists(path));
    return;
  }
  // A failed ASSERT leaves only this function, so the caller still goes on to check the other
  // file.
  ASSERT_TRUE(l.fileExists(path));
  EXPECT_EQ(l.readFile(path), f.bytes);
  // Checked both ways: a plain file must not have become read-only, and a refused reset or restore
  // must not have stripped the attribute from the configuration.
  EXPECT_EQ((l.attributes(path) & FILE_ATTRIBUTE_READONLY) != 0, f.kind == FileState::ReadOnly);
}

// Every case starts a launcher of its own, so the files and boxes of one cannot colour the next. A
// failed ASSERT in the loop body ends the whole test, and the cases after it do not run.
TEST(GameConfig, EachButtonConfirmsActsAndSaysWhatItDid) {
  // The reason expected at the end of both failure messages: deleting a read-only file and
  // replacing one are each refused with this error.
  const std::string denied = systemMessage(ERROR_ACCESS_DENIED);
  const Case cases[] = {
      {.name = "backup replaces the old backup",
       .op = kBackupOp,
       .config = plain(kPlayers),
       .backup = plain(kOlder),
       .answer = IDOK,
       .closing = Message{"Copied to veskbackup.cfg.", "OH WOWZ", false},
       .configAfter = plain(kPlayers),
       .backupAfter = plain(kPlayers)},
      {.name = "backup cancelled",
       .op = kBackupOp,
       .config = plain(kPlayers),
       .backup = plain(kOlder),
       .answer = IDCANCEL,
       .closing = std::nullopt,
       .configAfter = plain(kPlayers),
       .backupAfter = plain(kOlder)},
      {.name = "backup without a configuration",
       .op = kBackupOp,
       .config = kAbsent,
       .backup = plain(kOlder),
       .answer = IDOK,
       .closing = Message{"You don't have a veskconfig.cfg to back up.", ">_>", false},
       .configAfter = kAbsent,
       .backupAfter = plain(kOlder)},
      {.name = "reset",
       .op = kResetOp,
       .config = plain(kPlayers),
       .backup = plain(kOlder),
       .answer = IDOK,
       .closing = Message{"veskconfig.cfg has been deleted.", "OH NOES", false},
       .configAfter = kAbsent,
       .backupAfter = plain(kOlder)},
      {.name = "reset cancelled",
       .op = kResetOp,
       .config = plain(kPlayers),
       .backup = plain(kOlder),
       .answer = IDCANCEL,
       .closing = std::nullopt,
       .configAfter = plain(kPlayers),
       .backupAfter = plain(kOlder)},
      {.name = "reset of a read-only configuration",
       .op = kResetOp,
       .config = readOnly(kPlayers),
       .backup = kAbsent,
       .answer = IDOK,
       .closing = Message{"Could not delete veskconfig.cfg: " + denied, "OH NOES", true},
       .configAfter = readOnly(kPlayers),
       .backupAfter = kAbsent},
      {.name = "restore uses the backup up",
       .op = kRestoreOp,
       .config = plain(kPlayers),
       .backup = plain(kOlder),
       .answer = IDOK,
       .closing = Message{"Backup config restored.", "OH NOES0RZ", false},
       .configAfter = plain(kOlder),
       .backupAfter = kAbsent},
      {.name = "restore without a configuration",
       .op = kRestoreOp,
       .config = kAbsent,
       .backup = plain(kOlder),
       .answer = IDOK,
       .closing = Message{"Backup config restored.", "OH NOES0RZ", false},
       .configAfter = plain(kOlder),
       .backupAfter = kAbsent},
      {.name = "restore without a backup",
       .op = kRestoreOp,
       .config = plain(kPlayers),
       .backup = kAbsent,
       .answer = IDOK,
       .closing = Message{"You don't have a backup.", ">_>", false},
       .configAfter = plain(kPlayers),
       .backupAfter = kAbsent},
      {.name = "restore cancelled",
       .op = kRestoreOp,
       .config = plain(kPlayers),
       .backup = plain(kOlder),
       .answer = IDCANCEL,
       .closing = std::nullopt,
       .configAfter = plain(kPlayers),
       .backupAfter = plain(kOlder)},
      {.name = "restore onto a read-only configuration",
       .op = kRestoreOp,
       .config = readOnly(kPlayers),
       .backup = plain(kOlder),
       .answer = IDOK,
       .closing = Message{"Could not restore the backup: " + denied, "OH NOES", true},
       .configAfter = readOnly(kPlayers),
       .backupAfter = plain(kOlder)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchSetup setup;
    // The capture by reference is sound because c outlives both setup and the launcher, which end
    // with each turn of the loop.
    setup.prepare = [&c](const Launcher& l) {
      l.makeFolder("base");
      make(l, kConfig, c.config);
      make(l, kBackup, c.backup);
    };
    Launcher l(setup);

    l.click(c.op.button);
    const auto confirm = l.waitForMessageBox();
    // Has to be an ASSERT, since the lines below dereference the result.
    ASSERT_TRUE(confirm) << "no confirmation";
    EXPECT_EQ(confirm->text, c.op.text);
    EXPECT_EQ(confirm->title, c.op.title);
    EXPECT_EQ(confirm->buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(confirm->defaultId, IDCANCEL);  // a key that reaches it by accident says no
    EXPECT_TRUE(confirm->hasIcon);
    // An owned box stays above its owner, so the question cannot get lost behind the launcher.
    EXPECT_EQ(confirm->owner, l.window());
    l.answer(*confirm, c.answer);

    if (c.closing) {
      const auto box = l.waitForMessageBox();
      ASSERT_TRUE(box) << "no closing message";
      // A different handle shows that this is a new box and not the confirmation found a second
      // time.
      EXPECT_NE(box->hwnd, confirm->hwnd);
      EXPECT_EQ(box->text, c.closing->text);
      EXPECT_EQ(box->title, c.closing->title);
      EXPECT_EQ(box->buttons, std::vector<std::string>{"OK"});
      EXPECT_EQ(box->hasIcon, c.closing->warningIcon);
      l.answer(*box, IDOK);
    }
    // After a Cancel this is the check that nothing was reported; after an OK, that one report was
    // enough.
    EXPECT_FALSE(l.findMessageBox()) << "a message too many";
    EXPECT_TRUE(l.running());

    // Looked at only after the last box is answered, so a change made late, after the closing
    // message, has less chance of being missed.
    expectHolds(l, kConfig, c.configAfter);
    expectHolds(l, kBackup, c.backupAfter);
    // Nothing else is left in the folder: no temporary copy, no stray file.
    std::vector<std::string> names;
    // Backup comes before config because the vectors are compared in order. After a restore that
    // used the backup up, the list is just veskconfig.cfg; after a successful backup it holds both
    // names.
    if (c.backupAfter.kind != FileState::Absent) names.push_back("veskbackup.cfg");
    if (c.configAfter.kind != FileState::Absent) names.push_back("veskconfig.cfg");
    EXPECT_EQ(l.namesIn("base"), names);
    // These buttons must not save the launcher's options as a side effect; the setup gives it no
    // settings file.
    EXPECT_FALSE(l.fileExists(kSettingsFile));
  }
}

}  // namespace
}  // namespace vesk::e2e
