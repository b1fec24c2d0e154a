// A DLL that a web page left in the player's Downloads folder, where the launcher is started
// once before it is moved to the game: planted beside the launcher under the names of DLLs
// that it or the system's DLLs load, with Wine told to prefer such files as Windows does for
// every DLL that is not a KnownDLL, none of them may run on the player's roads.
#include <windows.h>

#include <objbase.h>
#include <oleacc.h>
#include <shlobj.h>
#include <tlhelp32.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cwchar>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/support/clipboard_win32.h"
#include "tests/support/known_names.h"
#include "ui/modder_aids.h"

#ifndef VESK_E2E_PLANTED_DLL
#error "VESK_E2E_PLANTED_DLL must name the test DLL that leaves a marker"
#endif

namespace vesk::e2e {
namespace {

using Microsoft::WRL::ComPtr;

// What the launcher's own code and the common controls load. version.dll is left out: Wine's
// own user32 loads it at every start, as Windows' does not.
const char* const kPlanted[] = {"uxtheme", "oleacc", "dwmapi", "msimg32"};

// Wine prefers its builtin DLLs; these per-program overrides make it prefer a file beside
// VeskLauncher.exe, as Windows does. Only for the test's own time: every other test keeps
// Wine's choice.
LauncherDllOverrides preferDllsBesideTheLauncher() {
  LauncherDllOverrides::Orders orders;
  for (const char* name : kPlanted) orders.emplace_back(name, "native,builtin");
  return LauncherDllOverrides(orders);
}

std::wstring plantedDll() {
  wchar_t out[MAX_PATH * 2];
  const DWORD n = GetFullPathNameW(wide(VESK_E2E_PLANTED_DLL).c_str(), MAX_PATH * 2, out, nullptr);
  if (n == 0 || n >= MAX_PATH * 2) throw std::runtime_error("cannot resolve the planted DLL");
  return out;
}

void plant(const Launcher& l) {
  for (const char* name : kPlanted)
    if (!CopyFileW(plantedDll().c_str(), wide(l.path(std::string(name) + ".dll")).c_str(), FALSE))
      throw std::runtime_error("cannot plant " + std::string(name));
}

// What ran: every marker in the folder, with the program that loaded it.
std::string markers(const Launcher& l) {
  std::string out;
  for (const std::string& name : l.namesIn("")) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".ran") != 0) continue;
    const std::string bytes = l.readFile(name);
    const std::wstring programs(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
    out += name + " (loaded by " + narrow(programs) + ") ";
  }
  return out;
}

// The full paths of the modules loaded in the launcher now.
std::vector<std::wstring> modules(DWORD process) {
  HANDLE snapshot = INVALID_HANDLE_VALUE;
  // The snapshot of a process still starting up may be refused for a moment.
  for (int attempt = 0; attempt < 50 && snapshot == INVALID_HANDLE_VALUE; ++attempt) {
    snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE) Sleep(20);
  }
  if (snapshot == INVALID_HANDLE_VALUE) throw std::runtime_error("no module list of the launcher");
  std::vector<std::wstring> out;
  MODULEENTRY32W module{};
  module.dwSize = sizeof module;
  for (BOOL more = Module32FirstW(snapshot, &module); more; more = Module32NextW(snapshot, &module))
    out.push_back(module.szExePath);
  CloseHandle(snapshot);
  return out;
}

std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// The launcher's modules from its own folder, other than itself.
std::string modulesBesideTheLauncher(const Launcher& l) {
  std::string out;
  const std::wstring folder = wide(l.folder());
  for (const std::wstring& m : modules(l.processId()))
    if (_wcsicmp(folderOf(m).c_str(), folder.c_str()) == 0 &&
        _wcsicmp(m.substr(m.find_last_of(L'\\') + 1).c_str(), L"VeskLauncher.exe") != 0)
      out += narrow(m) + " ";
  return out;
}

std::string lower(const std::wstring& text) {
  std::string out = narrow(text);
  for (char& c : out) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return out;
}

// The name a screen reader hears for a field, asked through the accessibility interface.
std::wstring spokenName(HWND field) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::wstring out = L"(no answer)";
  {
    ComPtr<IAccessible> acc;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(field, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(acc.GetAddressOf()))) &&
        acc && acc->get_accName(self, &name) == S_OK && name) {
      out.assign(name, SysStringLen(name));
      SysFreeString(name);
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return out;
}

