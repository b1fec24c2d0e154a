// The DPI-dependent metrics on systems that lack the calls for a given DPI.
#include "platform/dpi_win32.h"

#include <gtest/gtest.h>

namespace vesk::win32 {
namespace {

// Where the system cannot give the message font for a DPI (after a move to another monitor,
// say), the one for its own DPI is scaled to it: the font the system would have given.
TEST(MessageFont, WithoutThePerDpiCallItIsScaledFromTheSystemsDpi) {
  const auto forDpi = reinterpret_cast<SystemParametersForDpiFn>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
  ASSERT_TRUE(forDpi) << "the system's own answer is needed to compare with";
  for (const UINT dpi : {96u, 120u, 144u, 192u, 288u}) {
    SCOPED_TRACE(dpi);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi));
    const LOGFONTW scaled = messageFont(dpi, nullptr);
    EXPECT_EQ(scaled.lfHeight, metrics.lfMessageFont.lfHeight);
    EXPECT_STREQ(scaled.lfFaceName, metrics.lfMessageFont.lfFaceName);
  }
}

}  // namespace
}  // namespace vesk::win32
