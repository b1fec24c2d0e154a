// A setup back into the window through the real program: made by clicks, copied in each of
// the forms players trade it in, pasted into a fresh window that then shows the same and
// starts the game with the same line; a shortcut made by "Create shortcut…" opened again
// with "Open shortcut…"; and a paste that is refused changing nothing.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "core/launch_options.h"
#include "tests/e2e/driver.h"
#include "tests/support/clipboard_win32.h"
#include "tests/support/known_names.h"
#include "ui/modder_aids.h"
#include "ui/setup_paste.h"

namespace vesk::e2e {
namespace {

using vesk::testing::clipboardText;
using vesk::testing::kSettingsFile;
using vesk::testing::putOnClipboard;

// Every control as the window shows it: its check or text, and whether it is enabled.
std::vector<std::string> shownState(const Launcher& l) {
  std::vector<std::string> out;
  for (const OptionRow& e : optionRows()) {
    std::string state = std::string(e.name) + (l.enabled(e.name) ? " enabled" : " disabled");
    state += e.kind == OptionKind::Check ? (l.checked(e.name) ? ", checked" : ", unchecked")
                                         : ": " + l.text(e.name);
    out.push_back(state);
  }
  return out;
}

// The first line of the stand-in's record, the command line it was started with.
std::string recordedCommandLine(const Launcher& l) {
  const std::string record = l.waitForGameRecord();
  const std::string head = "command line: ";
  if (record.compare(0, head.size(), head) != 0) return "(no record)";
  return record.substr(head.size(), record.find("\r\n") - head.size());
}

std::string copiedCommandLine(Launcher& l) {
  l.systemCommand(kCopyCommandLineCommand);
  return clipboardText();
}

// Alt+Space and a letter, as a player who lives in the window menu picks an item.
void pickByKey(Launcher& l, char key) {
  PostMessageW(l.window(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
  l.sync();
  for (int i = 0; i < 500 && !l.topLevelWindow(L"#32768"); ++i) Sleep(10);
  ASSERT_TRUE(l.topLevelWindow(L"#32768")) << "Alt+Space opened no menu";
  l.pressKey(static_cast<UINT>(key));
  l.sync();  // the menu posts its command as it closes
  EXPECT_FALSE(l.topLevelWindow(L"#32768"));
}

// A setup of clicks and typing: texts with spaces, a "+" and nothing at all, a list entry of
// each kind, a level after the quicksave's lock came and went, and a video restart.
void clickASetup(Launcher& l) {
  l.click("Check18");
  l.type("Text1", "two +");  // at the start: "two +boltcutter"
  l.click("Check12");
  l.click("Check12");  // released: the level box is free again
  l.click("Check3");
  l.pick("Combo1", 4);  // Hollow Signal
  l.click("Check9");
  PostMessageW(l.control("Text3"), EM_SETSEL, 0, -1);
  l.type("Text3", "\b");  // the field of view left empty
  l.click("Check6");
  l.pick("Combo3", 8);  // 1600x1200
  l.click("Check11");
  l.type("Text2", "my maps/");  // "my maps/game/mptollhouse"
  for (const char* box : {"Check2", "Check15", "Check23", "Check27"}) l.click(box);
}
const std::string kClickedLine =
    "vesk.exe +seta com_AllowConsole 1 +map game/cisternc.map +seta r_mode 8 +seta g_fov  "
    "+map my maps/game/mptollhouse +seta g_tips 1 +seta r_jitter 1 +set fs_game two +boltcutter "
    "+seta com_showFPS 1 +seta pm_thirdpersonDeath 1 +seta pm_thirdpersonDeathMP 1 +vid_restart";

void expectNothingStoredOrStarted(const Launcher& l) {
  EXPECT_FALSE(l.fileExists(kSettingsFile));
  EXPECT_EQ(l.gameRecord(), "");
  EXPECT_TRUE(l.running());
}

TEST(SetupPaste, ASetupCopiedInEachFormShowsTheSameInAFreshWindowAndLaunchesTheSame) {
  SetCursorPos(0, 0);
  std::vector<std::string> made;
  std::string commands;
  {
    Launcher source;
    clickASetup(source);
    ASSERT_EQ(copiedCommandLine(source), kClickedLine);
    source.systemCommand(kCopyConsoleCommandsCommand);
    commands = clipboardText();
    made = shownState(source);
  }
  struct Form {
    std::string name;
    std::string text;
  };
  const std::vector<Form> forms = {
      {"the command line, by Alt+Space and P", kClickedLine},
      {"the console commands alone, from a chat with line breaks", "\r\n" + commands + "\r\n"},
      {"a shortcut's Target text", "\"C:\\Games\\Vesk copy\\vesk.exe\" " + commands},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    Launcher l;
    ASSERT_TRUE(putOnClipboard(wide(form.text)));
    if (&form == &forms.front())
      pickByKey(l, 'P');
    else
      l.systemCommand(kPasteSetupCommand);
    EXPECT_FALSE(l.findMessageBox());
    EXPECT_EQ(shownState(l), made);
    EXPECT_EQ(copiedCommandLine(l), kClickedLine);
    expectNothingStoredOrStarted(l);  // nothing is stored until Launch
    l.click("Command1");
    ASSERT_TRUE(l.waitForExit());
    EXPECT_EQ(recordedCommandLine(l), kClickedLine);
  }
}

// A shortcut's place on this prefix's desktop; nothing of that name is left behind.
class DesktopFile {
 public:
  explicit DesktopFile(const std::string& name) {
    PWSTR desktop = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_DEFAULT, nullptr, &desktop)))
      path_ = std::wstring(desktop) + L"\\" + wide(name);
    CoTaskMemFree(desktop);
    DeleteFileW(path_.c_str());
  }
  ~DesktopFile() { DeleteFileW(path_.c_str()); }
  DesktopFile(const DesktopFile&) = delete;
  DesktopFile& operator=(const DesktopFile&) = delete;
  bool exists() const { return GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }

