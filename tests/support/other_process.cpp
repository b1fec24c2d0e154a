#include "tests/support/other_process.h"

#ifdef _WIN32
#include <stdexcept>
#include <string>

#include "tests/support/known_names.h"
#include "tests/support/temp_dir.h"

namespace vesk::testing {
namespace {

using win32::UniqueHandle;
using win32::wide;

// A path from the build machine. Under Wine that is a POSIX path, whose root is drive Z:.
std::wstring buildPath(const char* path) {
  std::wstring w = wide(path);
  if (!w.empty() && w[0] == L'/') {
    for (wchar_t& c : w)
      if (c == L'/') c = L'\\';
    w = L"Z:" + w;
  }
  return w;
}

}  // namespace

HeldByAnotherProcess::HeldByAnotherProcess(const std::string& path, DWORD share, bool writing) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE inRead, inWrite, outRead, outWrite;
  if (!CreatePipe(&inRead, &inWrite, &inherit, 0)) throw std::runtime_error("no pipe");
  UniqueHandle childIn(inRead);
  input_.reset(inWrite);
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0)) throw std::runtime_error("no pipe");
  UniqueHandle answer(outRead), childOut(outWrite);
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);

  const std::wstring program = buildPath(VESK_HOLD_OPEN_EXE);
  std::wstring commandLine = L"\"" + program + L"\" " + std::to_wstring(share) + L" \"" +
                             wide(path) + L"\"" + (writing ? L" write" : L"");
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = childIn.get();
  si.hStdOutput = childOut.get();
  si.hStdError = childOut.get();
  PROCESS_INFORMATION pi{};
  // Wine now and then refuses a start with "Internal error" while other programs start; a
  // second try a moment later goes through.
  bool started = false;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt) Sleep(100);
    started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                             CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi) != FALSE;
  }
  if (!started)
    throw std::runtime_error("cannot start the holding process: " +
                             win32::systemMessage(GetLastError()));
  CloseHandle(pi.hThread);
  process_.reset(pi.hProcess);
  childIn.reset();
  childOut.reset();  // so that the read below ends if the process dies
  char reply = 0;
  DWORD n = 0;
  if (!ReadFile(answer.get(), &reply, 1, &n, nullptr) || n != 1 || reply != '1') {
    input_.reset();
    WaitForSingleObject(process_.get(), 10000);
    throw std::runtime_error("the other process could not open " + path);
  }
}

HeldByAnotherProcess::~HeldByAnotherProcess() {
  input_.reset();
  WaitForSingleObject(process_.get(), 10000);
}

void installStandInGame(const std::string& path) {
  if (!CopyFileW(buildPath(VESK_STANDIN_EXE).c_str(), wide(path).c_str(), FALSE))
    throw std::runtime_error("cannot copy the stand-in game: " +
                             win32::systemMessage(GetLastError()));
}

std::string standInRecord() {
  // A bound that only stops a runaway: under Wine a new process now and then takes seconds to
  // start (seen once in some hundreds of runs past 10 s), and a passing run waits no longer.
  for (int waited = 0; waited < 30000; waited += 20) {
    if (exists(kGameRecord)) {
      std::string record = readBytes(kGameRecord);
      if (record.ends_with("---\r\n")) return record;
    }
    Sleep(20);
  }
  return {};
}

}  // namespace vesk::testing
#endif
