/*
 * Carries out a backup, reset or restore on real files and compares the boxes shown and the
 * folder's contents with what a table row expects. A ConfigCase describes the row: Nodes say what
 * stands under each name before and after. runCase turns the first Nodes into files with make,
 * lets run call the operation with RecordingDialogs and the real SystemFiles, then checks the last
 * Nodes with expectHolds. Finally it compares the full list from namesInBase, so a file no row
 * mentions fails too. Paths are relative, so the game folder must be the working directory
 * throughout.
 */
#pragma once
// The harness of the configuration buttons' tests. A case runs on real files: what "base" holds
// before, the answer to the confirmation, what must be shown, and what "base" must hold
// afterwards, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text_win32.h"
#else
#include <dirent.h>
#endif

#include "core/game.h"
#include "gameconfig/game_config.h"
#include "platform/files.h"
#include "tests/support/fakes.h"
#include "tests/support/known_names.h"
#include "tests/support/other_process.h"
#include "tests/support/temp_dir.h"

namespace vesk::testing {

// Copied during dynamic initialisation, which is sound because known_names.h, included above,
// defines the source string earlier in every unit that sees this header.
inline const std::string kConfig = kConfigFile;
inline const std::string kBackup = kBackupFile;

// What one of the two names holds.
struct Node {
  // Exactly one kind applies, so a file both hidden and read-only can't be expressed. The bytes
  // count for File, ReadOnly, Hidden and System, and are ignored for Absent and Folder.
  enum Kind { Absent, File, ReadOnly, Folder, Hidden, System } kind = Absent;
  std::string bytes;
};
inline Node absent() { return {}; }
inline Node file(std::string bytes) { return {Node::File, std::move(bytes)}; }
inline Node readOnly(std::string bytes) { return {Node::ReadOnly, std::move(bytes)}; }
inline Node folder() { return {Node::Folder, {}}; }
#ifdef _WIN32
inline Node hidden(std::string bytes) { return {Node::Hidden, std::move(bytes)}; }
inline Node systemFile(std::string bytes) { return {Node::System, std::move(bytes)}; }
#endif

// Absent creates nothing and removes nothing, so the path must be free beforehand; the parent
// folder must already exist.
inline void make(const std::string& path, const Node& node) {
  switch (node.kind) {
    case Node::Absent:
      break;
    case Node::Folder:
      makeDir(path);
      break;
    default:
      // The bytes go in before any attribute is set, since a read-only file would refuse the
      // write.
      writeBytes(path, node.bytes);
      if (node.kind == Node::ReadOnly) setReadOnly(path, true);
#ifdef _WIN32
      if (node.kind == Node::Hidden) setHidden(path);
      if (node.kind == Node::System) setSystem(path);
#endif
  }
}

inline void expectHolds(const std::string& path, const Node& node, const std::string& context) {
  SystemFiles files;
  SCOPED_TRACE(context + ": " + path);
  switch (node.kind) {
    case Node::Absent:
      EXPECT_FALSE(exists(path));
      break;
    case Node::Folder:
      // The two checks together tell a folder from a file: something is there, but it doesn't
      // count as a file.
      EXPECT_TRUE(exists(path));
      EXPECT_FALSE(files.FileExists(path));
      break;
    default:
      // A missing file ends only this function, as the checks below need one to read; the caller
      // goes on with its other names.
      ASSERT_TRUE(exists(path));
      EXPECT_EQ(readBytes(path), node.bytes);
      // Compared both ways: a ReadOnly node must still be read-only, and a plain one must not have
      // become so.
      EXPECT_EQ(files.isReadOnly(path), node.kind == Node::ReadOnly);
#ifdef _WIN32
      const DWORD a = GetFileAttributesW(win32::wide(path).c_str());
      EXPECT_EQ((a & FILE_ATTRIBUTE_HIDDEN) != 0, node.kind == Node::Hidden);
      EXPECT_EQ((a & FILE_ATTRIBUTE_SYSTEM) != 0, node.kind == Node::System);
#endif
  }
}

// The names in the configuration folder, sorted: no temporary or stray file may be left behind.
inline std::vector<std::string> namesInBase() {
  std::vector<std::string> names;
#ifdef _WIN32
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW(win32::wide(std::string(game::kConfigDir) + "\\*").c_str(), &d);
  // A folder that can't be listed gives the same empty result as one with nothing in it.
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = win32::narrow(d.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(h, &d));
  FindClose(h);
#else
  DIR* dir = opendir(std::string(game::kConfigDir).c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
#endif
  // Neither system promises an order of entries, so sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

inline const ShownBox kConfirmBackup{"Are you sure you want to back up your Vesk configuration?",
                                     ":O OH LOL!!", Buttons::OkCancel, Icon::Warning};
inline const ShownBox kConfirmReset{"Are you sure you want to reset your Vesk configuration?",
                                    ":O OH SNAPZ!!", Buttons::OkCancel, Icon::Warning};
inline const ShownBox kConfirmRestore{
    "Are you sure you want to restore your backed up Vesk configuration?", ":O OH LOL!!",
    Buttons::OkCancel, Icon::Warning};

inline const ShownBox kBackedUp{"Copied to veskbackup.cfg.", "OH WOWZ", Buttons::Ok, Icon::None};
inline const ShownBox kNothingToBackUp{"You don't have a veskconfig.cfg to back up.", ">_>",
                                       Buttons::Ok, Icon::None};
inline const ShownBox kDeleted{"veskconfig.cfg has been deleted.", "OH NOES", Buttons::Ok,
                               Icon::None};
inline const ShownBox kRestored{"Backup config restored.", "OH NOES0RZ", Buttons::Ok, Icon::None};
inline const ShownBox kNoBackup{"You don't have a backup.", ">_>", Buttons::Ok, Icon::None};

// The reason brings its own full stop: "Access denied." gives "Could not back up veskconfig.cfg:
// Access denied."
inline ShownBox backupFailed(const std::string& reason) {
  return {"Could not back up veskconfig.cfg: " + reason, "OH NOES", Buttons::Ok, Icon::Warning};
}
inline ShownBox deleteFailed(const std::string& reason) {
  return {"Could not delete veskconfig.cfg: " + reason, "OH NOES", Buttons::Ok, Icon::Warning};
}
inline ShownBox restoreFailed(const std::string& reason) {
  return {"Could not restore the backup: " + reason, "OH NOES", Buttons::Ok, Icon::Warning};
}

enum class Operation { Backup, Reset, Restore };

// The reference stays valid because it names one of the constants above, not a temporary.
inline const ShownBox& confirmationOf(Operation op) {
  return op == Operation::Backup  ? kConfirmBackup
         : op == Operation::Reset ? kConfirmReset
                                  : kConfirmRestore;
}

inline void run(Operation op, Dialogs& dialogs, Files& files) {
  switch (op) {
    case Operation::Backup:
      backupConfig(dialogs, files);
      break;
    case Operation::Reset:
      resetConfig(dialogs, files);
      break;
    case Operation::Restore:
      restoreBackup(dialogs, files);
      break;
  }
}

inline std::string describe(const std::vector<ShownBox>& shown) {
  std::string out = "shown:";
  for (const ShownBox& b : shown)
    out += "\n  \"" + b.text + "\" (" + b.title +
           (b.buttons == Buttons::Ok ? ", OK" : ", OK/Cancel") +
           (b.icon == Icon::Warning ? ", warning)" : ")");
  return out;
}

struct ConfigCase {
  std::string name;
  Operation op;
  Answer answer;
  // The state of kConfig and kBackup respectively.
  Node config, backup;              // before
  std::optional<ShownBox> closing;  // shown after the confirmation; none when cancelled
  Node configAfter, backupAfter;
  std::string holdOpen = {};      // a file another process holds open without sharing meanwhile
  std::string folderSuffix = {};  // added to the game folder's name
  // Further names in "base" (a leftover, say), before and after.
  std::vector<std::pair<std::string, Node>> others = {}, othersAfter = {};
};

// Runs one case in a fresh game folder with a "base" folder.
inline void runCase(const ConfigCase& c) {
  SCOPED_TRACE(c.name);
  TempGameDir dir(c.folderSuffix);
  makeDir(std::string(game::kConfigDir));
  make(kConfig, c.config);
  make(kBackup, c.backup);
  for (const auto& [name, node] : c.others) make(std::string(game::kConfigDir) + "\\" + name, node);
  RecordingDialogs dialogs;
  // Only the confirmation's answer is scripted; a closing box finds the queue empty and is
  // answered OK.
  dialogs.answers = {c.answer};
  {
#ifdef _WIN32
    // Lives only in this block: the other process must have let go before the checks below read
    // the file, which it doesn't share. The optional builds it in place, as it can't be copied,
    // and only when a row asks for it.
    std::optional<HeldByAnotherProcess> held;
    if (!c.holdOpen.empty()) held.emplace(c.holdOpen);
#else
    ASSERT_TRUE(c.holdOpen.empty()) << "only Win32 can hold a file open without sharing";
#endif
    SystemFiles files;
    run(c.op, dialogs, files);
  }
  // The confirmation is expected even when cancelled: a cancelled row expects one box, a row with
  // a closing box two, in that order.
  std::vector<ShownBox> expected{confirmationOf(c.op)};
  if (c.closing) expected.push_back(*c.closing);
  EXPECT_EQ(dialogs.shown, expected) << describe(dialogs.shown);
  expectHolds(kConfig, c.configAfter, c.name);
  expectHolds(kBackup, c.backupAfter, c.name);
  std::vector<std::string> names;
  // Bare names, as namesInBase returns them. An entry of `others` that `othersAfter` lacks must
  // therefore be gone, or it shows up as a surplus name.
  if (c.backupAfter.kind != Node::Absent) names.emplace_back(game::kBackupName);
  if (c.configAfter.kind != Node::Absent) names.emplace_back(game::kConfigName);
  for (const auto& [name, node] : c.othersAfter) {
    expectHolds(std::string(game::kConfigDir) + "\\" + name, node, c.name);
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(namesInBase(), names);
}

}  // namespace vesk::testing