// The desktop shortcut's path on this prefix; removed before and after.
class Shortcut {
 public:
  Shortcut() {
    PWSTR desktop = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_DEFAULT, nullptr, &desktop)))
      path_ = std::wstring(desktop) + L"\\" + L"Vesk.lnk";
    CoTaskMemFree(desktop);
    DeleteFileW(path_.c_str());
  }
  ~Shortcut() { DeleteFileW(path_.c_str()); }
  Shortcut(const Shortcut&) = delete;
  Shortcut& operator=(const Shortcut&) = delete;
  bool exists() const { return GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }

 private:
  std::wstring path_;
};

// The launcher started in a folder with the planted DLLs, without waiting for its window.
LaunchSetup planted(bool withGame) {
  LaunchSetup setup;
  setup.withGame = withGame;
  setup.waitForWindow = false;
  setup.prepare = plant;
  return setup;
}

bool windowShown(Launcher& l) {
  try {
    l.waitForWindow();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TEST(Planting, NoDllBesideTheLauncherRunsOnTheTypicalRoad) {
  const LauncherDllOverrides prefer = preferDllsBesideTheLauncher();
  const Shortcut shortcut;
  SetCursorPos(0, 0);
  Launcher l(planted(true));
  ASSERT_TRUE(windowShown(l)) << "no window; what ran: " << markers(l);

  // A mouse move over the window makes the tooltips.
  RECT r{};
  GetWindowRect(l.control("Check1"), &r);
  SetCursorPos(r.left + 4, r.top + 4);
  Sleep(20);
  SetCursorPos(r.left + 5, r.top + 5);
  std::optional<std::string> tip;
  for (int i = 0; i < 300 && !tip; ++i) {
    Sleep(10);
    tip = l.tooltipShown();
  }
  SetCursorPos(0, 0);
  EXPECT_TRUE(tip) << "no tooltip came up";

  // A screen reader asks for a field (which loads oleacc.dll into the launcher).
  EXPECT_EQ(spokenName(l.control("Text1")), L"Mod folder");

  ASSERT_TRUE(testing::putOnClipboard(L"something else"));
  l.systemCommand(kCopyCommandLineCommand);
  EXPECT_EQ(testing::clipboardText(), testing::kDefaultCommandLine);
  l.systemCommand(kCreateShortcutCommand);
  const auto dialog = l.waitForSaveDialog();
  ASSERT_TRUE(dialog) << "no Save dialog came up";
  l.saveAs(*dialog, dialog->fileName);
  ASSERT_TRUE(l.waitUntilClosed(*dialog));
  EXPECT_FALSE(l.findMessageBox());
  EXPECT_TRUE(shortcut.exists());

  // Everything loaded so far: nothing from the launcher's folder, and one common controls,
  // the version 6 that the manifest asks for (from its assembly's folder; Wine's copy there
  // carries the file version of System32's).
  EXPECT_EQ(modulesBesideTheLauncher(l), "");
  std::vector<std::wstring> controls;
  for (const std::wstring& m : modules(l.processId()))
    if (_wcsicmp(m.substr(m.find_last_of(L'\\') + 1).c_str(), L"comctl32.dll") == 0)
      controls.push_back(m);
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_NE(lower(controls[0])
                .find("\\winsxs\\amd64_microsoft.windows.common-controls_"
                      "6595b64144ccf1df_6."),
            std::string::npos)
      << narrow(controls[0]);

  l.click("Command1");
  ASSERT_TRUE(l.waitForExit());
  EXPECT_NE(l.waitForGameRecord(), "");
  EXPECT_EQ(markers(l), "");
}

TEST(Planting, NoDllBesideTheLauncherRunsWhenTheGameIsNotThere) {
  const LauncherDllOverrides prefer = preferDllsBesideTheLauncher();
  Launcher l(planted(false));
  const auto box = l.waitForMessageBox();
  ASSERT_TRUE(box) << "no warning; what ran: " << markers(l);
  EXPECT_EQ(box->text, testing::kMissingGameText);
  EXPECT_EQ(modulesBesideTheLauncher(l), "");
  l.answer(*box, IDOK);
  ASSERT_TRUE(l.waitForExit());
  EXPECT_EQ(markers(l), "");
}

}  // namespace
}  // namespace vesk::e2e
