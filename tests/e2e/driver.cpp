/*
 * Drives a real launcher process from outside: lays out a game folder, starts the launcher in it,
 * works its window with messages and reads back texts, states, files and pixels. Input is posted
 * to the launcher's queue while questions are sent with a time limit, and sync() joins the two by
 * waiting until what was posted before it has been handled. The methods share window_:
 * waitForWindow and sync set it, waitForExit clears it, and control lookups start from it, so a
 * window must have been found before a control is named. Steps that cannot be done throw
 * std::runtime_error, and waits poll against a deadline.
 */
#include "tests/e2e/driver.h"

#include <dlgs.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <stdexcept>

#include "platform/handles_win32.h"
#include "tests/support/known_names.h"
#include "tests/support/temp_dir.h"
#include "ui/control_table.h"

#ifndef VESK_E2E_LAUNCHER
#error "VESK_E2E_LAUNCHER must name VeskLauncher.exe"
#endif
#ifndef VESK_E2E_STANDIN
#error "VESK_E2E_STANDIN must name the stand-in game"
#endif

namespace vesk::e2e {
namespace {

constexpr UINT kReplyMs = 5000;  // a launcher that does not answer a message for this long hangs
constexpr DWORD kPollMs = 10;
constexpr wchar_t kWindowClass[] = L"VeskLauncherForm";

// Thrown rather than returned, so the code after a check can rely on what was checked.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// The call's own return value tells whether an answer came, and the answer itself arrives in
// result, so a reply of 0 is not taken for a failure. A sent message is handled ahead of posted
// ones: call sync() first when the answer depends on posted input.
LRESULT ask(HWND h, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(h, message, wParam, lParam, SMTO_ABORTIFHUNG, kReplyMs, &result))
    fail("the launcher did not answer message " + std::to_string(message));
  return static_cast<LRESULT>(result);
}

// Only queues the message and returns before it is handled; sync() is what waits for its effect.
void post(HWND h, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  if (!PostMessageW(h, message, wParam, lParam))
    fail("could not post message " + std::to_string(message));
}

// A program built next to this one, named by its build path; under Wine a POSIX path resolves
// on the current drive, so make it whole first.
std::wstring fullPath(const char* path) {
  std::wstring p = wide(path);
  wchar_t out[MAX_PATH * 2];
  DWORD n = GetFullPathNameW(p.c_str(), static_cast<DWORD>(std::size(out)), out, nullptr);
  // When the buffer is too small the call returns the size it needs, so a result of at least the
  // buffer's size is a failure as much as 0 is.
  if (n == 0 || n >= std::size(out)) fail("cannot resolve " + std::string(path));
  return out;
}

// Makes each folder above the file, but not the last component. The search starts at 3 to step
// over "C:\": for C:\a\b\f.txt it makes C:\a, then C:\a\b. Results are ignored because a folder
// that already exists is the usual case; a real failure shows when the caller creates the file or
// folder itself.
void makeParents(const std::wstring& file) {
  for (std::size_t i = file.find(L'\\', 3); i != std::wstring::npos; i = file.find(L'\\', i + 1))
    CreateDirectoryW(file.substr(0, i).c_str(), nullptr);
}

// Carries the question into EnumWindows and the answer out of it; found stays null when no window
// matches.
struct FindTopLevel {
  DWORD pid;
  const wchar_t* cls;
  HWND found = nullptr;
};

// Skips hidden windows, so a window that is created but not yet shown counts as absent. Returning
// FALSE ends the enumeration at the first match. The box and Save dialog searches below put their
// own condition in front and then hand over to this.
BOOL CALLBACK findTopLevel(HWND h, LPARAM param) {
  auto* f = reinterpret_cast<FindTopLevel*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid != f->pid || !IsWindowVisible(h)) return TRUE;
  wchar_t cls[64];
  if (!GetClassNameW(h, cls, static_cast<int>(std::size(cls))) || wcscmp(cls, f->cls) != 0)
    return TRUE;
  f->found = h;
  return FALSE;
}

HWND topLevelOf(DWORD pid, const wchar_t* cls) {
  FindTopLevel f{pid, cls};
  EnumWindows(findTopLevel, reinterpret_cast<LPARAM>(&f));
  return f.found;
}

// Tells whether neither the window nor a visible descendant has an area waiting to be redrawn. The
// FALSE keeps the question from erasing the background itself.
bool painted(HWND h) {
  if (GetUpdateRect(h, nullptr, FALSE)) return false;
  for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsWindowVisible(c) && !painted(c)) return false;
  return true;
}

// A text field is its own edit control, while a drop-down holds one as a child; callers can name
// either kind.
HWND editOf(HWND field) {
  if (classOf(field) == "Edit") return field;
  HWND edit = FindWindowExW(field, nullptr, L"Edit", nullptr);
  if (!edit) fail("the field has no edit control");
  return edit;
}

