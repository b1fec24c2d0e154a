// Times VeskLauncher.exe against its baselines, interleaved in one run so that drift of the
// machine hits both alike:
//   (a) startup: from just before CreateProcessW until the window is ready, that is: a visible
//       top-level window of the process exists, WaitForInputIdle has returned, a WM_NULL sent
//       to the window has been answered, and then neither the window nor any visible child
//       (at any depth) has an update region left (GetUpdateRect is false for all);
//   (b) launch: from just before "Launch" is clicked (a posted BM_CLICK) until the job object
//       that holds the program has reported both a new process (the game, checked by its
//       image name) and the end of the program itself.
// Every run starts the program in a fresh temporary game folder holding the stand-in game as
// vesk.exe, in a job object of its own whose completion port reports what the program starts
// and when it ends. Startup runs also read the peak working set once the window is ready.
// After each launch run the game's record and the settings file are checked, so both
// programs are proven to have done the same job.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/known_names.h"
#include "tests/support/settings_files.h"

#if !defined(BENCH_LAUNCHER) || !defined(BENCH_BASELINE_WINDOW) || \
    !defined(BENCH_BASELINE_LAUNCH) || !defined(BENCH_STANDIN)
#error "the build names the programs to time"
#endif

namespace {

constexpr DWORD kReadyTimeoutMs = 15000;
constexpr DWORD kLaunchTimeoutMs = 15000;
constexpr UINT kReplyMs = 5000;
const std::string kExpectedCommandLine = "command line: " + vesk::testing::kDefaultCommandLine;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

std::wstring wide(const std::string& s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

std::string narrow(const std::wstring& s) {
  if (s.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

double nowMs() {
  static const double perMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / perMs;
}

// A program built next to this one, named by its build path; under Wine a POSIX path resolves
// on the current drive, so make it whole first.
std::wstring fullPath(const std::wstring& path) {
  wchar_t out[MAX_PATH * 2];
  DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(out)), out, nullptr);
  if (n == 0 || n >= std::size(out)) fail("cannot resolve " + narrow(path));
  return out;
}

std::wstring fileName(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void removeTree(const std::wstring& dir) {
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &d);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = d.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring full = dir + L"\\" + name;
      if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeTree(full);
      } else {
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(full.c_str());
      }
    } while (FindNextFileW(h, &d));
    FindClose(h);
  }
  RemoveDirectoryW(dir.c_str());
}

std::string readFile(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  std::string out;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
  CloseHandle(h);
  return out;
}

struct Handle {
  HANDLE h = nullptr;
  Handle() = default;
  explicit Handle(HANDLE handle) : h(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  Handle(Handle&& o) noexcept : h(o.h) { o.h = nullptr; }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { reset(); }
  void reset(HANDLE handle = nullptr) {
    if (h) CloseHandle(h);
    h = handle;
  }
};

struct Program {
  std::string label;
  std::wstring path;  // where the build put it
};

struct FindWindowOf {
  DWORD pid;
  HWND found = nullptr;
  bool messageBox = false;
};

BOOL CALLBACK findWindowOf(HWND h, LPARAM param) {
  auto* f = reinterpret_cast<FindWindowOf*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid != f->pid || !IsWindowVisible(h)) return TRUE;
  wchar_t cls[16];
  if (GetClassNameW(h, cls, static_cast<int>(std::size(cls))) && wcscmp(cls, L"#32770") == 0) {
    f->messageBox = true;  // a warning instead of the window: the run is void
    return TRUE;
  }
  f->found = h;
  return FALSE;
}

bool painted(HWND h) {
  if (GetUpdateRect(h, nullptr, FALSE)) return false;
  for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsWindowVisible(c) && !painted(c)) return false;
  return true;
}

int folderCounter = 0;