 private:
  std::wstring path_;
};

TEST(SetupPaste, AShortcutMadeByCreateShortcutOpensInAFreshWindow) {
  SetCursorPos(0, 0);
  const std::string name = "Vesk - two +boltcutter - mptollhouse - Hollow Signal.lnk";
  DesktopFile shortcut(name);
  std::vector<std::string> made;
  {
    Launcher source;
    clickASetup(source);
    made = shownState(source);
    source.systemCommand(kCreateShortcutCommand);
    const auto dialog = source.waitForSaveDialog();
    ASSERT_TRUE(dialog) << "no Save dialog came up";
    EXPECT_EQ(dialog->fileName, name);
    source.saveAs(*dialog, dialog->fileName);
    ASSERT_TRUE(source.waitUntilClosed(*dialog));
    EXPECT_FALSE(source.findMessageBox());
  }
  ASSERT_TRUE(shortcut.exists());

  Launcher l;
  const std::vector<std::string> fresh = shownState(l);
  // Cancel changes nothing.
  l.systemCommand(kOpenShortcutCommand);
  auto dialog = l.waitForSaveDialog();  // any file dialog of the launcher's
  ASSERT_TRUE(dialog) << "no Open dialog came up";
  EXPECT_EQ(dialog->title, "Open shortcut");
  EXPECT_EQ(dialog->owner, l.window());
  EXPECT_EQ(dialog->folder, "Desktop");
  l.cancel(*dialog);
  EXPECT_FALSE(l.findMessageBox());
  EXPECT_EQ(shownState(l), fresh);

  pickByKey(l, 'E');
  dialog = l.waitForSaveDialog();
  ASSERT_TRUE(dialog) << "Alt+Space and E brought up no Open dialog";
  l.saveAs(*dialog, name);  // typed in its field, then Open
  ASSERT_TRUE(l.waitUntilClosed(*dialog));
  EXPECT_FALSE(l.findMessageBox());
  EXPECT_EQ(shownState(l), made);
  EXPECT_EQ(copiedCommandLine(l), kClickedLine);
  expectNothingStoredOrStarted(l);
  // The dialog left the launcher in the game folder: Launch stores and starts there.
  l.click("Command1");
  ASSERT_TRUE(l.waitForExit());
  EXPECT_TRUE(l.fileExists(kSettingsFile));
  EXPECT_EQ(recordedCommandLine(l), kClickedLine);
}

TEST(SetupPaste, ARefusedPasteChangesNothingAndSaysWhatWasNotUnderstood) {
  SetCursorPos(0, 0);
  Launcher l;
  l.click("Check9");
  l.type("Text3", "1");
  l.click("Check12");
  const std::vector<std::string> before = shownState(l);
  const std::string line = copiedCommandLine(l);
  const std::string pasted = "vesk.exe +seta g_tips 1 +seta com_showFPS 0 +seta r_gamma 1.2";
  ASSERT_TRUE(putOnClipboard(wide(pasted)));
  l.systemCommand(kPasteSetupCommand);
  auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Setup not pasted");
  EXPECT_EQ(box->text,
            "Could not paste the setup: the launcher has no option that sends \"r_gamma\". The "
            "window was left as it was.");
  EXPECT_TRUE(box->hasIcon);
  EXPECT_EQ(box->buttons, (std::vector<std::string>{"OK"}));
  RECT area = l.windowRect();
  RECT boxRect{};
  GetWindowRect(box->hwnd, &boxRect);
  UnionRect(&area, &area, &boxRect);
  CreateDirectoryW(L"screenshots", nullptr);
  l.screenshotArea("screenshots\\setup-not-pasted.bmp", area);  // for the record: the words
  l.answer(*box, IDOK);
  EXPECT_EQ(shownState(l), before);
  EXPECT_EQ(clipboardText(), pasted);  // what the player copied stays theirs
  EXPECT_EQ(copiedCommandLine(l), line);
  expectNothingStoredOrStarted(l);
}

}  // namespace
}  // namespace vesk::e2e
