#pragma once
// Plays the user against the real VeskLauncher.exe: starts it in a fresh game folder, finds
// its window and controls by the control table's names, clicks, types, picks, presses keys,
// reads what the window shows, answers message boxes and checks the files left behind.
//
// Everything that acts is posted, as input would be, because a handler may open a modal box
// and only return once it is answered. After an action, `sync()` (done by every action
// helper) waits until the launcher has handled all that was posted before it.
#include <windows.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/wide_text_win32.h"

namespace vesk::e2e {

// A message box of the launcher, as shown.
struct BoxInfo {
  HWND hwnd = nullptr;
  HWND owner = nullptr;
  std::string title;
  std::string text;
  bool hasIcon = false;
  std::vector<std::string> buttons;  // captions, in the box's order ("OK", "Cancel")
  std::vector<int> buttonIds;        // IDOK, IDCANCEL, ...
  // The button drawn as the default (BS_DEFPUSHBUTTON), 0 for none. (Under Wine DM_GETDEFID
  // keeps naming OK where a box made another button its default.)
  int defaultId = 0;
  int focusId = 0;  // the button with the keyboard focus, which Enter presses; 0 for none
  LONG exStyle = 0;
};

// Where one key message of a held key went: the class of its top-level window
// ("VeskLauncherForm", "#32770") and the id of the control in it that had the focus.
struct KeyTarget {
  std::string window;
  int id = 0;
  bool operator==(const KeyTarget&) const = default;
};
inline void PrintTo(const KeyTarget& t, std::ostream* os) { *os << t.window << ":" << t.id; }

// The system's Save dialog that the launcher shows, as shown.
struct SaveDialog {
  HWND hwnd = nullptr;
  HWND owner = nullptr;
  std::string title;
  std::string folder;    // what its "Save in" list shows
  std::string fileName;  // the name in its field
  HWND nameField = nullptr;
};

class Launcher;

struct LaunchSetup {
  // An existing folder to run in, kept afterwards; empty: a fresh temporary one, removed.
  std::string folder;
  // A fresh folder whose full path has exactly this many characters, made of nested folders
  // (0: the usual short one). Wine starts no process in a folder of 259 characters or more.
  std::size_t folderLength = 0;
  // The program to copy into the folder as VeskLauncher.exe; empty: the one built with the
  // tests.
  std::string launcher;
  // The stand-in game is put in the folder as vesk.exe unless this is false.
  bool withGame = true;
  // The launcher is copied into the folder unless this is false: a folder the test may not
  // write to holds it already.
  bool copyLauncher = true;
  // Further files, by path relative to the folder ("base\\veskconfig.cfg"), with their bytes.
  // Folders on the way are made.
  std::vector<std::pair<std::string, std::string>> files;
  // Anything else the folder needs before the launcher starts in it (a folder, an attribute).
  std::function<void(const Launcher&)> prepare;
  // Wait for the main window before the constructor returns. A test expecting the launcher
  // to end (or to show a box) before any window appears turns this off.
  bool waitForWindow = true;
};

// One run of the launcher in its own temporary game folder; ends it and removes the folder.
class Launcher {
 public:
  explicit Launcher(LaunchSetup setup = {});
  ~Launcher();
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // --- The game folder.
  const std::string& folder() const { return folder_; }
  std::string path(const std::string& relative) const;  // absolute
  bool fileExists(const std::string& relative) const;
  std::string readFile(const std::string& relative) const;  // throws when missing
  void writeFile(const std::string& relative, const std::string& bytes) const;
  void removeFile(const std::string& relative) const;  // throws when it cannot
  void makeFolder(const std::string& relative) const;
  void setAttributes(const std::string& relative, DWORD attributes) const;
  DWORD attributes(const std::string& relative) const;  // INVALID_FILE_ATTRIBUTES when missing
  // The names in a folder of the game folder ("" for itself), sorted; "." and ".." left out.
  std::vector<std::string> namesIn(const std::string& relative) const;
  // Puts the stand-in game in the folder as vesk.exe, as a player would copy the game there.
  void putGame() const;
  // What the stand-in game recorded (vesk-started.txt), or empty when it never ran.
  std::string gameRecord() const;
  // The record once the game has written a whole one; throws when none comes within `ms`.
  std::string waitForGameRecord(DWORD ms = 10000) const;

  // --- The process.
  DWORD processId() const { return process_.dwProcessId; }
  bool running() const;
  // The exit code once the launcher has ended, or nothing when it still runs after `ms`.
  std::optional<DWORD> waitForExit(DWORD ms = 10000);

  // --- The main window (Form1). Throws when it does not appear within `ms`.
  HWND waitForWindow(DWORD ms = 10000);
  HWND window() const { return window_; }
  // The launcher's main window if one is on screen now, else null; changes nothing.
  HWND findWindow() const;
  // The control named as in the control table, found by its id under its parent.
  HWND control(std::string_view name) const;
  // Its rectangle relative to the window's client area, in pixels.
  RECT rect(std::string_view name) const;
  RECT clientRect() const;  // in screen coordinates
  RECT windowRect() const;  // in screen coordinates
  UINT dpi() const;         // the window's DPI
  std::string windowTitle() const;
  std::string className(std::string_view name) const;
  LONG style(std::string_view name) const;