// One start of a program in a fresh game folder and a job object of its own.
class Run {
 public:
  explicit Run(const Program& program) : program_(program) {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    folder_ = std::wstring(tmp) + L"vesk-bench-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(folderCounter++);
    removeTree(folder_);
    if (!CreateDirectoryW(folder_.c_str(), nullptr)) fail("cannot make a game folder");
    exe_ = folder_ + L"\\" + fileName(program.path);
    if (!CopyFileW(fullPath(program.path).c_str(), exe_.c_str(), FALSE))
      fail("cannot copy " + program.label);
    if (!CopyFileW(fullPath(wide(BENCH_STANDIN)).c_str(), (folder_ + L"\\vesk.exe").c_str(), FALSE))
      fail("cannot copy the stand-in game");

    job_.reset(CreateJobObjectW(nullptr, nullptr));
    port_.reset(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1));
    if (!job_.h || !port_.h) fail("cannot make a job object");
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{};
    association.CompletionKey = job_.h;
    association.CompletionPort = port_.h;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job_.h, JobObjectAssociateCompletionPortInformation, &association,
                                 sizeof association) ||
        !SetInformationJobObject(job_.h, JobObjectExtendedLimitInformation, &limits, sizeof limits))
      fail("cannot set up the job object");
  }

  ~Run() {
    if (process_.h && WaitForSingleObject(process_.h, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.h, 99);
      WaitForSingleObject(process_.h, 5000);
    }
    process_.reset();
    game_.reset();
    job_.reset();  // ends whatever is left in it
    removeTree(folder_);
  }

  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // Starts the program; returns the time just before CreateProcessW.
  double start() {
    std::wstring commandLine = L"\"" + exe_ + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const double t0 = nowMs();
    // Suspended until it is in the job, so that nothing it starts can escape the job.
    if (!CreateProcessW(exe_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, folder_.c_str(), &si, &pi))
      fail("cannot start " + program_.label + ": error " + std::to_string(GetLastError()));
    process_.reset(pi.hProcess);
    pid_ = pi.dwProcessId;
    const bool inJob = AssignProcessToJobObject(job_.h, pi.hProcess) != FALSE;
    ResumeThread(pi.hThread);
    CloseHandle(pi.hThread);
    if (!inJob) fail("cannot put " + program_.label + " into a job object");
    return t0;
  }

  // Waits until the window is ready (see the top of this file); returns that time and sets
  // when the window was first seen visible.
  double waitReady(double& visibleAt) {
    const double end = nowMs() + kReadyTimeoutMs;
    bool idle = false;
    for (;;) {
      if (!window_) {
        FindWindowOf f{pid_};
        EnumWindows(findWindowOf, reinterpret_cast<LPARAM>(&f));
        if (f.messageBox) fail(program_.label + " showed a message box instead of its window");
        if (f.found) {
          window_ = f.found;
          visibleAt = nowMs();
        }
      }
      if (window_) {
        if (!idle) {
          const DWORD got = WaitForInputIdle(process_.h, kReadyTimeoutMs);
          if (got == WAIT_FAILED) fail("WaitForInputIdle failed for " + program_.label);
          if (got == WAIT_TIMEOUT) fail(program_.label + " never waited for input");
          idle = true;
        }
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kReplyMs, &result))
          fail(program_.label + " did not answer a message");
        if (painted(window_)) return nowMs();
      }
      if (WaitForSingleObject(process_.h, 0) == WAIT_OBJECT_0)
        fail(program_.label + " ended before its window was ready");
      if (nowMs() > end) fail(program_.label + "'s window was not ready in time");
      Sleep(1);
    }
  }

  PROCESS_MEMORY_COUNTERS_EX memory() const {
    PROCESS_MEMORY_COUNTERS_EX m{};
    m.cb = sizeof m;
    if (!GetProcessMemoryInfo(process_.h, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&m), sizeof m))
      fail("cannot read the memory counters of " + program_.label);
    return m;
  }

  // The close box, as a user ends the program without launching.
  void close() {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.h, 10000) != WAIT_OBJECT_0)
      fail(program_.label + " did not end when its window was closed");
  }

  // Clicks "Launch" and returns the time from the click until the game process exists and the
  // program has ended.
  double launch() {
    HWND button = FindWindowExW(window_, nullptr, L"Button", L"Launch");
    if (!button) fail(program_.label + " has no \"Launch\" button");
    drainPort();
    struct Started {
      Handle process;
      double at;
    };
    std::vector<Started> started;  // every process the program started, as the job saw it
    double endedAt = -1;
    const double t0 = nowMs();
    if (!PostMessageW(button, BM_CLICK, 0, 0)) fail("cannot click \"Launch\"");
    while (endedAt < 0) {
      const double left = t0 + kLaunchTimeoutMs - nowMs();
      if (left <= 0) fail(program_.label + " did not end in time after \"Launch\"");
      DWORD code = 0;
      ULONG_PTR key = 0;
      LPOVERLAPPED data = nullptr;
      if (!GetQueuedCompletionStatus(port_.h, &code, &key, &data, static_cast<DWORD>(left) + 1))
        continue;
      const double at = nowMs();
      const auto pid = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(data));
      if (code == JOB_OBJECT_MSG_NEW_PROCESS && pid != pid_) {
        Handle h(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
        if (h.h) started.push_back({std::move(h), at});
      } else if ((code == JOB_OBJECT_MSG_EXIT_PROCESS ||
                  code == JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS) &&
                 pid == pid_) {
        WaitForSingleObject(process_.h, INFINITE);
        endedAt = nowMs();
      }
    }
    // A process is created before its creator can end, so its report came first. Which one is
    // the game is only known once it has set up its image name; looking does not move the times.
    double gameAt = -1;
    for (Started& s : started) {
      if (gameAt < 0 && isGame(s.process.h)) {
        game_.reset(s.process.h);
        s.process.h = nullptr;
        gameAt = s.at;
      }
    }
    if (gameAt < 0) fail(program_.label + " ended without starting the game");
    return std::max(gameAt, endedAt) - t0;
  }

  // What a launch left behind: the game ran minimized with the default command line, and the
  // default settings file was moved into place (both as the tests' fixtures have them).
  void checkLaunched() {
    if (!game_.h || WaitForSingleObject(game_.h, 10000) != WAIT_OBJECT_0)
      fail("the game started by " + program_.label + " did not end");
    const std::string record = readFile(folder_ + L"\\vesk-started.txt");
    if (record.find(kExpectedCommandLine + "\r\n") != 0 ||
        record.find("\r\nshow: 2\r\n") == std::string::npos)
      fail("the game started by " + program_.label + " recorded something else:\n" + record);
    DWORD exitCode = 1;
    GetExitCodeProcess(process_.h, &exitCode);
    if (exitCode != 0) fail(program_.label + " ended with code " + std::to_string(exitCode));
    if (readFile(folder_ + L"\\VeskLauncher.cfg") != vesk::testing::settingsWith())
      fail(program_.label + " did not write the default settings file");
    const std::wstring temp = folder_ + L"\\VeskLauncher.cfg.tmp";
    if (GetFileAttributesW(temp.c_str()) != INVALID_FILE_ATTRIBUTES)
      fail(program_.label + " left its temporary settings file behind");
  }

  std::string settingsFile() const { return readFile(folder_ + L"\\VeskLauncher.cfg"); }
  // What a launcher or baseline built with VESK_TIMING_MARKS noted of its start once shown
  // ("" otherwise).
  std::string timingMarks() const {
    return readFile(folder_ + L"\\VeskLauncher.timing") +
           readFile(folder_ + L"\\bench_baseline.timing");
  }

 private:
  void drainPort() {
    DWORD code = 0;
    ULONG_PTR key = 0;
    LPOVERLAPPED data = nullptr;
    while (GetQueuedCompletionStatus(port_.h, &code, &key, &data, 0)) {
    }
  }

  // Whether the process runs vesk.exe, once its image name is known (Wine sets it a few
  // milliseconds after the process is created).
  static bool isGame(HANDLE process) {
    const double end = nowMs() + 5000;
    for (;;) {
      wchar_t image[MAX_PATH * 2];
      DWORD n = static_cast<DWORD>(std::size(image));
      if (QueryFullProcessImageNameW(process, 0, image, &n))
        return _wcsicmp(fileName(image).c_str(), L"vesk.exe") == 0;
      if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0 || nowMs() > end) return false;
      Sleep(1);
    }
  }

  const Program& program_;
  std::wstring folder_, exe_;
  Handle job_, port_, process_, game_;
  DWORD pid_ = 0;
  HWND window_ = nullptr;
};

