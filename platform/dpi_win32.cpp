#include "platform/dpi_win32.h"

#include "platform/system_apis_win32.h"
#include "platform/unique_resource.h"

namespace vesk::win32 {
namespace {

constexpr int kProcessPerMonitorDpiAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE

// Gives ReleaseDC the one-argument form UniqueResource needs; the null window matches
// GetDC(nullptr).
int releaseScreenDc(HDC dc) { return ReleaseDC(nullptr, dc); }

}  // namespace

UINT systemDpi() {
  const UniqueResource<HDC, &releaseScreenDc> screen(GetDC(nullptr));
  const UINT dpi = screen ? static_cast<UINT>(GetDeviceCaps(screen.get(), LOGPIXELSY)) : 96;
  // Never zero, so callers can divide by it.
  return dpi ? dpi : 96;
}

void enableDpiAwareness() {
  const User32Dpi& user32 = user32Dpi();
  const auto getContext = user32.getThreadDpiAwarenessContext;
  const auto awareness = user32.getAwarenessFromDpiAwarenessContext;
  if (getContext && awareness && awareness(getContext()) != DPI_AWARENESS_UNAWARE) return;

  // Every Windows with this call knows v2: one that refuses it has its awareness fixed already
  // (by the compatibility settings), and would refuse per-monitor v1 alike. Wine 8 refuses v2,
  // but takes the manifest's per-monitor, else the call below.
  if (const auto set = user32.setProcessDpiAwarenessContext) {
    if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
  }
  if (const auto set = shcore().setProcessDpiAwareness) {
    if (SUCCEEDED(set(kProcessPerMonitorDpiAware))) return;
  }
  SetProcessDPIAware();
}

UINT dpiForWindow(HWND window) {
  const auto get = user32Dpi().getDpiForWindow;
  if (get && window) {
    if (UINT dpi = get(window)) return dpi;
  }
  return systemDpi();
}

LOGFONTW messageFont(UINT dpi) { return messageFont(dpi, user32Dpi().systemParametersInfoForDpi); }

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
  const auto adjust = user32Dpi().adjustWindowRectExForDpi;
  RECT r{0, 0, width, height};
  if (!adjust || !adjust(&r, style, FALSE, exStyle, dpi))
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return r;
}

int systemMetricForDpi(int index, UINT dpi) {
  const auto get = user32Dpi().getSystemMetricsForDpi;
  if (get) return get(index, dpi);
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(systemDpi()));
}

}  // namespace vesk::win32