  // --- Reading what a control shows.
  bool checked(std::string_view name) const;
  bool enabled(std::string_view name) const;
  std::string text(std::string_view name) const;  // caption, or a field's text
  std::vector<std::string> listEntries(std::string_view combo) const;
  int textLimit(std::string_view field) const;  // EM_GETLIMITTEXT of its edit
  // The control that has the keyboard focus, by name, or empty when none of the table.
  std::string focused() const;

  // --- Acting as the user; each returns once the launcher has handled it (see sync()).
  void click(std::string_view name);                         // BM_CLICK, or a mouse click on Image1
  void type(std::string_view field, std::string_view text);  // WM_CHAR per character
  void pick(std::string_view combo, int index);  // a list entry, as chosen from the list
  void pressKey(UINT vk);                        // to the control with the focus
  // Holds a key down as a keyboard does: a key-down, then repeated key-downs (bit 30 set) every
  // `everyMs` for `ms`, then the key-up, each to whatever has the focus at that moment (the
  // button of a message box, say). Returns where they went, in order, each target once per
  // run of messages it got.
  std::vector<KeyTarget> holdKey(UINT vk, DWORD ms = 800, DWORD everyMs = 33);
  void pressTab() { pressKey(VK_TAB); }
  void closeWindow();  // the close box (SC_CLOSE)
  // Waits until the launcher has handled everything posted to it so far. Works while one of
  // its message boxes is open. When the window was destroyed on the way and the launcher
  // goes on, it waits for the window that takes its place (window() then names it), or for a
  // message box shown before that window appears (window() is then null).
  void sync();

  // --- Message boxes of the launcher.
  std::optional<BoxInfo> findMessageBox() const;
  std::optional<BoxInfo> waitForMessageBox(DWORD ms = 10000) const;
  // Presses the button with this id (IDOK, IDCANCEL) and waits until the box is gone.
  void answer(const BoxInfo& box, int buttonId);
  // A box that another of the launcher's windows owns (the Save dialog's question).
  std::optional<BoxInfo> waitForBoxOwnedBy(HWND owner, DWORD ms = 10000) const;

  // --- The system's Save dialog (Wine's: its file name field is cmb13).
  std::optional<SaveDialog> waitForSaveDialog(DWORD ms = 10000) const;
  // Puts `name` in its field and presses Save; a question may come before it closes.
  void saveAs(const SaveDialog& dialog, const std::string& name);
  // Presses Cancel and waits until it is gone.
  void cancel(const SaveDialog& dialog);
  // Waits until it is gone and the launcher has carried on; false when it is still there.
  bool waitUntilClosed(const SaveDialog& dialog, DWORD ms = 10000);

  // --- The record: a picture of the window as on screen, as a 24-bit BMP.
  void screenshot(const std::string& bmpPath) const;
  // The same for any part of the screen (the window with a tooltip beside it, say).
  void screenshotArea(const std::string& bmpPath, const RECT& screenArea) const;

  // What is on screen in an area, once the window is painted: row by row from the top,
  // each pixel as 0xRRGGBB.
  struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned> rgb;
    unsigned at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
  };
  Pixels pixels(const RECT& screenArea) const;

  // --- The window's system menu and its other top-level windows.
  // A command of the system menu, as picking it sends it (WM_SYSCOMMAND), then sync().
  void systemCommand(UINT id);
  // A visible top-level window of the launcher of this class ("tooltips_class32"), or null.
  HWND topLevelWindow(const std::wstring& className) const;
  // The text of the launcher's tooltip while one is on screen; nothing while none is.
  std::optional<std::string> tooltipShown() const;

 private:
  std::string folder_;
  bool ownFolder_ = true;
  std::string topFolder_;  // what the destructor removes: the folder, or the first of its nest

  BoxInfo boxInfo(HWND h) const;
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

// Wine's choice of DLLs for every VeskLauncher.exe in this prefix, for the holder's time only
// (the e2e cases run one at a time): each name ("uxtheme") with its load order ("native,builtin"
// to prefer a file beside the launcher, as Windows does; "" for none at all, a DLL the system
// lacks).
class LauncherDllOverrides {
 public:
  using Orders = std::vector<std::pair<std::string, std::string>>;  // name, load order
  explicit LauncherDllOverrides(const Orders& orders);
  ~LauncherDllOverrides();
  LauncherDllOverrides(const LauncherDllOverrides&) = delete;
  LauncherDllOverrides& operator=(const LauncherDllOverrides&) = delete;
};

// Helpers shared by the tests; the text conversions and the system's text for an error code
// are the launcher's own.
using win32::narrow;
using win32::systemMessage;
using win32::wide;
std::string windowText(HWND h);  // WM_GETTEXT, works across processes
std::string classOf(HWND h);

}  // namespace vesk::e2e
