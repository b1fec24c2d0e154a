// The modder aids through the real program: the system menu's items, the command line they
// copy against what the stand-in game then receives, the desktop shortcut as the shell reads
// it, and the tooltips that Tab and the mouse bring up.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/clipboard_win32.h"
#include "tests/support/cut_text_lines.h"
#include "tests/support/known_names.h"
#include "tests/support/shell_link_header.h"
#include "ui/modder_aids.h"

namespace vesk::e2e {
namespace {

using vesk::testing::clipboardText;
using vesk::testing::kDefaultCommandLine;
using vesk::testing::kDefaultTail;
using vesk::testing::kLaunchTip;
using vesk::testing::kProgramAndSpace;
using vesk::testing::kSettingsFile;
using vesk::testing::oneLine;
using vesk::testing::putOnClipboard;

// The system menu as a user opens it (Alt+Space), or null when it does not appear. Another
// process cannot read a window's menu under Wine (GetSystemMenu gives it nothing), so the
// items are picked by keyboard and known by what they do; the texts are checked in process.
HWND openSystemMenu(Launcher& l) {
  PostMessageW(l.window(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
  l.sync();
  for (int i = 0; i < 500; ++i) {
    if (HWND menu = l.topLevelWindow(L"#32768")) return menu;
    Sleep(10);
  }
  return nullptr;
}

// Picks the item `fromBottom` places up from the menu's end.
void pickFromBottom(Launcher& l, int fromBottom) {
  for (int i = 0; i < fromBottom; ++i) l.pressKey(VK_UP);
  l.pressKey(VK_RETURN);
  // The menu posts its command as it closes, behind the message that the key's sync() waited
  // for: one more round lets the launcher handle the command too.
  l.sync();
}

// The first line of the stand-in's record, the command line it was started with, once it has
// written it.
std::string recordedCommandLine(const Launcher& l) {
  std::string record;
  for (int i = 0; i < 500 && record.find("\r\n---") == std::string::npos; ++i) {
    record = l.gameRecord();
    Sleep(10);
  }
  const std::string head = "command line: ";
  if (record.compare(0, head.size(), head) != 0) return "(no record)";
  return record.substr(head.size(), record.find("\r\n") - head.size());
}

// Where this prefix keeps one of its known folders, whether it is there or not.
std::wstring knownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring out;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path))) out = path;
  CoTaskMemFree(path);
  return out;
}

// The names in a folder, sorted.
std::vector<std::wstring> namesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

// A shortcut's place on this prefix's desktop (or in another of its known folders); nothing of
// that name is left behind.
class DesktopShortcut {
 public:
  explicit DesktopShortcut(const std::string& name, REFKNOWNFOLDERID folder = FOLDERID_Desktop) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    path_ = knownFolder(folder) + L"\\" + wide(name);
    remove();
  }
  ~DesktopShortcut() {
    remove();
    CoUninitialize();
  }
  DesktopShortcut(const DesktopShortcut&) = delete;
  DesktopShortcut& operator=(const DesktopShortcut&) = delete;
  const std::wstring& path() const { return path_; }
  bool exists() const { return GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }
  void remove() const {
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path_.c_str());
    RemoveDirectoryW(path_.c_str());
  }
  std::string bytes() const {
    std::string out;
    HANDLE h = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return "(missing)";
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
    CloseHandle(h);
    return out;
  }

  struct Read {
    std::string target, arguments, folder, icon;
    int iconIndex = -1;
    int showCommand = -1;
  };
  Read read() const {
    Read out;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_PPV_ARGS(&file))) &&
        SUCCEEDED(file->Load(path_.c_str(), STGM_READ))) {
      std::vector<wchar_t> b(4096, L'\0');
      const int n = static_cast<int>(b.size());
      if (SUCCEEDED(link->GetPath(b.data(), n, nullptr, SLGP_RAWPATH)))
        out.target = narrow(b.data());
      if (SUCCEEDED(link->GetArguments(b.data(), n))) out.arguments = narrow(b.data());
      if (SUCCEEDED(link->GetWorkingDirectory(b.data(), n))) out.folder = narrow(b.data());
      if (SUCCEEDED(link->GetIconLocation(b.data(), n, &out.iconIndex)))
        out.icon = narrow(b.data());
    }
    out.showCommand = testing::showCommandOf(bytes());
    if (file) file->Release();
    if (link) link->Release();
    return out;
  }

 private:
  std::wstring path_;
};