// With the process id it makes the folder name distinct for each Launcher of this process and
// between test processes running at the same time.
std::atomic<int> folderCounter{0};

// The file behind a path, by volume and index: a process's image name may be spelled another
// way than the path it was started from.
bool sameFile(const std::wstring& a, const std::wstring& b) {
  auto identity = [](const std::wstring& p, BY_HANDLE_FILE_INFORMATION& info) {
    // Access 0 asks for the file's attributes only, so a program that is running can be opened
    // too.
    vesk::win32::UniqueFile h(CreateFileW(p.c_str(), 0,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return h && GetFileInformationByHandle(h.get(), &info);
  };
  // A file index is distinct only within its volume, so the volume's serial number has to match as
  // well. A path that cannot be opened equals nothing.
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  return identity(a, x) && identity(b, y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
         x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

// A copy over a program that still runs is refused, and the game that a test's launch started
// may still be ending when the next launcher of that folder is laid out: this waits for every
// process started from `program` to end.
void waitForProgramsOf(const std::wstring& program) {
  // Without the file there is nothing to overwrite, which spares a fresh folder the walk through
  // the process list.
  if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  vesk::win32::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) fail("cannot list the running processes");
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    vesk::win32::UniqueHandle process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, entry.th32ProcessID));
    // Processes that have ended since the snapshot, or that this user may not open, are passed
    // over.
    if (!process) continue;
    wchar_t image[MAX_PATH * 4];
    DWORD size = static_cast<DWORD>(std::size(image));
    // The snapshot's entry gives only a file name without its folder, so the full image path is
    // asked of the opened process. That also keeps a copy of the same program in another test's
    // folder from being waited for.
    if (!QueryFullProcessImageNameW(process.get(), 0, image, &size) || !sameFile(image, program))
      continue;
    if (WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0)
      fail("a program started from " + narrow(program) + " is still running");
  }
}

// Without this, a DPI-unaware driver would see the launcher's pixels scaled to 96 DPI.
void beDpiAware() {
  // The static's initializer runs once per process, however many launchers are made.
  static const bool done = [] {
    using Fn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    // Looked up at run time because older systems lack the function, and linking to it would keep
    // the driver from starting there. The best awareness is tried first, then the older
    // per-monitor one, then the system-wide one.
    auto set = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (set && (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ||
                set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)))
      return true;
    return SetProcessDPIAware() != FALSE;
  }();
  (void)done;
}

}  // namespace

// Asks with WM_GETTEXT because GetWindowText does not fetch the text of a control in another
// process. The buffer has one character more for the terminator, which the reply does not count.
// The text can change between the two messages, so the shorter of the two lengths is kept.
std::string windowText(HWND h) {
  const auto n = static_cast<std::size_t>(ask(h, WM_GETTEXTLENGTH));
  std::wstring text(n + 1, L'\0');
  const auto got = static_cast<std::size_t>(
      ask(h, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(text.data())));
  text.resize(std::min(got, n));
  return narrow(text);
}

std::string classOf(HWND h) {
  wchar_t cls[64];
  int n = GetClassNameW(h, cls, static_cast<int>(std::size(cls)));
  return narrow(cls, n);
}

namespace {

// Wine applies the settings under this key to a program by its file name, whatever folder it was
// started from. They therefore reach every launcher of this user until they are removed.
constexpr const wchar_t* kLauncherDefaults = L"Software\\Wine\\AppDefaults\\VeskLauncher.exe";
const std::wstring kLauncherOverrides = std::wstring(kLauncherDefaults) + L"\\DllOverrides";

// The inner key goes first, since RegDeleteKeyW refuses a key that still has subkeys. A key that
// is not there is no error here.
void removeLauncherOverrides() {
  RegDeleteKeyW(HKEY_CURRENT_USER, kLauncherOverrides.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, kLauncherDefaults);
}

}  // namespace

