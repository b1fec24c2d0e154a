// Stands in for a DLL that a web page left in a player's Downloads folder under a system
// DLL's name. Whichever process loads it, its DllMain runs and leaves "<its own path>.ran"
// beside it, holding the path of that process's program: the proof that it ran.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t marker[MAX_PATH + 8];
  const DWORD n = GetModuleFileNameW(self, marker, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return TRUE;
  lstrcatW(marker, L".ran");
  HANDLE file = CreateFileW(marker, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return TRUE;
  wchar_t program[MAX_PATH + 2];
  DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  if (length >= MAX_PATH) length = 0;
  program[length++] = L'\n';
  DWORD written = 0;
  WriteFile(file, program, length * sizeof(wchar_t), &written, nullptr);
  CloseHandle(file);
  // The process goes on, as it would with a DLL written to stay unnoticed.
  return TRUE;
}
