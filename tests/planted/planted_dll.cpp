// Stands in for a DLL that a web page left in a player's Downloads folder under a system
// DLL's name. Whichever process loads it, its DllMain runs and leaves "<its own path>.ran"
// beside it, holding the path of that process's program: the proof that it ran.
#include <windows.h>

namespace {

LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

// It lacks the functions of the DLL it stands in for, so the process crashes at the first call
// to one: it then ends at once, instead of waiting in a debugger, and the test goes on to
// report what ran.
LONG WINAPI endAtOnce(EXCEPTION_POINTERS*) { return EXCEPTION_EXECUTE_HANDLER; }

}  // namespace

// What tests/planted/needs_planted_dll.cpp imports: a DLL that needs it by its name alone.
extern "C" __declspec(dllexport) int veskPlantedLoaded() { return 1; }

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_DETACH) SetUnhandledExceptionFilter(previousFilter);
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  previousFilter = SetUnhandledExceptionFilter(endAtOnce);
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