struct Samples {
  std::vector<double> startup, visible, launch, peakWorkingSet, pagefile;
  // A timing build's marks, in the order first seen: ms since the process was created.
  std::vector<std::pair<std::string, std::vector<double>>> marks;
};

// Lines of "<ms> <mark>" as the launcher writes them.
void addMarks(const std::string& text, Samples* into) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const double ms = std::atof(line.substr(0, space).c_str());
    const std::string name = line.substr(space + 1);
    auto it = std::find_if(into->marks.begin(), into->marks.end(),
                           [&](const auto& m) { return m.first == name; });
    if (it == into->marks.end()) it = into->marks.insert(into->marks.end(), {name, {}});
    it->second.push_back(ms);
  }
}

struct Stats {
  double median, min, max;
};

Stats stats(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {median, v.front(), v.back()};
}

void startupRun(const Program& p, Samples* into) {
  Run run(p);
  const double t0 = run.start();
  double visibleAt = 0;
  const double readyAt = run.waitReady(visibleAt);
  const PROCESS_MEMORY_COUNTERS_EX m = run.memory();
  const std::string marks = run.timingMarks();
  run.close();
  if (into) {
    addMarks(marks, into);
    into->startup.push_back(readyAt - t0);
    into->visible.push_back(visibleAt - t0);
    into->peakWorkingSet.push_back(static_cast<double>(m.PeakWorkingSetSize) / 1024.0);
    into->pagefile.push_back(static_cast<double>(m.PagefileUsage) / 1024.0);
  }
}