// Wine reads the overrides as a program loads its libraries, so this object must be made before
// the Launcher it is meant for and outlive its start. Clearing first drops what a run that ended
// before its destructor left behind.
LauncherDllOverrides::LauncherDllOverrides(const Orders& orders) {
  removeLauncherOverrides();
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kLauncherOverrides.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    fail("cannot write the DLL overrides");
  for (const auto& [name, order] : orders) {
    const std::wstring value = wide(order);
    // A REG_SZ value is measured in bytes with its terminator: seven characters are stored as 16
    // bytes.
    RegSetValueExW(key, wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
}

LauncherDllOverrides::~LauncherDllOverrides() { removeLauncherOverrides(); }

// ---------------------------------------------------------------------------------------------

Launcher::Launcher(LaunchSetup setup) {
  beDpiAware();
  std::wstring dir;
  // With no folder named, the launcher gets a temporary one of its own, which the destructor
  // deletes.
  if (setup.folder.empty()) {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    dir = std::wstring(tmp) + L"vesk-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(folderCounter++);
    // Process ids are used again, so an earlier run may have left a folder of the same name.
    testing::removeTree(narrow(dir));
    if (!CreateDirectoryW(dir.c_str(), nullptr)) fail("cannot make the game folder");
    // The top folder is remembered apart from folder_, which may lie several levels deeper, so
    // that the destructor removes the whole chain.
    topFolder_ = narrow(dir);
    while (dir.size() < setup.folderLength) {
      // A component of at most 100 characters, none of them left with fewer than two.
      std::size_t part = std::min<std::size_t>(100, setup.folderLength - dir.size() - 1);
      // With just one character left, the next round would have room for a separator and no name.
      // From 50 characters to a wanted 253: the first round adds 1 + 100 (151), the second would
      // leave 1 and so adds 1 + 99 (251), and the third adds 1 + 1, ending at exactly 253.
      if (setup.folderLength - dir.size() - 1 - part == 1) --part;
      dir += L"\\" + std::wstring(part, L'f');
      if (!CreateDirectoryW(dir.c_str(), nullptr)) fail("cannot make the long game folder");
    }
  } else {
    dir = fullPath(setup.folder.c_str());
    // The destructor then leaves the folder and all that was written into it.
    ownFolder_ = false;
  }
  // Set before the steps below, since putGame, writeFile and prepare all build their paths from
  // it.
  folder_ = narrow(dir);

  // As a player has it: the launcher copied into the game's folder, started from there.
  const std::wstring launcher = dir + L"\\VeskLauncher.exe";
  const std::wstring program =
      setup.launcher.empty() ? fullPath(VESK_E2E_LAUNCHER) : fullPath(setup.launcher.c_str());
  // Without the copy, the folder itself, setup.files or setup.prepare has to supply
  // VeskLauncher.exe.
  if (setup.copyLauncher) {
    waitForProgramsOf(launcher);
    if (!CopyFileW(program.c_str(), launcher.c_str(), FALSE)) fail("cannot copy the launcher");
  }
  if (setup.withGame) putGame();
  for (const auto& [relative, bytes] : setup.files) writeFile(relative, bytes);
  if (setup.prepare) setup.prepare(*this);

  // A full name past 260 characters may not reach the system: a long folder's launcher is
  // started by its name in the folder, from there.
  const bool longName = launcher.size() >= MAX_PATH;
  {
    // Quoted because the path may hold spaces, and kept in a string of its own because
    // CreateProcessW may write into the buffer it is given.
    std::wstring commandLine = L"\"" + launcher + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    wchar_t here[MAX_PATH * 2] = {};
    GetCurrentDirectoryW(static_cast<DWORD>(std::size(here)), here);
    // The bare name is looked up from the driver's own current folder. That folder belongs to the
    // whole process, so it is set back right after the start.
    if (longName && !SetCurrentDirectoryW(dir.c_str())) fail("cannot enter the long game folder");
    const bool started =
        CreateProcessW(longName ? L"VeskLauncher.exe" : launcher.c_str(), commandLine.data(),
                       nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &process_) != FALSE;
    // Read before the folder is set back, as that call could overwrite the error.
    const DWORD error = GetLastError();
    if (longName) SetCurrentDirectoryW(here);
    if (!started) fail("cannot start the launcher: error " + std::to_string(error));
  }
  // The caller then has to call waitForWindow before it names a control, for instance when a
  // message box is expected ahead of the window.
  if (!setup.waitForWindow) return;
  waitForWindow();
}

// Ends a launcher that is still running and waits for its end before the folder goes, because the
// file of a running program cannot be deleted. The process handle stays open until here, so
// running and waitForExit also work after the launcher has ended.
Launcher::~Launcher() {
  if (process_.hProcess) {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  if (ownFolder_) testing::removeTree(topFolder_);
}

std::string Launcher::path(const std::string& relative) const { return folder_ + "\\" + relative; }

bool Launcher::fileExists(const std::string& relative) const {
  return GetFileAttributesW(wide(path(relative)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Shares reading, writing and deleting, so a file that the launcher or the game still holds open
// can be read as far as they share it. The bytes come back unchanged, line ends included.
std::string Launcher::readFile(const std::string& relative) const {
  HANDLE h = CreateFileW(wide(path(relative)).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) fail("cannot read " + relative);
  std::string out;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
  CloseHandle(h);
  return out;
}

// Makes missing folders on the way and replaces a file that is already there.
void Launcher::writeFile(const std::string& relative, const std::string& bytes) const {
  const std::wstring file = wide(path(relative));
  makeParents(file);
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) fail("cannot write " + relative);
  DWORD n = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(h);
  if (n != bytes.size()) fail("short write of " + relative);
}

void Launcher::removeFile(const std::string& relative) const {
  const std::wstring file = wide(path(relative));
  // DeleteFileW refuses a read-only file, which a test may have made with setAttributes.
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!DeleteFileW(file.c_str())) fail("cannot remove " + relative);
}

// Unlike the folders above it, the folder itself must not exist yet.
void Launcher::makeFolder(const std::string& relative) const {
  const std::wstring dir = wide(path(relative));
  makeParents(dir);
  if (!CreateDirectoryW(dir.c_str(), nullptr)) fail("cannot make the folder " + relative);
}

void Launcher::setAttributes(const std::string& relative, DWORD attributes) const {
  if (!SetFileAttributesW(wide(path(relative)).c_str(), attributes))
    fail("cannot set the attributes of " + relative);
}

// A missing file gives INVALID_FILE_ATTRIBUTES, not an exception.
DWORD Launcher::attributes(const std::string& relative) const {
  return GetFileAttributesW(wide(path(relative)).c_str());
}

// An empty name lists the game folder itself, and a folder that cannot be listed gives an empty
// list. Sorted, because the order in which names are found depends on the file system.
std::vector<std::string> Launcher::namesIn(const std::string& relative) const {
  const std::wstring dir = relative.empty() ? wide(folder_) : wide(path(relative));
  std::vector<std::string> names;
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = d.cFileName;
    if (name != L"." && name != L"..") names.push_back(narrow(name));
  } while (FindNextFileW(h, &d));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

void Launcher::putGame() const {
  const std::wstring game = wide(path("vesk.exe"));
  waitForProgramsOf(game);
  if (!CopyFileW(fullPath(VESK_E2E_STANDIN).c_str(), wide(path("vesk.exe")).c_str(), FALSE))
    fail("cannot copy the stand-in game");
}

// Empty while there is no record yet, which lets waitForGameRecord poll it without catching
// anything.
std::string Launcher::gameRecord() const {
  return fileExists(testing::kGameRecord) ? readFile(testing::kGameRecord) : std::string();
}

std::string Launcher::waitForGameRecord(DWORD ms) const {
  // The game runs on its own after the launcher has ended; its record is whole once the
  // closing line is in.
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    const std::string record = gameRecord();
    // The length is checked first: for a record under five characters, size() - 5 would wrap round
    // and compare would throw.
    if (record.size() >= 5 && record.compare(record.size() - 5, 5, "---\r\n") == 0) return record;
    if (GetTickCount64() > end) fail("the game did not record its start");
    Sleep(kPollMs);
  }
}

bool Launcher::running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

// Once the launcher has ended its window is forgotten, so a later sync() returns at once. When the
// time runs out there is no value and window_ stays as it was.
std::optional<DWORD> Launcher::waitForExit(DWORD ms) {
  if (WaitForSingleObject(process_.hProcess, ms) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  window_ = nullptr;
  return code;
}

HWND Launcher::waitForWindow(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    window_ = topLevelOf(process_.dwProcessId, kWindowClass);
    if (window_) {
      sync();  // until the launcher is done showing it and waits for input
      return window_;
    }
    // Checked in each round, so a launcher that ends early is reported with its exit code instead
    // of as a timeout.
    if (!running()) {
      DWORD code = 0;
      GetExitCodeProcess(process_.hProcess, &code);
      fail("the launcher ended before its window appeared, with exit code " + std::to_string(code));
    }
    if (GetTickCount64() > end) fail("the launcher's window did not appear");
    Sleep(kPollMs);
  }
}

HWND Launcher::findWindow() const { return topLevelOf(process_.dwProcessId, kWindowClass); }

// GetDlgItem looks only among direct children, so the parent is found first, by the same table, up
// to the launcher's window. Handles are looked up anew at each call because the window can be
// recreated.
HWND Launcher::control(std::string_view name) const {
  const ui::ControlRow& row = ui::control(name);
  HWND parent = row.parent.empty() ? window_ : control(row.parent);
  HWND h = GetDlgItem(parent, row.id);
  if (!h) fail("no control " + std::string(name) + " in the window");
  return h;
}

// In the client coordinates of the launcher's window. clientRect and windowRect give screen
// coordinates, which screenshotArea and pixels expect.
RECT Launcher::rect(std::string_view name) const {
  RECT r{};
  GetWindowRect(control(name), &r);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT Launcher::clientRect() const {
  RECT r{};
  GetClientRect(window_, &r);
  MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT Launcher::windowRect() const {
  RECT r{};
  GetWindowRect(window_, &r);
  return r;
}

UINT Launcher::dpi() const {
  using Fn = UINT(WINAPI*)(HWND);
  // Older systems lack this function too; there the screen's one DPI value serves for the window.
  static const auto get = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (get) return get(window_);
  HDC dc = GetDC(nullptr);
  UINT dpi = static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSY));
  ReleaseDC(nullptr, dc);
  return dpi;
}

std::string Launcher::windowTitle() const { return windowText(window_); }
std::string Launcher::className(std::string_view name) const { return classOf(control(name)); }
LONG Launcher::style(std::string_view name) const {
  return GetWindowLongW(control(name), GWL_STYLE);
}

// The third, indeterminate state of a check box counts as not checked.
bool Launcher::checked(std::string_view name) const {
  return ask(control(name), BM_GETCHECK) == BST_CHECKED;
}

bool Launcher::enabled(std::string_view name) const {
  return IsWindowEnabled(control(name)) != FALSE;
}

std::string Launcher::text(std::string_view name) const { return windowText(control(name)); }

// Each entry is asked for its length and then its text, into a buffer with room for the
// terminator, which is cut off again.
std::vector<std::string> Launcher::listEntries(std::string_view combo) const {
  HWND h = control(combo);
  std::vector<std::string> entries;
  const LRESULT count = ask(h, CB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    const auto n = static_cast<std::size_t>(ask(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(i)));
    std::wstring item(n + 1, L'\0');
    ask(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    item.resize(n);
    entries.push_back(narrow(item));
  }
  return entries;
}

// The limit is asked of the inner edit control, since a drop-down does not answer edit messages.
int Launcher::textLimit(std::string_view field) const {
  return static_cast<int>(ask(editOf(control(field)), EM_GETLIMITTEXT));
}

// Asks about the launcher's first thread, because GetFocus sees only the caller's own. Empty when
// nothing has the focus or when it is on something outside the control table.
std::string Launcher::focused() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(process_.dwThreadId, &info) || !info.hwndFocus) return {};
  for (const ui::ControlRow& row : ui::controlTable())
    if (info.hwndFocus == control(row.name)) return std::string(row.name);
  // A drop-down's focus sits in its own edit field.
  for (const ui::ControlRow& row : ui::controlTable())
    if (row.kind == ui::ControlKind::Combo && GetParent(info.hwndFocus) == control(row.name))
      return std::string(row.name);
  return {};
}

// The click is posted, not sent: a click that opens a message box would otherwise hold the driver
// until the box is closed. A picture is no button and gets the mouse messages themselves, at its
// middle: for a client area of 40 by 20, that is (20, 10).
void Launcher::click(std::string_view name) {
  HWND h = control(name);
  if (ui::control(name).kind == ui::ControlKind::Picture) {
    RECT r{};
    GetClientRect(h, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    post(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    post(h, WM_LBUTTONUP, 0, at);
  } else {
    post(h, BM_CLICK);
  }
  sync();
}

// The characters go straight to the edit control, whether or not it has the focus, and replace
// what is selected there.
void Launcher::type(std::string_view field, std::string_view text) {
  HWND edit = editOf(control(field));
  for (wchar_t c : wide(std::string(text))) post(edit, WM_CHAR, c, 1);
  sync();
}

void Launcher::pick(std::string_view combo, int index) {
  // What the list does when the user picks an entry: select it, then tell the window.
  HWND h = control(combo);
  post(h, CB_SETCURSEL, static_cast<WPARAM>(index));
  // CB_SETCURSEL sends no notification of its own, so the window would not learn of the pick
  // without this message.
  post(GetParent(h), WM_COMMAND, MAKEWPARAM(ui::control(combo).id, CBN_SELCHANGE),
       reinterpret_cast<LPARAM>(h));
  sync();
}

// Goes through the launcher's message loop to whatever has the focus, so keys that the loop itself
// handles take their normal way.
void Launcher::pressKey(UINT vk) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(process_.dwThreadId, &info) || !info.hwndFocus)
    fail("no control of the launcher has the focus");
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  post(info.hwndFocus, WM_KEYDOWN, vk, scan | 1);
  // The two top bits of a key message's low 32 say that the key was down before and is now
  // released.
  post(info.hwndFocus, WM_KEYUP, vk, scan | 1 | (LPARAM{3} << 30));
  sync();
}

// Plays a key held down: one press, repeats every everyMs until ms is over, then the release. The
// target is looked up again for each message, so a window that appears meanwhile gets the rest.
// Returned is where the messages went, with neighbours that are equal merged: A, A, B, A gives A,
// B, A.
std::vector<KeyTarget> Launcher::holdKey(UINT vk, DWORD ms, DWORD everyMs) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  std::vector<KeyTarget> targets;
  // A key message goes to the focus, or with none to the active window; with neither (a
  // window gone and the next not yet there) it is lost, as a keyboard's would be.
  auto send = [&](UINT message, LPARAM lParam) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!running() || !GetGUIThreadInfo(process_.dwThreadId, &info)) return;
    HWND to = info.hwndFocus ? info.hwndFocus : info.hwndActive;
    if (!to) return;
    const KeyTarget target{classOf(GetAncestor(to, GA_ROOT)), GetDlgCtrlID(to)};
    if (PostMessageW(to, message, vk, lParam) && (targets.empty() || targets.back() != target))
      targets.push_back(target);
  };
  send(WM_KEYDOWN, scan | 1);
  const ULONGLONG end = GetTickCount64() + ms;
  while (GetTickCount64() < end) {
    Sleep(everyMs);
    // Bit 30 marks the key as already down, which is how a program tells a repeat from a new
    // press.
    send(WM_KEYDOWN, scan | 1 | (LPARAM{1} << 30));
  }
  send(WM_KEYUP, scan | 1 | (LPARAM{3} << 30));
  sync();
  return targets;
}

