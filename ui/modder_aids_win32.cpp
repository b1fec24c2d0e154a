#include "ui/modder_aids_win32.h"

#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "core/command_line.h"
#include "core/game.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/handles_win32.h"
#include "platform/system_apis_win32.h"
#include "platform/system_error_win32.h"
#include "platform/unique_resource.h"
#include "platform/wide_text_win32.h"
#include "ui/modder_aids.h"

namespace vesk::win32 {
namespace {

// COM and the shell are loaded only when a shortcut is made: linked, they (and much of the
// shell behind them) would load at every start, for a menu item most players never pick.
struct ShellApi {
  const Ole32& com;
  const Shell32& shell;
};

const ShellApi& shellApi() {
  static const ShellApi api{ole32(), shell32()};
  api.com.require();
  api.shell.require();
  return api;
}

using Microsoft::WRL::ComPtr;

void freeTaskMemory(PWSTR p) { shellApi().com.coTaskMemFree(p); }
using TaskMemString = UniqueResource<PWSTR, &freeTaskMemory>;

}  // namespace

ComApartment::ComApartment()
    : hr_(shellApi().com.coInitializeEx(nullptr,
                                        COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {
  if (FAILED(hr_) && hr_ != RPC_E_CHANGED_MODE)
    throw systemFailure("start COM", static_cast<DWORD>(hr_));
}

ComApartment::~ComApartment() {
  if (SUCCEEDED(hr_)) shellApi().com.coUninitialize();
}

ClipboardOpen::ClipboardOpen(HWND owner) {
  // Another program may hold the clipboard for a moment; give it that moment.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return;
    Sleep(10);
  }
  // The system says "Access denied." for that, which a player takes for a permissions problem.
  const DWORD code = GetLastError();
  if (code == ERROR_ACCESS_DENIED)
    throw LauncherError(couldNot("open the clipboard", std::string(kClipboardInUse)));
  throw systemFailure("open the clipboard", code);
}

ClipboardOpen::~ClipboardOpen() { CloseClipboard(); }

std::wstring currentFolder() {
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(n, L'\0');
  folder.resize(GetCurrentDirectoryW(n, folder.data()));
  return folder;
}

namespace {

std::string quoted(const std::wstring& path) { return "\"" + narrow(path) + "\""; }

[[noreturn]] void shortcutFailed(const std::wstring& linkPath, const std::string& why) {
  throw LauncherError(couldNot("create the shortcut " + quoted(linkPath), why));
}

void check(HRESULT hr, const std::wstring& linkPath) {
  if (FAILED(hr))
    throw systemFailure("create the shortcut " + quoted(linkPath), static_cast<DWORD>(hr),
                        narrow(linkPath.substr(linkPath.find_last_of(L'\\') + 1)));
}

// A string of the link read back through one of its getters, whole or not at all.
template <class Getter>
std::wstring readBack(Getter get, std::size_t expected) {
  std::vector<wchar_t> buffer(expected + 2, L'\0');  // room to see a longer string
  if (FAILED(get(buffer.data(), static_cast<int>(buffer.size())))) return L"\n(unreadable)";
  return buffer.data();
}

// The name of a path's last part, and the folder before it.
std::wstring nameOf(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }
std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

bool sameName(const wchar_t* a, const std::wstring& b) {
  return CompareStringOrdinal(a, -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Whether `folder` holds a file or folder of exactly this name, looked for among its names:
// Wine answers a look-up of a name past 255 bytes with the file of that name cut short, under
// the name looked for.
bool holdsName(const std::wstring& folder, const std::wstring& name) {
  WIN32_FIND_DATAW found;
  const UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (!find) return false;
  do {
    if (sameName(found.cFileName, name) || sameName(found.cAlternateFileName, name)) return true;
  } while (FindNextFileW(find.get(), &found));
  return false;
}

[[noreturn]] void nameRefused(const std::wstring& linkPath, const std::string& why) {
  throw ShortcutNameRefused(couldNot("create the shortcut " + quoted(linkPath), why));
}

// Refuses, before anything is written, a name that Windows takes for a device (the shell
// answered "Invalid handle.") or that the folder does not hold whole.
void refuseName(const std::wstring& linkPath) {
  if (const auto device = reservedDeviceName(narrow(nameOf(linkPath))))
    nameRefused(linkPath, reservedNameReason(*device));
  // A file found under another name is the one that a name cut short would replace.
  if (GetFileAttributesW(linkPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (!holdsName(folderOf(linkPath), nameOf(linkPath)))
      nameRefused(linkPath, std::string(kNameRefused));
    return;
  }
  const DWORD code = GetLastError();
  if (code == ERROR_INVALID_NAME || code == ERROR_FILENAME_EXCED_RANGE ||
      code == ERROR_BAD_PATHNAME)
    nameRefused(linkPath, std::string(kNameRefused));
}

// Short whatever the shortcut's name: "<name>.tmp" beside a name near the longest the folder
// holds would be longer, and Wine cuts such a name without a word.
constexpr wchar_t kTemporaryName[] = L"VeskLauncher-shortcut.tmp";
constexpr char kTemporaryFolderInTheWay[] =
    "a folder named \"VeskLauncher-shortcut.tmp\" is in the way there. Move or rename it, then "
    "try again.";
constexpr char kTemporaryFileInUse[] =
    "\"VeskLauncher-shortcut.tmp\" there is in use by another program. Close that program, then "
    "try again.";

}  // namespace

void addModderMenuItems(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  if (!AppendMenuW(menu, MF_SEPARATOR, 0, nullptr)) return;
  for (const auto& [command, item] :
       {std::pair{kCopyCommandLineCommand, kCopyCommandLineItem},
        std::pair{kCopyConsoleCommandsCommand, kCopyConsoleCommandsItem},
        std::pair{kCreateShortcutCommand, kCreateShortcutItem}})
    if (!AppendMenuW(menu, MF_STRING, command, wide(std::string(item)).c_str())) return;
}

void copyToClipboard(HWND owner, const std::string& text, GlobalAllocFn allocate) {
  // Made in full before the clipboard is opened: a text that cannot be made, or a clipboard that
  // cannot be opened or emptied, leaves it holding what it held.
  const std::wstring w = wide(text);
  const std::size_t bytes = (w.size() + 1) * sizeof(wchar_t);
  UniqueGlobal memory(allocate(GMEM_MOVEABLE, bytes));
  if (!memory) {
    const DWORD code = GetLastError();
    throw systemFailure("copy to the clipboard", code);
  }
  void* p = GlobalLock(memory.get());
  if (!p) {
    const DWORD code = GetLastError();
    throw systemFailure("copy to the clipboard", code);
  }
  std::memcpy(p, w.c_str(), bytes);
  GlobalUnlock(memory.get());
  ClipboardOpen open(owner);
  if (!EmptyClipboard()) {
    const DWORD code = GetLastError();
    throw systemFailure("empty the clipboard", code);
  }
  if (!SetClipboardData(CF_UNICODETEXT, memory.get())) {
    const DWORD code = GetLastError();
    throw systemFailure("copy to the clipboard", code);
  }
  memory.release();  // the clipboard's to free from now on
}

namespace {

std::string tooLongForAShortcut(std::size_t arguments) {
  return "its console commands are " + std::to_string(arguments) +
         " characters long, and a shortcut holds at most " + std::to_string(kShortcutArgumentsMax) +
         ". Nothing was written.";
}

// The link made of `wanted`, saved as `temp`; a failure names `linkPath`, the player's.
void saveLink(const std::wstring& temp, const std::wstring& linkPath,
              const ShortcutContent& wanted) {
  ComPtr<IShellLinkW> link;
  check(shellApi().com.coCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_PPV_ARGS(&link)),
        linkPath);
  check(link->SetPath(wanted.target.c_str()), linkPath);
  check(link->SetArguments(wanted.arguments.c_str()), linkPath);
  check(link->SetWorkingDirectory(wanted.workingDirectory.c_str()), linkPath);
  check(link->SetIconLocation(wanted.iconFile.c_str(), wanted.iconIndex), linkPath);
  check(link->SetDescription(wanted.description.c_str()), linkPath);
  check(link->SetShowCmd(wanted.showCommand), linkPath);
  ComPtr<IPersistFile> file;
  check(link->QueryInterface(IID_PPV_ARGS(&file)), linkPath);
  if (const HRESULT hr = file->Save(temp.c_str(), TRUE); FAILED(hr)) {
    DeleteFileW(temp.c_str());
    check(hr, linkPath);
  }
}

// What the link saved as `temp` did not keep whole of `wanted`, read back as the shell reads
// it, part by part ("the game folder"); empty when it kept everything. A long or unusual game
// folder fails where the commands do not.
std::string partsNotKept(const std::wstring& temp, const std::wstring& linkPath,
                         const ShortcutContent& wanted) {
  ComPtr<IShellLinkW> link;
  check(shellApi().com.coCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_PPV_ARGS(&link)),
        linkPath);
  ComPtr<IPersistFile> file;
  check(link->QueryInterface(IID_PPV_ARGS(&file)), linkPath);
  check(file->Load(temp.c_str(), STGM_READ), linkPath);
  const std::wstring target =
      readBack([&](wchar_t* b, int n) { return link->GetPath(b, n, nullptr, SLGP_RAWPATH); },
               wanted.target.size());
  const std::wstring arguments = readBack(
      [&](wchar_t* b, int n) { return link->GetArguments(b, n); }, wanted.arguments.size());
  const std::wstring folder =
      readBack([&](wchar_t* b, int n) { return link->GetWorkingDirectory(b, n); },
               wanted.workingDirectory.size());
  std::string lost;
  for (const auto& [kept, part] :
       {std::pair{target == wanted.target, "the game's path"},
        std::pair{folder == wanted.workingDirectory, "the game folder"},
        std::pair{arguments == wanted.arguments, "the console commands"}})
    if (!kept) lost += (lost.empty() ? "" : " and ") + std::string(part);
  return lost;
}

// The checked link moved over the older shortcut, and found there under the player's name.
void putInPlace(Files& files, const std::wstring& temp, const std::wstring& linkPath) {
  try {
    files.replaceFile(narrow(temp), narrow(linkPath));
  } catch (const FileError& e) {
    DeleteFileW(temp.c_str());
    // The temporary file beside it was there: what the folder did not find is the name.
    if (e.notFound()) nameRefused(linkPath, std::string(kNameRefused));
    shortcutFailed(linkPath, e.reason());
  }
  // A Linux file system under Wine keeps 255 bytes of a longer name and drops the rest without
  // a word: a shortcut under another name than the player's is none of theirs. A file found
  // under the name before had it whole, so what is found under it now is this one.
  if (!holdsName(folderOf(linkPath), nameOf(linkPath))) {
    DeleteFileW(linkPath.c_str());
    nameRefused(linkPath, std::string(kNameRefused));
  }
}

}  // namespace

void saveShortcut(Files& files, const std::wstring& linkPath, const ShortcutContent& wanted) {
  if (wanted.arguments.size() > kShortcutArgumentsMax)
    shortcutFailed(linkPath, tooLongForAShortcut(wanted.arguments.size()));
  refuseName(linkPath);
  // Made and checked under a name of its own beside the final one, so that an older shortcut
  // that works is replaced only by one that has been read back whole.
  const std::wstring temp = folderOf(linkPath) + L"\\" + kTemporaryName;
  files.clearLeftover(narrow(temp));
  // What is still there is none of ours: the system's "Access denied." would not lead the
  // player to it.
  if (const DWORD a = GetFileAttributesW(temp.c_str()); a != INVALID_FILE_ATTRIBUTES)
    shortcutFailed(linkPath, (a & FILE_ATTRIBUTE_DIRECTORY) != 0 ? kTemporaryFolderInTheWay
                                                                 : kTemporaryFileInUse);
  ComApartment com;
  saveLink(temp, linkPath, wanted);
  // What the shell will start is what the file holds, not what was handed to it. Whatever
  // goes wrong here, only the new file goes; the older shortcut stays as it was.
  try {
    const std::string lost = partsNotKept(temp, linkPath, wanted);
    if (!lost.empty())
      shortcutFailed(linkPath, "the saved shortcut did not hold " + lost +
                                   " whole, so it was not kept; an older one stays as it was.");
  } catch (const LauncherError&) {
    DeleteFileW(temp.c_str());  // let go of by then: the link objects are released first
    throw;
  }
  putInPlace(files, temp, linkPath);
}

std::wstring firstExistingFolder(const std::vector<std::wstring>& nearestFirst) {
  for (const std::wstring& folder : nearestFirst) {
    const DWORD a = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(folder.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0) return folder;
  }
  return {};
}

// Where the system keeps one of its known folders, or empty when it cannot say. Whether the
// folder is there is the caller's to see: one that is not is passed over, not a failure.
std::wstring knownFolder(REFKNOWNFOLDERID id) {
  const ComApartment com;
  PWSTR path = nullptr;
  const HRESULT hr = shellApi().shell.shGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path);
  // Freed even when the call fails: it may hand back memory then too.
  const TaskMemString folder(path);
  return SUCCEEDED(hr) && folder.get() ? std::wstring(folder.get()) : std::wstring();
}

std::wstring shortcutFolder(const std::wstring& gameFolder) {
  // A profile may have no Desktop folder (removed, or redirected somewhere gone).
  return firstExistingFolder(
      {knownFolder(FOLDERID_Desktop), knownFolder(FOLDERID_Profile), gameFolder});
}

namespace {

// The system's Save dialog, in `folder` with `name` proposed; the file the player chose, or
// nothing for Cancel. It asks itself before an existing file is replaced.
std::optional<std::wstring> askWhereToSave(HWND owner, const std::wstring& folder,
                                           const std::wstring& name) {
  const Comdlg32& api = comdlg32();
  api.require();
  // A full path proposed is where the dialog opens, whichever folder it used last.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring proposed = folder + L"\\" + name;
  std::copy(proposed.begin(), proposed.end(), file.begin());
  const std::wstring title = wide(std::string(kShortcutDialogTitle));
  static const wchar_t kFilter[] = L"Shortcuts (*.lnk)\0*.lnk\0";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = kFilter;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = folder.c_str();
  ofn.lpstrTitle = title.c_str();
  ofn.lpstrDefExt = L"lnk";
  // The launcher's working folder is the game's: the dialog must not change it.
  ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
              OFN_HIDEREADONLY | OFN_DONTADDTORECENT;
  const ComApartment com;  // the dialog's shell views want it
  if (api.getSaveFileName(&ofn)) return std::wstring(file.data());
  if (const DWORD error = api.extendedError())
    throw LauncherError(couldNot("open the Save dialog", "error " + std::to_string(error) + "."));
  return std::nullopt;
}

}  // namespace

void createShortcut(HWND owner, const LaunchOptions& options, Files& files, Dialogs& boxes) {
  ShortcutContent wanted;
  wanted.target = wide(files.absolutePath(std::string(game::kExecutable)));
  wanted.arguments = wide(shortcutArguments(buildCommandLine(options)));
  const std::wstring folder = currentFolder();
  if (folder.empty()) {
    const DWORD code = GetLastError();
    throw systemFailure("find the game's folder", code);
  }
  wanted.workingDirectory = folder;
  wanted.iconFile = wanted.target;
  wanted.iconIndex = 0;
  wanted.description = wide(std::string(kShortcutDescription));

  // Told before the player picks a place for a shortcut that cannot be made.
  if (wanted.arguments.size() > kShortcutArgumentsMax)
    throw LauncherError(
        couldNot("create a shortcut", tooLongForAShortcut(wanted.arguments.size())));
  std::wstring where = shortcutFolder(folder);
  const std::wstring proposed = wide(shortcutFileName(options));
  std::wstring name = proposed;
  for (;;) {
    const std::optional<std::wstring> chosen = askWhereToSave(owner, where, name);
    if (!chosen) return;
    // A name typed with a dot of its own ("Vesk 1.5") keeps what follows as its extension,
    // and the shell would not take the file for a shortcut.
    const bool isLink =
        chosen->size() >= 4 && CompareStringOrdinal(chosen->c_str() + chosen->size() - 4, -1,
                                                    L".lnk", -1, TRUE) == CSTR_EQUAL;
    const std::wstring linkPath = isLink ? *chosen : *chosen + L".lnk";
    try {
      // Before the look below, which a device's name passes as a file that exists.
      refuseName(linkPath);
      // The dialog asked about the name it had; a file of the longer name gets the dialog's
      // question too.
      if (isLink || GetFileAttributesW(linkPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        saveShortcut(files, linkPath, wanted);
        return;
      }
      where = folderOf(linkPath);
      name = nameOf(linkPath);
    } catch (const ShortcutNameRefused& e) {
      // Another name may do: the dialog comes again in the folder chosen, with the name it
      // proposed (Wine's dialog proposed a device's name opens in the working folder instead).
      boxes.messageBox(e.what(), std::string(kShortcutFailureTitle), Buttons::Ok, Icon::Warning);
      where = folderOf(*chosen);
      name = proposed;
    }
  }
}

}  // namespace vesk::win32