std::string launchRun(const Program& p, Samples* into) {
  Run run(p);
  run.start();
  double visibleAt = 0;
  run.waitReady(visibleAt);
  const double took = run.launch();
  run.checkLaunched();
  if (into) into->launch.push_back(took);
  return run.settingsFile();
}

std::string format(const char* f, ...) {
  char buffer[512];
  va_list args;
  va_start(args, f);
  std::vsnprintf(buffer, sizeof buffer, f, args);
  va_end(args);
  return buffer;
}

std::string row(const std::string& name, const std::vector<double>& v, const char* unit,
                int decimals) {
  const Stats s = stats(v);
  return format("  %-28s %10.*f %10.*f %10.*f  %s\n", name.c_str(), decimals, s.median, decimals,
                s.min, decimals, s.max, unit);
}

std::string verdict(double ratio, double target) {
  return format("%.3f   (target <= %.2f: %s)\n", ratio, target, ratio <= target ? "met" : "MISSED");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int runs = 25, warmup = 1;
  std::wstring rawPath, launcherPath = wide(BENCH_LAUNCHER),
                        baselinePath = wide(BENCH_BASELINE_WINDOW);
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--runs" && i + 1 < argc) {
      runs = _wtoi(argv[++i]);
    } else if (a == L"--warmup" && i + 1 < argc) {
      warmup = _wtoi(argv[++i]);
    } else if (a == L"--raw" && i + 1 < argc) {
      rawPath = argv[++i];
    } else if (a == L"--launcher" && i + 1 < argc) {
      launcherPath = argv[++i];  // a variant build to compare, instead of the one built here
    } else if (a == L"--baseline" && i + 1 < argc) {
      baselinePath = argv[++i];  // the window baseline's variant (its timing build)
    } else {
      std::fprintf(stderr,
                   "usage: bench_driver [--runs N] [--warmup N] [--raw FILE] [--launcher EXE] "
                   "[--baseline EXE]\n");
      return 2;
    }
  }
  if (runs < 1 || warmup < 0) {
    std::fprintf(stderr, "bench_driver: --runs must be at least 1\n");
    return 2;
  }

  const Program launcher{"VeskLauncher.exe", launcherPath};
  const Program baseWindow{"bench_baseline_window.exe", baselinePath};
  const Program baseLaunch{"bench_baseline_launch.exe", wide(BENCH_BASELINE_LAUNCH)};
  Samples l, bw, bl;
  std::string raw =
      "round,program,startup_ms,visible_ms,peak_working_set_kb,pagefile_kb,launch_ms\n";
  try {
    // Launcher and baseline take turns within each round, so that drift of the machine hits
    // both; the first rounds warm the file cache and the wineserver and are not counted.
    for (int round = 0; round < warmup + runs; ++round) {
      const bool counted = round >= warmup;
      startupRun(launcher, counted ? &l : nullptr);
      startupRun(baseWindow, counted ? &bw : nullptr);
      const std::string launcherFile = launchRun(launcher, counted ? &l : nullptr);
      const std::string baselineFile = launchRun(baseLaunch, counted ? &bl : nullptr);
      if (launcherFile != baselineFile)
        fail("the baseline wrote another settings file than the launcher");
      if (counted) {
        const std::size_t i = l.startup.size() - 1;
        raw += format("%d,launcher,%.3f,%.3f,%.0f,%.0f,%.3f\n", round - warmup + 1, l.startup[i],
                      l.visible[i], l.peakWorkingSet[i], l.pagefile[i], l.launch[i]);
        raw += format("%d,baseline,%.3f,%.3f,%.0f,%.0f,%.3f\n", round - warmup + 1, bw.startup[i],
                      bw.visible[i], bw.peakWorkingSet[i], bw.pagefile[i], bl.launch[i]);
      }
      std::fprintf(stderr, "\rround %d of %d%s", round + 1, warmup + runs,
                   counted ? "" : " (warm-up)");
    }
    std::fprintf(stderr, "\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "\nbench_driver: %s\n", e.what());
    return 1;
  }

  const double startupRatio = stats(l.startup).median / stats(bw.startup).median;
  const double launchRatio = stats(l.launch).median / stats(bl.launch).median;
  const double memoryRatio = stats(l.peakWorkingSet).median / stats(bw.peakWorkingSet).median;
  std::string out;
  out += format(
      "%d runs of each, interleaved launcher/baseline, after %d warm-up round(s) not counted\n\n",
      runs, warmup);
  out += format("  %-28s %10s %10s %10s\n", "", "median", "min", "max");
  out += "(a) startup: process start to window shown, painted, answering\n";
  out += row("VeskLauncher.exe", l.startup, "ms", 1);
  out += row("bench_baseline_window.exe", bw.startup, "ms", 1);
  out += "    of which until the window was first seen visible:\n";
  out += row("VeskLauncher.exe", l.visible, "ms", 1);
  out += row("bench_baseline_window.exe", bw.visible, "ms", 1);
  out += "  ratio launcher/baseline (medians): " + verdict(startupRatio, 1.05);
  out += "(b) launch: click on \"Launch\" to game process started and program ended\n";
  out += row("VeskLauncher.exe", l.launch, "ms", 1);
  out += row("bench_baseline_launch.exe", bl.launch, "ms", 1);
  out += "  ratio launcher/baseline (medians): " + verdict(launchRatio, 1.10);
  out += "(c) peak working set (PeakWorkingSetSize) once the window is ready\n";
  out += row("VeskLauncher.exe", l.peakWorkingSet, "KB", 0);
  out += row("bench_baseline_window.exe", bw.peakWorkingSet, "KB", 0);
  out += "  ratio launcher/baseline (medians): " + verdict(memoryRatio, 1.15);
  out += "    private memory (PagefileUsage) at the same moment, for information:\n";
  out += row("VeskLauncher.exe", l.pagefile, "KB", 0);
  out += row("bench_baseline_window.exe", bw.pagefile, "KB", 0);
  // A timing build: where its start went, mark by mark.
  auto breakdown = [&](const char* heading, const Samples& s) {
    if (s.marks.empty()) return;
    out += format("%s: medians, ms since the process was created\n", heading);
    out += format("  %-44s %10s %10s\n", "mark", "at", "since last");
    double previous = 0;
    for (const auto& [name, at] : s.marks) {
      const double median = stats(at).median;
      out += format("  %-44s %10.1f %10.1f\n", name.c_str(), median, median - previous);
      previous = median;
    }
    out += format("  %-44s %10.1f %10.1f\n", "window ready (the driver's clock)",
                  stats(s.startup).median, stats(s.startup).median - previous);
  };
  breakdown("(e) where the launcher's start goes", l);
  breakdown("(f) where the baseline's start goes", bw);
  std::fputs(out.c_str(), stdout);

  if (!rawPath.empty()) {
    HANDLE h = CreateFileW(rawPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD n = 0;
    if (h == INVALID_HANDLE_VALUE ||
        !WriteFile(h, raw.data(), static_cast<DWORD>(raw.size()), &n, nullptr)) {
      std::fprintf(stderr, "bench_driver: cannot write %s\n", narrow(rawPath).c_str());
      return 1;
    }
    CloseHandle(h);
  }
  return 0;
}