// Does not wait, as closing may end the launcher or bring up a box; the caller waits for the one
// it expects.
void Launcher::closeWindow() { post(window_, WM_SYSCOMMAND, SC_CLOSE); }

// On return window_ may differ: it is the successor if the window was recreated, and null if the
// launcher ended or only a message box is up. While it is null, sync() returns at once;
// waitForWindow sets it again.
void Launcher::sync() {
  // A posted message whose effect can be read back: the "pushed" look of the Modding frame,
  // which draws nothing different for a group box and is cleared again at once. It is
  // handled after everything posted before it, also by the loop of an open message box.
  if (!window_ || !running()) return;
  const ULONGLONG end = GetTickCount64() + 10000;
  // Not control(): the window may be gone already.
  HWND frame = IsWindow(window_) ? GetDlgItem(window_, ui::control("Frame5").id) : nullptr;
  if (frame && PostMessageW(frame, BM_SETSTATE, TRUE, 0)) {
    while (IsWindow(frame) && running()) {
      DWORD_PTR state = 0;
      // The question is sent and can overtake the posted mark, so an unset state only means that
      // the queue has not got that far yet.
      if (SendMessageTimeoutW(frame, BM_GETSTATE, 0, 0, SMTO_ABORTIFHUNG, kReplyMs, &state) &&
          (state & BST_PUSHED)) {
        // Cleared by a sent message, so it is gone on return and the next sync() cannot take the
        // old mark for its own.
        SendMessageTimeoutW(frame, BM_SETSTATE, FALSE, 0, SMTO_ABORTIFHUNG, kReplyMs, &state);
        return;
      }
      if (GetTickCount64() > end) fail("the launcher did not handle what was posted to it");
      Sleep(1);
    }
  }
  // The window was destroyed on the way: closed (the launcher ends), or recreated. A new
  // window is created hidden and only shown once it has loaded, and loading may show a box
  // first; wait for whichever comes.
  window_ = nullptr;
  while (running()) {
    // The old window is destroyed, so a visible window of the launcher's class can only be its
    // successor.
    if (HWND successor = findWindow()) {
      window_ = successor;
      sync();  // until it is done showing and waits for input
      return;
    }
    if (findMessageBox()) return;
    if (GetTickCount64() > end) fail("no window took the place of the destroyed one");
    Sleep(kPollMs);
  }
}