// "Create shortcut…" picked: the Save dialog it opens, owned by the window, on the desktop.
SaveDialog openShortcutDialog(Launcher& l) {
  l.systemCommand(kCreateShortcutCommand);
  const auto dialog = l.waitForSaveDialog();
  if (!dialog) throw std::runtime_error("no Save dialog came up");
  EXPECT_EQ(dialog->title, "Create shortcut");
  EXPECT_EQ(dialog->owner, l.window());
  EXPECT_EQ(dialog->folder, "Desktop");
  return *dialog;
}

// Options whose commands hold a space inside a field's text and a table's fragment.
void chooseSomeOptions(Launcher& l) {
  l.click("Check18");
  l.type("Text1", "two ");  // "two boltcutter", typed at the start: verbatim, unquoted
  l.click("Check26");
  l.pick("Combo4", 3);  // Trilinear
  l.click("Check15");
}
const std::string kChosenLine =
    "vesk.exe +image_filter GL_LINEAR_MIPMAP_LINEAR +seta g_tips 1 +set fs_game two boltcutter "
    "+seta com_showFPS 0 +seta pm_thirdpersonDeath 1 +seta pm_thirdpersonDeathMP 1 +vid_restart";

// From the bottom of the system menu, past "Paste setup" and "Open shortcut…": the shortcut,
// the console commands, the command line.
constexpr int kShortcutItem = 3, kConsoleCommandsItem = 4, kCommandLineItem = 5;

TEST(Modder, SystemMenuHasItsThreeItemsOnEveryWindow) {
  mouseOutOfTheWay();
  DesktopShortcut shortcut("Vesk.lnk");
  Launcher l;
  HWND menu = openSystemMenu(l);
  ASSERT_TRUE(menu) << "Alt+Space opened no menu";
  RECT area = l.windowRect();
  RECT menuRect{};
  GetWindowRect(menu, &menuRect);
  UnionRect(&area, &area, &menuRect);
  CreateDirectoryW(L"screenshots", nullptr);
  l.screenshotArea("screenshots\\system-menu.bmp", area);  // for the record: the texts
  ASSERT_TRUE(putOnClipboard(L"something else"));
  pickFromBottom(l, kCommandLineItem);
  EXPECT_FALSE(l.topLevelWindow(L"#32768"));
  EXPECT_EQ(clipboardText(), kDefaultCommandLine);

  ASSERT_TRUE(openSystemMenu(l));
  pickFromBottom(l, kConsoleCommandsItem);
  EXPECT_FALSE(l.topLevelWindow(L"#32768"));
  EXPECT_EQ(clipboardText(), kDefaultTail);
  EXPECT_FALSE(shortcut.exists());

  ASSERT_TRUE(openSystemMenu(l));
  pickFromBottom(l, kShortcutItem);
  const auto dialog = l.waitForSaveDialog();
  ASSERT_TRUE(dialog) << "no Save dialog came up";
  EXPECT_EQ(dialog->fileName, "Vesk.lnk");
  l.cancel(*dialog);
  EXPECT_FALSE(shortcut.exists());  // Cancel writes nothing

  // The window that "Reset options" makes anew has them too.
  l.click("Command4");
  auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  l.answer(*box, IDOK);
  l.waitForWindow();
  for (const auto& [item, copied] : {std::pair{kCommandLineItem, kDefaultCommandLine},
                                     std::pair{kConsoleCommandsItem, kDefaultTail}}) {
    ASSERT_TRUE(putOnClipboard(L"something else"));
    ASSERT_TRUE(openSystemMenu(l));
    pickFromBottom(l, item);
    EXPECT_EQ(clipboardText(), copied);
  }

  // Neither stored nor started anything.
  EXPECT_FALSE(l.fileExists(kSettingsFile));
  EXPECT_EQ(l.gameRecord(), "");
  EXPECT_TRUE(l.running());
}

// Alt+Space, then the item's letter, as a player who lives in the window menu picks them.
TEST(Modder, AltSpaceAndALetterPicksEachItem) {
  mouseOutOfTheWay();
  DesktopShortcut shortcut("Vesk.lnk");
  Launcher l;
  for (const auto& [key, copied] :
       {std::pair{'L', kDefaultCommandLine}, std::pair{'O', kDefaultTail}}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(putOnClipboard(L"something else"));
    ASSERT_TRUE(openSystemMenu(l));
    l.pressKey(static_cast<UINT>(key));
    l.sync();
    EXPECT_FALSE(l.topLevelWindow(L"#32768"));
    EXPECT_EQ(clipboardText(), copied);
  }
  ASSERT_TRUE(openSystemMenu(l));
  l.pressKey('H');
  const auto dialog = l.waitForSaveDialog();
  ASSERT_TRUE(dialog) << "H brought up no Save dialog";
  l.cancel(*dialog);
  EXPECT_FALSE(shortcut.exists());
  EXPECT_TRUE(l.running());
}

