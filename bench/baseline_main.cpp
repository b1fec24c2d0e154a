// The benchmark's baseline: the least a plain Win32 program does to show the launcher's window
// (the same 47 controls of the same kinds, texts, lists, font and client size, centred, focus
// on "Launch") and, built with BENCH_BASELINE_LAUNCH, to do what "Launch" does: write the
// 25-line settings file safely, start vesk.exe minimized and exit. Written on its own, without
// any of the launcher's code, so that the launcher's cost over it is what its own code adds;
// the file's layout and the default command line are the tests' own (tests/support).
#include <windows.h>

#include <commctrl.h>

#include <iterator>
#include <string_view>

#include "core/version.h"
#ifdef BENCH_BASELINE_LAUNCH
#include "tests/support/known_names.h"
#include "tests/support/settings_files.h"
#endif

#ifdef VESK_TIMING_MARKS
#include <cstdio>
#endif

namespace {

#ifdef VESK_TIMING_MARKS
// As the launcher's timing build does (platform/timing_marks_win32.cpp), written on its own:
// when each stage ended, in ms since the process was created, to "bench_baseline.timing".
struct Mark {
  const char* what;
  // In 100-nanosecond units on the same scale as the process creation time, so the two can be
  // subtracted directly.
  ULONGLONG at;
};
// A fixed array, so that noting a mark allocates nothing; once it is full, further marks are
// dropped.
Mark marks[8];
int markCount = 0;

// The high half is widened to 64 bits before the shift; shifting it as a 32-bit value by 32 would
// be undefined.
ULONGLONG fileTime(const FILETIME& t) {
  return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime;
}

// Keeps the pointer and not a copy, so the text must live until writeMarks runs; the callers pass
// string literals.
void mark(const char* what) {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  if (markCount < 8) marks[markCount++] = {what, fileTime(now)};
}

// Call it once, after the last mark. If the process times or the file cannot be had, it gives up
// silently and the run goes on without marks.
void writeMarks() {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return;
  char out[1024];
  int n = 0;
  // Dividing by 10000 turns 100-nanosecond units into ms: a mark 1234567 units after creation is
  // written as 123.457.
  for (int i = 0; i < markCount; ++i)
    n += std::snprintf(out + n, sizeof out - n, "%.3f %s\r\n",
                       (marks[i].at - fileTime(created)) / 10000.0, marks[i].what);
  // A relative name, so the file lands in the current directory; the driver starts the program in
  // the run's game folder and reads it there.
  HANDLE f = CreateFileW(L"bench_baseline.timing", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(f, out, static_cast<DWORD>(n), &written, nullptr);
  CloseHandle(f);
}
#else
// Empty in a plain build, so that wWinMain can call both without conditions and the timing costs
// nothing.
void mark(const char*) {}
void writeMarks() {}
#endif

// Decides the window class and styles in wWinMain; Check also tells storedLine to store a state
// instead of a text.
enum Kind { Picture, Label, Button, Frame, Check, Combo, Edit };

struct Control {
  const char* name;  // the launcher's name for it, which the tests' fixtures use
  Kind kind;
  const wchar_t* text;
  int left, top, width, height;  // twips, relative to the client area
  // Read only for a Combo, where it must not be null; the other kinds leave it nullptr.
  const wchar_t* const* list;    // entries of a drop-down, ending in nullptr
};

const wchar_t* const kQualities[] = {L"Low", L"Medium", L"High", L"Ultra", nullptr};
const wchar_t* const kScreenSizes[] = {L"320x240",   L"400x300",  L"512x384",  L"640x480",
                                       L"800x600",   L"1024x768", L"1152x864", L"1280x1024",
                                       L"1600x1200", nullptr};
const wchar_t* const kFilters[] = {L"Nearest", L"Linear", L"Bilinear", L"Trilinear", nullptr};
const wchar_t* const kAspects[] = {L"4:3", L"16:9", L"16:10", nullptr};
const wchar_t* const kLevels[] = {
    L"Amber Gate",        L"Quiet Lanterns", L"Copper Line",   L"The Long Stair", L"Hollow Signal",
    L"Glass Orchard",     L"Broken Keel",    L"Tidewater",     L"Ninth Bell",     L"Ember Road",
    L"Old Ledger",        L"Paper Masks",    L"Mara",          L"The Grey Mill",  L"Second Wind",
    L"Under Glass",       L"Climb",          L"Weight of Air", L"Loose Threads",  L"Ash Promise",
    L"The Warden's Hall", L"Last Lullaby",   nullptr};

// A control's id is this plus its index in kControls, so "Launch" must stay the first row:
// windowProc and the initial focus both find it by this id.
constexpr int kLaunchId = 100;  // the first control; ids run on from here

// The order matters beyond the ids: controls are created in it, and the Tab key follows the order
// of creation.
const Control kControls[] = {
    {"Command1", Button, L"Launch", 120, 1320, 1455, 495, nullptr},
    {"Image1", Picture, L"", 480, 120, 720, 720, nullptr},
    {"Label1", Label, L"" VESK_PROGRAM_TITLE, 120, 840, 1575, 255, nullptr},
    {"Command3", Button, L"Reset config", 120, 1920, 1455, 495, nullptr},
    {"Command4", Button, L"Reset options", 120, 2520, 1455, 495, nullptr},
    {"Command2", Button, L"Backup config", 120, 3120, 1455, 495, nullptr},
    {"Command5", Button, L"Restore backup", 120, 3720, 1455, 495, nullptr},
    {"Frame3", Frame, L"Video", 1680, 120, 6735, 1815, nullptr},
    {"Frame5", Frame, L"Modding", 1680, 2040, 6735, 1815, nullptr},
    {"Frame4", Frame, L"Little changes", 1680, 3960, 6735, 1815, nullptr},
    {"Check1", Check, L"Quality override", 1800, 360, 1455, 375, nullptr},
    {"Combo2", Combo, L"Low", 1800, 720, 1815, 315, kQualities},
    {"Check22", Check, L"Refresh rate override", 1800, 1080, 1815, 375, nullptr},
    {"Text5", Edit, L"60", 1800, 1440, 495, 285, nullptr},
    {"Check6", Check, L"Resolution override", 3960, 360, 1695, 375, nullptr},
    {"Combo3", Combo, L"320x240", 3960, 720, 1815, 315, kScreenSizes},
    {"Check14", Check, L"Cull back-faced polygons", 3960, 1080, 2175, 375, nullptr},
    {"Check27", Check, L"\"Jitter\" effect", 3960, 1440, 1335, 375, nullptr},
    {"Check26", Check, L"Filtering override", 6360, 360, 1575, 375, nullptr},
    {"Combo4", Combo, L"Nearest", 6360, 720, 1695, 315, kFilters},
    {"Check28", Check, L"Aspect ratio override", 6360, 1080, 1935, 375, nullptr},
    {"Combo5", Combo, L"4:3", 6360, 1440, 855, 315, kAspects},
    {"Check10", Check, L"Developer mode", 1800, 2280, 1575, 375, nullptr},
    {"Check2", Check, L"Quicker console access", 1800, 2640, 2055, 375, nullptr},
    {"Check11", Check, L"Start user map", 1800, 3000, 1335, 375, nullptr},
    {"Text2", Edit, L"game/mptollhouse", 1800, 3360, 1815, 285, nullptr},
    {"Check3", Check, L"Start specific level", 3960, 2280, 1695, 375, nullptr},
    {"Combo1", Combo, L"Amber Gate", 3960, 2640, 1815, 315, kLevels},
    {"Check18", Check, L"Launch mod", 3960, 3000, 1215, 375, nullptr},
    {"Text1", Edit, L"boltcutter", 3960, 3360, 1815, 285, nullptr},
    {"Check17", Check, L"Disable sound", 6360, 2280, 1455, 375, nullptr},
    {"Check24", Check, L"Low quality sound", 6360, 2640, 1695, 375, nullptr},
    {"Check8", Check, L"Reload scripts", 6360, 3000, 1455, 375, nullptr},
    {"Check5", Check, L"Enable mods (Demo)", 6360, 3360, 1815, 375, nullptr},
    {"Check9", Check, L"FOV override", 1800, 4200, 1335, 375, nullptr},
    {"Text3", Edit, L"90", 3120, 4200, 495, 285, nullptr},
    {"Check12", Check, L"Load last quicksave", 1800, 4560, 1815, 375, nullptr},
    {"Check7", Check, L"Low memory config", 1800, 4920, 1695, 375, nullptr},
    {"Check4", Check, L"Skip intro quotes (Demo)", 1800, 5280, 2055, 375, nullptr},
    {"Check16", Check, L"No muzzle flash", 3960, 4200, 1575, 375, nullptr},
    {"Check19", Check, L"No blood effects", 3960, 4560, 1575, 375, nullptr},
    {"Check23", Check, L"Show FPS counter", 3960, 4920, 1695, 375, nullptr},
    {"Check20", Check, L"Enable \"Lag-O-Meter\"", 3960, 5280, 2055, 375, nullptr},
    {"Check15", Check, L"Thirdperson death", 6360, 4200, 1695, 375, nullptr},
    {"Check21", Check, L"Thirdperson view", 6360, 4560, 1575, 375, nullptr},
    {"Check25", Check, L"No in-game messages", 6360, 4920, 1935, 375, nullptr},
    {"Check13", Check, L"\"Last Lullaby\" fix", 6360, 5280, 1935, 375, nullptr},
};
constexpr int kControlCount = static_cast<int>(sizeof kControls / sizeof kControls[0]);
static_assert(kControlCount == 47);

// Used both to compute the outer size and to create the window, so the client area comes out as
// asked. Without WS_VISIBLE the window stays hidden until its controls are made; without a sizing
// border its size is fixed.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// Must be read from the screen before the first call of px, or sizes come out for 96 dpi.
int dpi = 96;

// There are 1440 twips to an inch. A width of 1455 gives 97 pixels at 96 dpi; at 144 dpi it is
// 145.5, which MulDiv rounds to 146.
int px(int twips) { return MulDiv(twips, dpi, 1440); }

#ifdef BENCH_BASELINE_LAUNCH
int controlIndex(std::string_view name) {
  for (int i = 0; i < kControlCount; ++i)
    if (name == kControls[i].name) return i;
  ExitProcess(4);  // a fixture's name that no control has
}

// Asks the control itself, so there is no second copy of the state to keep in step.
bool isChecked(HWND window, std::string_view box) {
  return SendMessageW(GetDlgItem(window, kLaunchId + controlIndex(box)), BM_GETCHECK, 0, 0) ==
         BST_CHECKED;
}

// The line of a stored option, as the tests' fixture lays the file out: a box's state, a field's
// text, or for a field kept only while its box is checked, zero in number form otherwise.
int storedLine(HWND window, std::string_view option, char* out) {
  const int index = controlIndex(option);
  // The bool is passed as an int, so the line reads 1 or 0.
  if (kControls[index].kind == Check) return wsprintfA(out, "%d", isChecked(window, option));
  // Only a field listed here whose box is unchecked is stored as zero; an unlisted field, or one
  // whose box is checked, falls through to its own text.
  for (const auto& [field, box] : vesk::testing::kKeptWhileChecked) {
    if (field != option || isChecked(window, box)) continue;
    const std::string_view zero = vesk::testing::kNumberFormZero;
    // No terminator is copied: the caller goes by the returned length and writes the line end
    // right behind it.
    CopyMemory(out, zero.data(), zero.size());
    return static_cast<int>(zero.size());
  }
  return GetWindowTextA(GetDlgItem(window, kLaunchId + index), out, 256);
}

// Does not return: it ends the process with 0 once the game is started, 2 if the settings file
// could not be put in place, 3 if the game could not be started and 4 if the fixtures do not fit
// the controls.
void launch(HWND window) {
  char file[4096];
  // From here on n is the offset of the next write, so each piece overwrites the terminator of the
  // one before.
  int n = wsprintfA(file, "// " VESK_PROGRAM_TITLE " configuration file\r\n// Do not modify!\r\n");
  int next = 3;  // the first value line
  for (const auto& [option, line] : vesk::testing::kStoredLines) {
    // The two heading lines come first, so the first option must say 3, the next 4 and so on; a
    // gap or a swap ends the program.
    if (line != next++) ExitProcess(4);  // the fixture's lines in their order, none left out
    n += storedLine(window, option, file + n);
    n += wsprintfA(file + n, "\r\n");
  }
  // As any program must that keeps a file safe: written in full beside the old one, flushed to
  // disk and moved over it in one step, so that a crash leaves the old file or the new one.
  HANDLE out = CreateFileW(L"VeskLauncher.cfg.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  // The order of the tests counts: each step runs only if the one before succeeded, so a file that
  // was not written in full is never flushed or moved.
  if (out == INVALID_HANDLE_VALUE ||
      !WriteFile(out, file, static_cast<DWORD>(n), &written, nullptr) ||
      written != static_cast<DWORD>(n) || !FlushFileBuffers(out))
    ExitProcess(2);
  // The file was opened without sharing, so it must be closed before it can be moved.
  CloseHandle(out);
  if (!MoveFileExW(L"VeskLauncher.cfg.tmp", L"VeskLauncher.cfg",
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    ExitProcess(2);

  wchar_t game[MAX_PATH];
  // Resolved against the current directory, where the settings file was just written too.
  GetFullPathNameW(L"vesk.exe", MAX_PATH, game, nullptr);
  // One wide character per byte is enough, since UTF-8 text never has more UTF-16 units than
  // bytes. It is a local array because CreateProcessW may write to its command line.
  wchar_t commandLine[sizeof vesk::testing::kDefaultCommandLineText];
  MultiByteToWideChar(CP_UTF8, 0, vesk::testing::kDefaultCommandLineText, -1, commandLine,
                      static_cast<int>(std::size(commandLine)));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // Without this flag wShowWindow is ignored. The driver checks that the game was told to show as
  // 2, which is SW_SHOWMINIMIZED.
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(game, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    ExitProcess(3);
  // Closing the handles only gives up this program's hold on the game; the game runs on.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  ExitProcess(0);
}
#endif

LRESULT CALLBACK windowProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
#ifdef BENCH_BASELINE_LAUNCH
    case WM_COMMAND:
      // The high word tells a click from the button's other notifications. Clicks on the other
      // buttons are ignored.
      if (LOWORD(wParam) == kLaunchId && HIWORD(wParam) == BN_CLICKED) launch(h);
      return 0;
#endif
    // The close box reaches this through DefWindowProcW, which destroys the window on WM_CLOSE;
    // the quit message then ends the loop in wWinMain.
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(h, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  mark("wWinMain");
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  HDC screen = GetDC(nullptr);
  dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour stands in for a brush here, and Windows expects its index plus one so that
  // colour 0 differs from no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = L"BenchBaseline";
  RegisterClassExW(&wc);

  // The client area: 567 by 397 pixels at 96 dpi. The adjustment moves left and top below zero, so
  // the outer size must be taken as differences.
  RECT r{0, 0, px(8505), px(5955)};
  AdjustWindowRectEx(&r, kStyle, FALSE, 0);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HWND window = CreateWindowExW(
      0, wc.lpszClassName, L"" VESK_PROGRAM_TITLE, kStyle, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
      (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  mark("window made");

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // One font shared by all the controls. They do not own it, so it has to outlive them and is
  // deleted after the loop.
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HICON picture = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, px(720), px(720), 0));

  for (int i = 0; i < kControlCount; ++i) {
    const Control& c = kControls[i];
    // The default covers push buttons, frames and check boxes, which differ only in style.
    const wchar_t* cls = L"BUTTON";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    int height = px(c.height);
    switch (c.kind) {
      case Picture:
        cls = L"STATIC";
        style |= SS_ICON | SS_NOTIFY | SS_REALSIZECONTROL;
        break;
      case Label:
        cls = L"STATIC";
        style |= SS_LEFT | SS_NOPREFIX;
        break;
      case Button:
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        break;
      case Frame:
        style |= BS_GROUPBOX;
        break;
      case Check:
        style |= BS_AUTOCHECKBOX | WS_TABSTOP;
        break;
      case Combo:
        cls = L"COMBOBOX";
        style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_DISABLED;
        // A combo box's height includes its dropped list: 21 pixels at 96 dpi become 273.
        height *= 13;  // the field and a list of 12 entries
        break;
      case Edit:
        cls = L"EDIT";
        style |= ES_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    }
    // For a child window the menu parameter carries the control's id. A combo box is made without
    // text because selecting its first entry fills the field.
    HWND control = CreateWindowExW(exStyle, cls, c.kind == Combo ? L"" : c.text, style, px(c.left),
                                   px(c.top), px(c.width), height, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLaunchId + i)),
                                   instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (c.kind == Picture) SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(picture), 0);
    if (c.kind == Combo) {
      for (const wchar_t* const* e = c.list; *e; ++e)
        SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(*e));
      SendMessageW(control, CB_SETCURSEL, 0, 0);
      // Zero does not forbid typing: it sets the limit to the largest the control allows, as it
      // does for the edit fields below.
      SendMessageW(control, CB_LIMITTEXT, 0, 0);
    }
    if (c.kind == Edit) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
  }

  mark("controls made, font set, lists filled");
  ShowWindow(window, SW_SHOW);
  // Sends the paint message at once instead of leaving it to the loop, so that the next mark comes
  // after it.
  UpdateWindow(window);
  mark("painted");
  SetFocus(GetDlgItem(window, kLaunchId));
  // Written after the last mark, so the cost of the file is in none of them.
  writeMarks();

  MSG message;
  // Zero is the quit message and -1 an error; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Handles Tab and the other dialog keys. A message it has processed must not be dispatched a
    // second time.
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  DeleteObject(font);
  DestroyIcon(picture);
  // The code given to PostQuitMessage, which is 0.
  return static_cast<int>(message.wParam);
}
