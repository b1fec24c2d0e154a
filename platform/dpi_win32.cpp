#include "platform/dpi_win32.h"

#include "platform/system_dll_win32.h"
#include "platform/unique_resource.h"

namespace vesk::win32 {
namespace {

template <class Fn>
Fn lookup(const wchar_t* module, const char* name) {
  Fn fn = nullptr;
  SystemDll(module).bind(fn, name);
  return fn;
}

using SetContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
using GetThreadContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)();
using AwarenessFromContextFn = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
using SetProcessAwarenessFn = HRESULT(WINAPI*)(int);  // PROCESS_DPI_AWARENESS
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using MetricsForDpiFn = int(WINAPI*)(int, UINT);

constexpr int kProcessPerMonitorDpiAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE

int releaseScreenDc(HDC dc) { return ReleaseDC(nullptr, dc); }

}  // namespace

UINT systemDpi() {
  const UniqueResource<HDC, &releaseScreenDc> screen(GetDC(nullptr));
  const UINT dpi = screen ? static_cast<UINT>(GetDeviceCaps(screen.get(), LOGPIXELSY)) : 96;
  return dpi ? dpi : 96;
}

void enableDpiAwareness() {
  auto getContext = lookup<GetThreadContextFn>(L"user32.dll", "GetThreadDpiAwarenessContext");
  auto awareness =
      lookup<AwarenessFromContextFn>(L"user32.dll", "GetAwarenessFromDpiAwarenessContext");
  if (getContext && awareness && awareness(getContext()) != DPI_AWARENESS_UNAWARE) return;

  // Every Windows with this call knows v2: one that refuses it has its awareness fixed already
  // (by the compatibility settings), and would refuse per-monitor v1 alike. Wine 8 refuses v2,
  // but takes the manifest's per-monitor, else the call below.
  if (auto set = lookup<SetContextFn>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
    if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
  }
  if (auto set = lookup<SetProcessAwarenessFn>(L"shcore.dll", "SetProcessDpiAwareness")) {
    if (SUCCEEDED(set(kProcessPerMonitorDpiAware))) return;
  }
  SetProcessDPIAware();
}

UINT dpiForWindow(HWND window) {
  static const auto get = lookup<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
  if (get && window) {
    if (UINT dpi = get(window)) return dpi;
  }
  return systemDpi();
}

LOGFONTW messageFont(UINT dpi) {
  static const auto forDpi =
      lookup<SystemParametersForDpiFn>(L"user32.dll", "SystemParametersInfoForDpi");
  return messageFont(dpi, forDpi);
}

LOGFONTW messageFont(UINT dpi, SystemParametersForDpiFn forDpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
    return metrics.lfMessageFont;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    // Those metrics are for the system DPI; bring them to the window's.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(systemDpi()));
    return metrics.lfMessageFont;
  }
  LOGFONTW fallback{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof fallback, &fallback);
  return fallback;
}

RECT windowRectForClient(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
  static const auto adjust = lookup<AdjustForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
  RECT r{0, 0, width, height};
  if (!adjust || !adjust(&r, style, FALSE, exStyle, dpi))
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return r;
}

int systemMetricForDpi(int index, UINT dpi) {
  static const auto get = lookup<MetricsForDpiFn>(L"user32.dll", "GetSystemMetricsForDpi");
  if (get) return get(index, dpi);
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(systemDpi()));
}

}  // namespace vesk::win32