// #32770 is the system's class for dialogs in general, so an open Save dialog is found here as
// well.
std::optional<BoxInfo> Launcher::findMessageBox() const {
  HWND h = topLevelOf(process_.dwProcessId, L"#32770");
  if (!h) return std::nullopt;
  return boxInfo(h);
}

BoxInfo Launcher::boxInfo(HWND h) const {
  BoxInfo box;
  box.hwnd = h;
  box.owner = GetWindow(h, GW_OWNER);
  box.exStyle = GetWindowLongW(h, GWL_EXSTYLE);
  GUITHREADINFO focus{};
  focus.cbSize = sizeof focus;
  // A focus outside this box, or not directly in it, leaves focusId as it was.
  if (GetGUIThreadInfo(GetWindowThreadProcessId(h, nullptr), &focus) && focus.hwndFocus &&
      GetParent(focus.hwndFocus) == h)
    box.focusId = GetDlgCtrlID(focus.hwndFocus);
  box.title = windowText(h);
  // 0xFFFF is the id a message box gives to its static text.
  if (HWND text = GetDlgItem(h, 0xFFFF)) box.text = windowText(text);
  struct Button {
    int x;
    std::string caption;
    int id;
  };
  std::vector<Button> buttons;
  for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const std::string cls = classOf(c);
    // Icon and text are both static controls; only the one with the icon answers with a handle.
    if (cls == "Static" && ask(c, STM_GETICON) != 0) box.hasIcon = true;
    if (cls == "Button" && IsWindowVisible(c)) {
      RECT r{};
      GetWindowRect(c, &r);
      buttons.push_back({r.left, windowText(c), GetDlgCtrlID(c)});
      if ((GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        box.defaultId = GetDlgCtrlID(c);
    }
  }
  // The children come in stacking order; sorting by the left edge gives the buttons as a user
  // reads them. Captions and ids are then copied in step, so the same index means the same button
  // in both lists.
  std::sort(buttons.begin(), buttons.end(),
            [](const Button& a, const Button& b) { return a.x < b.x; });
  for (const Button& b : buttons) {
    box.buttons.push_back(b.caption);
    box.buttonIds.push_back(b.id);
  }
  return box;
}

// No box is an answer here, not a failure: there is no value when the launcher ends or the time
// runs out.
std::optional<BoxInfo> Launcher::waitForMessageBox(DWORD ms) const {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    // A box is only whole once its text is in; give it until it is.
    if (auto box = findMessageBox(); box && !box->buttons.empty()) return box;
    if (!running() || GetTickCount64() > end) return std::nullopt;
    Sleep(kPollMs);
  }
}

