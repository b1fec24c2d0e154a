// A stand-in for the game: records how it was started, then ends. Copied into a test or demo
// game folder as vesk.exe. Each start appends one record to vesk-started.txt in its working
// directory:
//   command line: <GetCommandLineW, UTF-8>
//   working directory: <cwd>
//   show: <wShowWindow when STARTF_USESHOWWINDOW is set, else "default">
//   ---
#include <windows.h>

#include <string>

namespace {

std::string utf8(const wchar_t* text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(static_cast<std::size_t>(n - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  GetStartupInfoW(&si);
  wchar_t cwd[MAX_PATH * 4];
  DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(std::size(cwd)), cwd);
  std::string record = "command line: " + utf8(GetCommandLineW()) + "\r\n";
  record += "working directory: " + (n ? utf8(cwd) : std::string()) + "\r\n";
  record += "show: " +
            ((si.dwFlags & STARTF_USESHOWWINDOW) ? std::to_string(si.wShowWindow)
                                                 : std::string("default")) +
            "\r\n---\r\n";
  HANDLE h = CreateFileW(L"vesk-started.txt", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(h, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  CloseHandle(h);
  return 0;
}