TEST(Modder, CopiedCommandLineIsTheOneTheGameReceives) {
  mouseOutOfTheWay();
  Launcher l;
  chooseSomeOptions(l);
  ASSERT_TRUE(putOnClipboard(L"something else"));
  l.systemCommand(kCopyCommandLineCommand);
  const std::string copied = clipboardText();
  EXPECT_EQ(copied, kChosenLine);
  // The console commands alone, for a store's launch options box or a script.
  ASSERT_TRUE(putOnClipboard(L"something else"));
  l.systemCommand(kCopyConsoleCommandsCommand);
  ASSERT_EQ(copied.substr(0, kProgramAndSpace.size()), kProgramAndSpace);
  EXPECT_EQ(clipboardText(), copied.substr(kProgramAndSpace.size()));
  EXPECT_FALSE(l.fileExists(kSettingsFile));
  EXPECT_EQ(l.gameRecord(), "");
  EXPECT_TRUE(l.running());
  EXPECT_FALSE(l.findMessageBox());

  // Launch's tip, brought up by the keyboard, shows the same line.
  std::optional<std::string> tip;
  for (int i = 0; i < 60 && !(l.focused() == "Command1" && tip); ++i) {
    l.pressTab();
    tip = l.tooltipShown();
  }
  ASSERT_EQ(l.focused(), "Command1");
  EXPECT_EQ(oneLine(tip.value_or("(no tip)")), oneLine(kLaunchTip + copied));
  // The mouse's tip shows the same, and follows what is typed while it is up.
  EXPECT_EQ(oneLine(hover(l, "Command1", true).value_or("(no tip)")), oneLine(kLaunchTip + copied));
  l.type("Text1", "x");  // at the caret: "two xboltcutter"
  const std::string typed =
      kLaunchTip +
      "vesk.exe +image_filter GL_LINEAR_MIPMAP_LINEAR "
      "+seta g_tips 1 +set fs_game two xboltcutter +seta com_showFPS 0 +seta pm_thirdpersonDeath 1 "
      "+seta pm_thirdpersonDeathMP 1 +vid_restart";
  EXPECT_EQ(oneLine(l.tooltipShown().value_or("(no tip)")), oneLine(typed));
  mouseOutOfTheWay();
  l.systemCommand(kCopyCommandLineCommand);
  EXPECT_EQ(kLaunchTip + clipboardText(), typed);
  l.systemCommand(kCopyConsoleCommandsCommand);
  EXPECT_EQ(kLaunchTip + kProgramAndSpace + clipboardText(), typed);

  l.click("Command1");
  ASSERT_TRUE(l.waitForExit());
  EXPECT_EQ(recordedCommandLine(l), typed.substr(kLaunchTip.size()));
}

// A stored text line holding a NUL or a lone LF, as a player's tool may leave it: the field, the
// copied command line, the game's and the file the launch writes all hold the line up to it.
TEST(Modder, AStoredTextLineIsCutTheSameInTheFieldTheCopyTheGameAndTheFile) {
  mouseOutOfTheWay();
  for (const testing::CutTextLine& row : testing::cutTextLines()) {
    SCOPED_TRACE(row.name);
    LaunchSetup setup;
    setup.files = {{"VeskLauncher.cfg", testing::settingsWith(row.stored)}};
    Launcher l(setup);
    EXPECT_EQ(l.text(row.field), row.shown);
    ASSERT_TRUE(putOnClipboard(L"something else"));
    l.systemCommand(kCopyCommandLineCommand);
    EXPECT_EQ(clipboardText(), row.commandLine);
    l.systemCommand(kCopyConsoleCommandsCommand);
    EXPECT_EQ(kProgramAndSpace + clipboardText(), row.commandLine);
    l.click("Command1");
    ASSERT_TRUE(l.waitForExit());
    EXPECT_EQ(recordedCommandLine(l), row.commandLine);
    EXPECT_EQ(l.readFile("VeskLauncher.cfg"), testing::settingsWith(row.written));
  }
}