// Tells apart several boxes open at once, where findMessageBox would take the first one it meets.
std::optional<BoxInfo> Launcher::waitForBoxOwnedBy(HWND owner, DWORD ms) const {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    struct Owned {
      FindTopLevel box;
      HWND owner;
    } f{{process_.dwProcessId, L"#32770"}, owner};
    EnumWindows(
        [](HWND h, LPARAM param) -> BOOL {
          auto* f = reinterpret_cast<Owned*>(param);
          // The owner is checked first; findTopLevel then checks process, visibility and class,
          // and stores the handle.
          if (GetWindow(h, GW_OWNER) != f->owner) return TRUE;
          return findTopLevel(h, reinterpret_cast<LPARAM>(&f->box));
        },
        reinterpret_cast<LPARAM>(&f));
    if (f.box.found) {
      BoxInfo box = boxInfo(f.box.found);
      if (!box.buttons.empty()) return box;
    }
    if (!running() || GetTickCount64() > end) return std::nullopt;
    Sleep(kPollMs);
  }
}

std::optional<SaveDialog> Launcher::waitForSaveDialog(DWORD ms) const {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    FindTopLevel f{process_.dwProcessId, L"#32770"};
    EnumWindows(
        [](HWND h, LPARAM param) -> BOOL {
          // Message boxes have the same window class, so the dialog is known by its file name
          // field, cmb13.
          return GetDlgItem(h, cmb13) ? findTopLevel(h, param) : TRUE;
        },
        reinterpret_cast<LPARAM>(&f));
    if (f.found) {
      SaveDialog d;
      d.hwnd = f.found;
      d.owner = GetWindow(f.found, GW_OWNER);
      d.title = windowText(f.found);
      if (HWND folder = GetDlgItem(f.found, cmb2)) d.folder = windowText(folder);
      HWND name = GetDlgItem(f.found, cmb13);
      HWND edit = FindWindowExW(name, nullptr, L"ComboBox", nullptr);
      // The name field is nested: a combo box within the control, and the edit within that. The
      // check matters because a null parent would make FindWindowExW search the desktop's windows
      // instead.
      edit = edit ? FindWindowExW(edit, nullptr, L"Edit", nullptr) : nullptr;
      d.nameField = edit ? edit : name;
      d.fileName = windowText(d.nameField);
      return d;
    }
    if (!running() || GetTickCount64() > end) return std::nullopt;
    Sleep(kPollMs);
  }
}

