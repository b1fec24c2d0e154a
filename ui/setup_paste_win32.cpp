#include "ui/setup_paste_win32.h"

#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <vector>

#include "core/setup_reader.h"
#include "platform/errors.h"
#include "platform/system_apis_win32.h"
#include "platform/system_error_win32.h"
#include "platform/wide_text_win32.h"
#include "ui/modder_aids.h"
#include "ui/modder_aids_win32.h"
#include "ui/setup_paste.h"

namespace vesk::win32 {
namespace {

using Microsoft::WRL::ComPtr;

// The most of a shortcut's path and arguments read: one more than a command line holds, so
// that a longer one is refused as too long rather than read cut.
constexpr std::size_t kArgumentsRead = kSetupTextMax + 1;

void check(HRESULT hr, const std::wstring& path) {
  if (FAILED(hr))
    throw systemFailure("open the shortcut \"" + narrow(path) + "\"", static_cast<DWORD>(hr),
                        narrow(path.substr(path.find_last_of(L'\\') + 1)));
}

// The system's Open dialog for shortcuts, on the desktop; the shortcut chosen, or nothing for
// Cancel. The shortcut itself, not what it points to.
std::optional<std::wstring> askWhichShortcut(HWND owner) {
  const Comdlg32& api = comdlg32();
  api.require();
  const ComApartment com;  // the dialog's shell views want it
  // Where "Create shortcut…" saves.
  const std::wstring folder = shortcutFolder(currentFolder());
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring title = wide(std::string(kOpenDialogTitle));
  static const wchar_t kFilter[] = L"Shortcuts (*.lnk)\0*.lnk\0";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = kFilter;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = title.c_str();
  // The launcher's working folder is the game's: the dialog must not change it.
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NODEREFERENCELINKS |
              OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_DONTADDTORECENT;
  if (api.getOpenFileName(&ofn)) return std::wstring(file.data());
  if (const DWORD error = api.extendedError())
    throw LauncherError(couldNot("open the Open dialog", "error " + std::to_string(error) + "."));
  return std::nullopt;
}

}  // namespace

void addSetupMenuItems(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  for (const auto& [command, item] : {std::pair{kPasteSetupCommand, kPasteSetupItem},
                                      std::pair{kOpenShortcutCommand, kOpenShortcutItem}})
    if (!AppendMenuW(menu, MF_STRING, command, wide(std::string(item)).c_str())) return;
}

std::optional<std::wstring> clipboardText(HWND owner) {
  const ClipboardOpen open(owner);
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return std::nullopt;
  const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
  if (!text) {
    const DWORD code = GetLastError();
    throw systemFailure("read the clipboard", code);
  }
  // Within the memory the clipboard holds, whether or not its text ends there.
  const std::wstring out(text, wcsnlen(text, GlobalSize(data) / sizeof(wchar_t)));
  GlobalUnlock(data);
  return out;
}

ShortcutCommand readShortcutCommand(const std::wstring& path) {
  const ComApartment com;
  ShortcutCommand out;
  ComPtr<IShellLinkW> link;
  check(
      ole32().coCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)),
      path);
  ComPtr<IPersistFile> file;
  check(link->QueryInterface(IID_PPV_ARGS(&file)), path);
  // A file the system read but found no shortcut in comes back as a bare E_FAIL ("Call
  // failed.", "Unspecified error"): the player is told what it is. A file it could not open
  // or read keeps the system's reason.
  const HRESULT loaded = file->Load(path.c_str(), STGM_READ);
  const int facility = HRESULT_FACILITY(loaded);
  if (FAILED(loaded) && facility != FACILITY_WIN32 && facility != FACILITY_STORAGE)
    throw LauncherError(
        couldNot("open the shortcut \"" + narrow(path) + "\"", "the file is not a shortcut."));
  check(loaded, path);
  std::vector<wchar_t> buffer(kArgumentsRead + 1, L'\0');
  // A shortcut to no program (a folder of the shell's own) has no path: S_FALSE and nothing.
  check(link->GetPath(buffer.data(), static_cast<int>(buffer.size()), nullptr, SLGP_RAWPATH), path);
  out.target = buffer.data();
  std::fill(buffer.begin(), buffer.end(), L'\0');
  check(link->GetArguments(buffer.data(), static_cast<int>(buffer.size())), path);
  out.arguments = buffer.data();
  return out;
}

void pasteSetup(HWND owner, LaunchOptions& options) {
  const std::optional<std::wstring> text = clipboardText(owner);
  if (!text) throw LauncherError(pasteRefusalNoText());
  const SetupReading read = readSetup(narrow(*text));
  if (!read.setup) throw LauncherError(pasteRefusal(read.problem));
  applySetup(options, *read.setup);
}

void openShortcutSetup(const std::wstring& path, LaunchOptions& options) {
  const ShortcutCommand command = readShortcutCommand(path);
  const SetupReading read = readShortcutSetup(narrow(command.target), narrow(command.arguments));
  if (!read.setup) throw LauncherError(shortcutRefusal(narrow(path), read.problem));
  applySetup(options, *read.setup);
}

void openShortcutSetup(HWND owner, LaunchOptions& options) {
  const std::optional<std::wstring> chosen = askWhichShortcut(owner);
  if (chosen) openShortcutSetup(*chosen, options);
}

}  // namespace vesk::win32