// Another program holding the clipboard: each copy says so under its own title, and the
// clipboard keeps what it held.
TEST(Modder, ACopyThatFailsIsToldAndTheClipboardKeepsItsText) {
  mouseOutOfTheWay();
  Launcher l;
  for (const auto& [command, title] :
       {std::pair{kCopyCommandLineCommand, "Command line not copied"},
        std::pair{kCopyConsoleCommandsCommand, "Console commands not copied"}}) {
    SCOPED_TRACE(title);
    ASSERT_TRUE(putOnClipboard(L"something else"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    l.systemCommand(command);
    auto box = l.waitForMessageBox();
    CloseClipboard();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, title);
    // Not "Access denied.", which reads as a permissions problem.
    EXPECT_EQ(box->text,
              "Could not open the clipboard: another program is using the clipboard. Try again in "
              "a moment.");
    EXPECT_TRUE(box->hasIcon);
    l.answer(*box, IDOK);
    EXPECT_EQ(clipboardText(), "something else");
    EXPECT_TRUE(l.running());
  }
  EXPECT_FALSE(l.fileExists(kSettingsFile));
  EXPECT_EQ(l.gameRecord(), "");
}

// One shortcut per setup, each through the Save dialog under the name that says what it
// starts, each read back as the shell reads it; the dialog's own question guards an existing
// one, and Cancel writes nothing.
TEST(Modder, AShortcutForEachSetupThroughTheSaveDialog) {
  mouseOutOfTheWay();
  DesktopShortcut modShortcut("Vesk - two boltcutter.lnk");
  DesktopShortcut mapShortcut("Vesk - mptollhouse.lnk");
  ASSERT_FALSE(modShortcut.path().empty());
  Launcher l;
  chooseSomeOptions(l);

  SaveDialog dialog = openShortcutDialog(l);
  EXPECT_EQ(dialog.fileName, "Vesk - two boltcutter.lnk");
  RECT area = l.windowRect();
  RECT dialogRect{};
  GetWindowRect(dialog.hwnd, &dialogRect);
  UnionRect(&area, &area, &dialogRect);
  CreateDirectoryW(L"screenshots", nullptr);
  l.screenshotArea("screenshots\\shortcut-dialog.bmp", area);  // for the record
  l.cancel(dialog);
  EXPECT_FALSE(modShortcut.exists());
  EXPECT_FALSE(l.findMessageBox());

  dialog = openShortcutDialog(l);
  l.saveAs(dialog, dialog.fileName);
  ASSERT_TRUE(l.waitUntilClosed(dialog));
  EXPECT_FALSE(l.findMessageBox());
  ASSERT_TRUE(modShortcut.exists());

  // The second setup: no mod, the shipped user map, the developer mode.
  l.click("Check18");
  l.click("Check11");
  l.click("Check10");
  dialog = openShortcutDialog(l);
  EXPECT_EQ(dialog.fileName, "Vesk - mptollhouse.lnk");
  l.saveAs(dialog, dialog.fileName);
  ASSERT_TRUE(l.waitUntilClosed(dialog));
  EXPECT_FALSE(l.findMessageBox());

  const std::string mapArguments =
      "+image_filter GL_LINEAR_MIPMAP_LINEAR +seta developer 1 +map game/mptollhouse " +
      kDefaultTail + "+seta pm_thirdpersonDeath 1 +seta pm_thirdpersonDeathMP 1 +vid_restart";
  for (const auto& [shortcut, arguments] :
       {std::pair{&modShortcut, kChosenLine.substr(kProgramAndSpace.size())},
        std::pair{&mapShortcut, mapArguments}}) {
    SCOPED_TRACE(narrow(shortcut->path()));
    const auto read = shortcut->read();
    EXPECT_EQ(read.target, l.path("vesk.exe"));
    EXPECT_EQ(read.arguments, arguments);
    EXPECT_EQ(read.folder, l.folder());
    EXPECT_EQ(read.icon, l.path("vesk.exe"));
    EXPECT_EQ(read.iconIndex, 0);
  }

  // The same name again: the dialog asks; No keeps the older one, and so does Cancel then.
  l.click("Check23");  // a change the shortcut would carry
  const std::string older = mapShortcut.bytes();
  dialog = openShortcutDialog(l);
  l.saveAs(dialog, dialog.fileName);
  auto question = l.waitForBoxOwnedBy(dialog.hwnd);
  ASSERT_TRUE(question) << "an existing shortcut was replaced without a question";
  // The system's question (Wine's says "File already exists."), Yes or No.
  EXPECT_EQ(question->buttonIds, (std::vector<int>{IDYES, IDNO})) << question->text;
  l.answer(*question, IDNO);
  EXPECT_TRUE(IsWindowVisible(dialog.hwnd));
  l.cancel(dialog);
  EXPECT_EQ(mapShortcut.bytes(), older);
  // Yes replaces it.
  dialog = openShortcutDialog(l);
  l.saveAs(dialog, dialog.fileName);
  question = l.waitForBoxOwnedBy(dialog.hwnd);
  ASSERT_TRUE(question);
  l.answer(*question, IDYES);
  ASSERT_TRUE(l.waitUntilClosed(dialog));
  EXPECT_FALSE(l.findMessageBox());
  EXPECT_NE(mapShortcut.read().arguments.find("+seta com_showFPS 1 "), std::string::npos);
  EXPECT_EQ(modShortcut.read().arguments, kChosenLine.substr(kProgramAndSpace.size()));

  // One that cannot be replaced (read-only): the reason is told, and the window carries on.
  ASSERT_TRUE(SetFileAttributesW(mapShortcut.path().c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string readOnly = mapShortcut.bytes();
  dialog = openShortcutDialog(l);
  l.saveAs(dialog, dialog.fileName);
  question = l.waitForBoxOwnedBy(dialog.hwnd);
  ASSERT_TRUE(question);
  l.answer(*question, IDYES);
  ASSERT_TRUE(l.waitUntilClosed(dialog));
  auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Shortcut not created");
  EXPECT_EQ(box->text, "Could not create the shortcut \"" + narrow(mapShortcut.path()) +
                           "\": " + systemMessage(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(box->hasIcon);
  EXPECT_EQ(box->buttons, (std::vector<std::string>{"OK"}));
  l.answer(*box, IDOK);
  EXPECT_EQ(mapShortcut.bytes(), readOnly);
  EXPECT_TRUE(l.running());
  EXPECT_FALSE(l.fileExists(kSettingsFile));
  EXPECT_EQ(l.gameRecord(), "");

  // The dialog left the launcher in the game folder: Launch stores and starts there.
  l.click("Command1");
  ASSERT_TRUE(l.waitForExit());
  EXPECT_TRUE(l.fileExists(kSettingsFile));
  EXPECT_NE(l.waitForGameRecord(), "");
}

// A name typed with a dot of its own gets ".lnk" after it, so that it is a shortcut; when a file
// of that name is there, the dialog comes again with it, and asks before replacing it.
TEST(Modder, ANameTypedWithADotBecomesAShortcut) {
  mouseOutOfTheWay();
  DesktopShortcut typed("Vesk 1.5");
  DesktopShortcut shortcut("Vesk 1.5.lnk");
  Launcher l;
  SaveDialog dialog = openShortcutDialog(l);
  l.saveAs(dialog, "Vesk 1.5");
  ASSERT_TRUE(l.waitUntilClosed(dialog));
  EXPECT_FALSE(l.findMessageBox());
  EXPECT_FALSE(typed.exists());
  ASSERT_TRUE(shortcut.exists());
  EXPECT_EQ(shortcut.read().target, l.path("vesk.exe"));

  l.click("Check10");
  const std::string older = shortcut.bytes();
  dialog = openShortcutDialog(l);
  l.saveAs(dialog, "Vesk 1.5");
  ASSERT_TRUE(l.waitUntilClosed(dialog));
  const auto again = l.waitForSaveDialog();
  ASSERT_TRUE(again) << "replaced without a question";
  EXPECT_EQ(again->fileName, "Vesk 1.5.lnk");
  EXPECT_EQ(again->folder, "Desktop");
  EXPECT_EQ(shortcut.bytes(), older);
  l.saveAs(*again, again->fileName);
  const auto question = l.waitForBoxOwnedBy(again->hwnd);
  ASSERT_TRUE(question);
  l.answer(*question, IDYES);
  ASSERT_TRUE(l.waitUntilClosed(*again));
  EXPECT_NE(shortcut.read().arguments.find("+seta developer 1 "), std::string::npos);
  EXPECT_FALSE(typed.exists());
}

// Console commands longer than a shortcut holds are refused before the Save dialog asks where.
TEST(Modder, ATooLongShortcutIsRefusedBeforeTheDialog) {
  mouseOutOfTheWay();
  LaunchSetup setup;
  setup.files = {{kSettingsFile,
                  testing::settingsWith({{"Check18", "1"}, {"Text1", std::string(1100, 'm')}})}};
  Launcher l(setup);
  ASSERT_TRUE(l.checked("Check18"));
  l.systemCommand(kCreateShortcutCommand);
  const auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Shortcut not created");
  const std::size_t length =
      ("+seta g_tips 1 +set fs_game " + std::string(1100, 'm') + " +seta com_showFPS 0 ").size();
  EXPECT_EQ(box->text, "Could not create a shortcut: its console commands are " +
                           std::to_string(length) +
                           " characters long, and a shortcut holds at most 1023. Nothing was "
                           "written.");
  l.answer(*box, IDOK);
  EXPECT_FALSE(l.waitForSaveDialog(300));
  EXPECT_TRUE(l.running());
}

// A game folder of 252 characters: the game's path (261) is more than a shortcut holds, and
// the refusal says so rather than blaming the command line.
TEST(Modder, AShortcutThatCannotHoldTheGamesPathSaysSo) {
  mouseOutOfTheWay();
  DesktopShortcut shortcut("Vesk.lnk");
  LaunchSetup setup;
  setup.folderLength = 252;
  Launcher l(setup);
  const SaveDialog dialog = openShortcutDialog(l);
  l.saveAs(dialog, dialog.fileName);
  ASSERT_TRUE(l.waitUntilClosed(dialog));
  const auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Shortcut not created");
  EXPECT_EQ(box->text, "Could not create the shortcut \"" + narrow(shortcut.path()) +
                           "\": the saved shortcut did not hold the game's path whole, so it "
                           "was not kept; an older one stays as it was.");
  l.answer(*box, IDOK);
  EXPECT_FALSE(shortcut.exists());
  EXPECT_TRUE(l.running());
}

// Launch starts the game minimized with the focus, and a shortcut starts it the same way (it
// was shown normal before). Wine's shell starts any shortcut shown normal, whatever the file
// says, so what the shortcut holds is read as the shell reads it, beside what the game
// recorded of Launch's start.
TEST(Modder, AShortcutStartsTheGameAsLaunchDoes) {
  mouseOutOfTheWay();
  DesktopShortcut shortcut("Vesk.lnk");
  Launcher l;
  const SaveDialog dialog = openShortcutDialog(l);
  l.saveAs(dialog, dialog.fileName);
  ASSERT_TRUE(l.waitUntilClosed(dialog));
  EXPECT_FALSE(l.findMessageBox());
  const auto read = shortcut.read();
  EXPECT_EQ(read.target, l.path("vesk.exe"));
  EXPECT_EQ(read.folder, l.folder());
  l.click("Command1");
  ASSERT_TRUE(l.waitForExit());
  const std::string record = l.waitForGameRecord();
  EXPECT_NE(record.find("\r\nshow: " + std::to_string(SW_SHOWMINIMIZED) + "\r\n"),
            std::string::npos)
      << record;
  EXPECT_EQ(read.showCommand, SW_SHOWMINIMIZED) << "Launch's start:\n" << record;
}

std::string times(int n, const std::string& character) {
  std::string out;
  for (int i = 0; i < n; ++i) out += character;
  return out;
}

// A mod and a user map in wide characters: the dialog proposes a name that every file system
// holds (255 UTF-16 units on Windows, 255 bytes of UTF-8 under Wine), each part cut alike and
// marked, and the shortcut is made under it. Before, 45 emoji each made nothing and told
// nothing; 49 kana each told "File not found.".
TEST(Modder, AShortcutNamedInWideCharactersIsMadeUnderThatName) {
  mouseOutOfTheWay();
  const std::string emoji = "\xF0\x9F\x98\x80", kana = "\xE3\x82\xA2", mark = "\xE2\x80\xA6";
  struct Row {
    const char* name;
    std::string text;  // in the mod and the map fields
    std::string proposed;
  };
  const std::vector<Row> rows = {
      {"45 emoji", times(45, emoji),
       "Vesk - " + times(29, emoji) + mark + " - " + times(29, emoji) + mark + ".lnk"},
      {"49 kana", times(49, kana),
       "Vesk - " + times(39, kana) + mark + " - " + times(39, kana) + mark + ".lnk"},
  };
  const std::wstring desktop = knownFolder(FOLDERID_Desktop);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DesktopShortcut shortcut(row.proposed);
    const auto before = namesIn(desktop);
    LaunchSetup setup;
    setup.files = {
        {kSettingsFile,
         testing::settingsWith(
             {{"Check11", "1"}, {"Text2", row.text}, {"Check18", "1"}, {"Text1", row.text}})}};
    Launcher l(setup);
    const SaveDialog dialog = openShortcutDialog(l);
    EXPECT_EQ(dialog.fileName, row.proposed);
    l.saveAs(dialog, dialog.fileName);
    ASSERT_TRUE(l.waitUntilClosed(dialog));
    const auto box = l.findMessageBox();
    EXPECT_FALSE(box) << box->text;
    ASSERT_TRUE(shortcut.exists());
    EXPECT_EQ(shortcut.read().target, l.path("vesk.exe"));
    auto expected = before;
    expected.push_back(wide(row.proposed));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(desktop), expected) << "only the shortcut is new";
  }
}

// Presses Save with `name` typed, says Yes to the dialog's own question if it asks one (Wine's
// asks whether to replace a device), and returns once the dialog has closed.
void saveAnswering(Launcher& l, const SaveDialog& dialog, const std::string& name) {
  l.saveAs(dialog, name);
  const ULONGLONG end = GetTickCount64() + 10000;
  while (IsWindow(dialog.hwnd) && IsWindowVisible(dialog.hwnd) && GetTickCount64() < end) {
    if (const auto question = l.waitForBoxOwnedBy(dialog.hwnd, 50)) l.answer(*question, IDYES);
  }
  l.sync();
}

// A device's name, or one longer than the folder holds, is refused in the player's words,
// nothing is written, and the dialog comes again for another name. Before, a device's name
// told "Invalid handle."; a name past 255 bytes was cut by Wine without a word.
TEST(Modder, ANameTheFolderDoesNotTakeIsToldAndTheDialogComesAgain) {
  mouseOutOfTheWay();
  const std::string kana = "\xE3\x82\xA2";
  struct Row {
    std::string typed;
    std::string file;  // the shortcut it would make
    std::string why;
  };
  const std::string refused =
      "the folder cannot hold a file of that name (it may be too long). Choose a shorter name.";
  const auto device = [](const std::string& name) {
    return "Windows reserves the name \"" + name + "\" for a device. Choose another name.";
  };
  const std::vector<Row> rows = {
      {"con", "con.lnk", device("con")},
      {"NUL.txt", "NUL.txt.lnk", device("NUL")},
      {"aux", "aux.lnk", device("aux")},
      {"prn.lnk", "prn.lnk", device("prn")},
      {"com1", "com1.lnk", device("com1")},
      {"LPT9", "LPT9.lnk", device("LPT9")},
      // 300 bytes of UTF-8 in 104 characters, well short of where Wine's own dialog fails.
      {times(100, kana), times(100, kana) + ".lnk", refused},
  };
  const std::wstring desktop = knownFolder(FOLDERID_Desktop);
  const auto before = namesIn(desktop);
  DesktopShortcut made("Vesk - at last.lnk");
  Launcher l;
  SaveDialog dialog = openShortcutDialog(l);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    saveAnswering(l, dialog, row.typed);
    const auto box = l.waitForBoxOwnedBy(l.window());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Shortcut not created");
    EXPECT_EQ(box->text, "Could not create the shortcut \"" + narrow(desktop) + "\\" + row.file +
                             "\": " + row.why);
    EXPECT_TRUE(box->hasIcon);
    l.answer(*box, IDOK);
    const auto again = l.waitForSaveDialog();
    ASSERT_TRUE(again) << "the dialog did not come again";
    EXPECT_EQ(again->folder, "Desktop");
    EXPECT_EQ(again->fileName, "Vesk.lnk");  // the name it proposed
    EXPECT_EQ(again->owner, l.window());
    EXPECT_EQ(namesIn(desktop), before) << "something was written";
    dialog = *again;
  }
  // The dialog that came again makes the shortcut under a name the folder takes.
  l.saveAs(dialog, "Vesk - at last.lnk");
  ASSERT_TRUE(l.waitUntilClosed(dialog));
  EXPECT_FALSE(l.findMessageBox());
  EXPECT_TRUE(made.exists());
  EXPECT_TRUE(l.running());
}

// The profile's Desktop folder away for a test, back afterwards.
class DesktopAway {
 public:
  DesktopAway() : desktop_(knownFolder(FOLDERID_Desktop)), away_(desktop_ + L" (away for a test)") {
    moved_ = MoveFileW(desktop_.c_str(), away_.c_str());
  }
  ~DesktopAway() {
    if (moved_) MoveFileW(away_.c_str(), desktop_.c_str());
  }
  DesktopAway(const DesktopAway&) = delete;
  DesktopAway& operator=(const DesktopAway&) = delete;
  bool moved() const { return moved_; }

 private:
  std::wstring desktop_, away_;
  bool moved_ = false;
};

// A profile without a Desktop folder still gets the Save dialog (it opens in the profile, or
// else the game folder; TheDialogsFolderIsTheFirstThatExists): before, "Create shortcut…" was
// refused. Wine's own dialog, whose folders hang from the desktop, then shows no folder and
// saves nothing: Cancel is what works there, and it writes nothing.
TEST(Modder, WithoutADesktopFolderTheSaveDialogStillComes) {
  mouseOutOfTheWay();
  const std::wstring profile = knownFolder(FOLDERID_Profile);
  DesktopAway away;
  ASSERT_TRUE(away.moved());
  const auto before = namesIn(profile);
  Launcher l;
  l.systemCommand(kCreateShortcutCommand);
  const auto dialog = l.waitForSaveDialog(3000);
  if (!dialog) {
    const auto box = l.findMessageBox();
    FAIL() << "no Save dialog came up" << (box ? ": " + box->text : std::string());
  }
  EXPECT_EQ(dialog->title, "Create shortcut");
  EXPECT_EQ(dialog->owner, l.window());
  EXPECT_EQ(dialog->fileName, "Vesk.lnk");
  l.cancel(*dialog);
  EXPECT_FALSE(l.findMessageBox());
  EXPECT_TRUE(l.running());
  EXPECT_EQ(namesIn(profile), before);
}

// Launch's tip with a long command line: it wraps between commands only. For the record, a
// screenshot of it beside the window.
TEST(Modder, LaunchTipWithALongCommandLine) {
  mouseOutOfTheWay();
  Launcher l;
  chooseSomeOptions(l);
  for (const char* box : {"Check2", "Check10", "Check13", "Check14", "Check16", "Check19",
                          "Check21", "Check23", "Check27"})
    l.click(box);
  l.systemCommand(kCopyCommandLineCommand);
  const std::string line = clipboardText();
  const auto tip = hover(l, "Command1", true);
  ASSERT_TRUE(tip) << "no tip came up";
  EXPECT_EQ(oneLine(*tip), oneLine(kLaunchTip + line));
  HWND shown = l.topLevelWindow(L"tooltips_class32");
  ASSERT_TRUE(shown);
  RECT area = l.windowRect();
  RECT tipRect{};
  GetWindowRect(shown, &tipRect);
  UnionRect(&area, &area, &tipRect);
  CreateDirectoryW(L"screenshots", nullptr);
  l.screenshotArea("screenshots\\launch-tooltip.bmp", area);
  mouseOutOfTheWay();
}

TEST(Modder, TabAndTheMouseBringUpTips) {
  mouseOutOfTheWay();
  Launcher l;
  EXPECT_FALSE(l.tooltipShown());
  l.pressTab();
  ASSERT_EQ(l.focused(), "Command3");
  EXPECT_EQ(l.tooltipShown().value_or("(no tip)"),
            "Deletes the game's configuration, base\\veskconfig.cfg.");
  for (const char* next : {"Command4", "Check22", "Check14", "Check6", "Check1"}) {
    l.pressTab();
    ASSERT_EQ(l.focused(), next);
  }
  EXPECT_EQ(l.tooltipShown().value_or("(no tip)"),
            "By the quality preset chosen:\n"
            "Low: +exec lowquality.cfg\n"
            "Medium: +exec mediumquality.cfg\n"
            "High: +exec highquality.cfg\n"
            "Ultra: +exec ultraquality.cfg\n"
            "Any other text: nothing\n"
            "Then +vid_restart at the end");

  // The record: the window with the tip under "Quality override".
  HWND tip = l.topLevelWindow(L"tooltips_class32");
  ASSERT_TRUE(tip);
  RECT area = l.windowRect();
  RECT tipRect{};
  GetWindowRect(tip, &tipRect);
  UnionRect(&area, &area, &tipRect);
  CreateDirectoryW(L"screenshots", nullptr);
  l.screenshotArea("screenshots\\tooltip.bmp", area);

  // A greyed field gets no input, but its tip still says what it is for.
  ASSERT_FALSE(l.enabled("Text5"));
  EXPECT_EQ(hover(l, "Text5").value_or("(no tip)"),
            "Display refresh rate, used when \"Refresh rate override\" is checked:\n"
            "+seta r_displayrefresh <this text>\nSent exactly as typed, without quotes.");
}

}  // namespace
}  // namespace vesk::e2e