// The name is sent, so it is in place before the posted click is handled. There is no wait here,
// because the dialog may ask a question before it closes; waitUntilClosed does the waiting.
void Launcher::saveAs(const SaveDialog& dialog, const std::string& name) {
  const std::wstring w = wide(name);
  ask(dialog.nameField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()));
  post(GetDlgItem(dialog.hwnd, IDOK), BM_CLICK);
}

void Launcher::cancel(const SaveDialog& dialog) {
  post(GetDlgItem(dialog.hwnd, IDCANCEL), BM_CLICK);
  const ULONGLONG end = GetTickCount64() + 10000;
  // A hidden dialog counts as closed, even if its window is destroyed later.
  while (IsWindow(dialog.hwnd) && IsWindowVisible(dialog.hwnd)) {
    if (GetTickCount64() > end) fail("the Save dialog did not close");
    Sleep(kPollMs);
  }
  sync();
}

// Returns false for a dialog that stays open, where cancel throws, so a test can expect either
// outcome.
bool Launcher::waitUntilClosed(const SaveDialog& dialog, DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (IsWindow(dialog.hwnd) && IsWindowVisible(dialog.hwnd)) {
    if (GetTickCount64() > end) return false;
    Sleep(kPollMs);
  }
  sync();
  return true;
}

