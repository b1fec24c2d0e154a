// Holds a file open from another process, as the game or a virus scanner would, until told to
// let go. Started by the tests (tests/support/hold_open.h):
//   vesk_hold_open.exe <share mode, decimal> <path> [write]
// It opens <path> for reading (and writing, with "write", as an editor would) with that share
// mode, writes "1" to its standard output when the
// file is open (or "0" when it could not be opened), and holds it until its standard input ends.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  if (argc != 3 && argc != 4) {
    WriteFile(out, "0", 1, &written, nullptr);
    return 2;
  }
  const DWORD share = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
  const DWORD access = argc == 4 && std::wcscmp(argv[3], L"write") == 0
                           ? GENERIC_READ | GENERIC_WRITE
                           : GENERIC_READ;
  HANDLE file =
      CreateFileW(argv[2], access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool open = file != INVALID_HANDLE_VALUE;
  WriteFile(out, open ? "1" : "0", 1, &written, nullptr);
  FlushFileBuffers(out);
  if (!open) return 1;
  char byte;
  DWORD read = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) && read > 0) {
  }
  CloseHandle(file);
  return 0;
}