// The click is posted because the box's own loop handles it, and what follows it may open the next
// box.
void Launcher::answer(const BoxInfo& box, int buttonId) {
  HWND button = GetDlgItem(box.hwnd, buttonId);
  if (!button) fail("the message box has no button " + std::to_string(buttonId));
  post(button, BM_CLICK);
  const ULONGLONG end = GetTickCount64() + 10000;
  while (IsWindow(box.hwnd) && IsWindowVisible(box.hwnd)) {
    if (GetTickCount64() > end) fail("the message box did not close");
    Sleep(kPollMs);
  }
  sync();
}

void Launcher::screenshot(const std::string& bmpPath) const {
  screenshotArea(bmpPath, windowRect());
}

void Launcher::screenshotArea(const std::string& bmpPath, const RECT& r) const {
  const Pixels p = pixels(r);
  // A 24-bit BMP stores its rows bottom-up, each padded to four bytes.
  const DWORD stride = (static_cast<DWORD>(p.width) * 3 + 3) & ~3u;
  const DWORD size = stride * static_cast<DWORD>(p.height);
  std::vector<unsigned char> rows(size, 0);
  for (int y = 0; y < p.height; ++y) {
    // The top row of the picture goes last in the file. The padding bytes keep the zero they were
    // filled with.
    unsigned char* out = &rows[static_cast<std::size_t>(p.height - 1 - y) * stride];
    for (int x = 0; x < p.width; ++x) {
      const unsigned c = p.at(x, y);
      *out++ = static_cast<unsigned char>(c);        // blue
      *out++ = static_cast<unsigned char>(c >> 8);   // green
      *out++ = static_cast<unsigned char>(c >> 16);  // red
    }
  }
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = p.width;
  info.biHeight = p.height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;  // "BM"
  // The two headers take 14 and 40 bytes, so the rows start at byte 54.
  fh.bfOffBits = sizeof fh + sizeof info;
  fh.bfSize = fh.bfOffBits + size;
  const win32::UniqueFile out(
      CreateFileW(wide(bmpPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD n = 0;
  const bool ok = out && WriteFile(out.get(), &fh, sizeof fh, &n, nullptr) &&
                  WriteFile(out.get(), &info, sizeof info, &n, nullptr) &&
                  WriteFile(out.get(), rows.data(), size, &n, nullptr);
  if (!ok) fail("cannot write " + bmpPath);
}

// Copies from the screen, not from the window, so whatever covers the area is in the result; r is
// in screen coordinates. It waits up to five seconds for pending painting and then reads what is
// there.
Launcher::Pixels Launcher::pixels(const RECT& r) const {
  const ULONGLONG end = GetTickCount64() + 5000;
  while (window_ && !painted(window_) && GetTickCount64() < end) Sleep(kPollMs);
  Pixels p;
  p.width = r.right - r.left;
  p.height = r.bottom - r.top;
  if (p.width <= 0 || p.height <= 0) fail("an empty area to read");
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = p.width;
  bi.bmiHeader.biHeight = -p.height;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) {
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    fail("cannot make a bitmap to read the screen into");
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, p.width, p.height, screen, r.left, r.top, SRCCOPY);
  // GDI may hold drawing calls back in a batch; they must be done before the bitmap's memory is
  // read directly.
  GdiFlush();
  const auto* px = static_cast<const unsigned*>(bits);
  // Rows of 32-bit pixels need no padding, so the whole bitmap can be copied as one run.
  p.rgb.assign(px, px + static_cast<std::size_t>(p.width) * p.height);
  for (unsigned& c : p.rgb) c &= 0xFFFFFFu;  // BGRA in memory is 0x00RRGGBB as a number
  // The bitmap has to leave the device context before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return p;
}

void Launcher::systemCommand(UINT id) {
  post(window_, WM_SYSCOMMAND, id);
  sync();
}

HWND Launcher::topLevelWindow(const std::wstring& className) const {
  return topLevelOf(process_.dwProcessId, className.c_str());
}

// A tip that exists but is hidden counts as not shown, since topLevelOf finds visible windows
// only.
std::optional<std::string> Launcher::tooltipShown() const {
  HWND tip = topLevelWindow(L"tooltips_class32");
  if (!tip) return std::nullopt;
  return windowText(tip);  // a tooltip answers WM_GETTEXT with the text it shows
}

}  // namespace vesk::e2e
