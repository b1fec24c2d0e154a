// The main window through the real program: how it looks, where everything is, what the
// picture and the close box do, and how Tab walks it. The cases of WindowLook (what a DPI or a
// font changes) and WindowOnScreen (where the window lands on the screen) run again in the
// prefixes of other DPIs and fonts, which pick them by suite.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "resources/resource.h"
#include "tests/e2e/driver.h"
#include "tests/support/expected_window.h"
#include "tests/support/known_names.h"
#include "tests/support/settings_files.h"

namespace vesk::e2e {
namespace {

using vesk::testing::kSettingsFile;
using vesk::testing::settingsWith;

using testing::Expected;
using testing::K;
using testing::kExpected;

// The DPI the Wine prefix runs at (its LogPixels); the default prefix has 96.
UINT expectedDpi() {
  const char* dpi = std::getenv("VESK_E2E_DPI");
  return dpi ? static_cast<UINT>(std::atoi(dpi)) : 96u;
}

// twips * dpi / 1440 to the nearest pixel, worked out here on its own.
int px(int twips, UINT dpi) {
  return static_cast<int>(std::floor(twips * static_cast<double>(dpi) / 1440.0 + 0.5));
}

// Everything a user could see change in the options' controls.
using Snapshot = std::vector<std::tuple<std::string, bool, bool, std::string>>;
Snapshot snapshot(const Launcher& l) {
  Snapshot s;
  for (const Expected& e : kExpected) {
    if (e.kind != K::Check && e.kind != K::Combo && e.kind != K::Text) continue;
    s.emplace_back(e.name, e.kind == K::Check && l.checked(e.name), l.enabled(e.name),
                   l.text(e.name));
  }
  return s;
}

std::string bytesOfTheSettingsFile() {
  // A file as an earlier launch may have left it, with a few odd lines; closing must not touch it.
  return settingsWith(
             {{"Check9", "1"}, {"Text3", "110"}, {"Text2", "0"}, {"Text1", "0"}, {"Text5", "0"}}) +
         "trailing bytes \xE9\r\n";
}

TEST(WindowLook, CaptionStylesClientSizeAndCentring) {
  Launcher l;
  const UINT dpi = expectedDpi();
  EXPECT_EQ(l.dpi(), dpi);
  EXPECT_EQ(l.windowTitle(), testing::kLauncherTitle);

  const LONG style = GetWindowLongW(l.window(), GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);      // the close box
  EXPECT_FALSE(style & WS_THICKFRAME);  // fixed single border: not resizable
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_CHILD);

  const RECT client = l.clientRect();
  EXPECT_EQ(client.right - client.left, px(8505, dpi));
  EXPECT_EQ(client.bottom - client.top, px(5955, dpi));
  if (dpi == 96) {
    EXPECT_EQ(client.right - client.left, 567);
    EXPECT_EQ(client.bottom - client.top, 397);
  }

  const RECT w = l.windowRect();
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  const int screenH = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_NEAR(w.left + (w.right - w.left) / 2.0, screenW / 2.0, 1.0);
  EXPECT_NEAR(w.top + (w.bottom - w.top) / 2.0, screenH / 2.0, 1.0);

  // Crisp at any DPI: the process draws for the monitor's DPI itself.
  using GetContext = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
  using Awareness = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto getContext = reinterpret_cast<GetContext>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
  auto awareness = reinterpret_cast<Awareness>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  if (getContext && awareness) {
    EXPECT_EQ(awareness(getContext(l.window())), DPI_AWARENESS_PER_MONITOR_AWARE);
  }

  // The record: a picture of the window; it must show something, not a blank rectangle.
  CreateDirectoryW(L"screenshots", nullptr);
  const std::string shot = "screenshots\\window-" + std::to_string(dpi) + "dpi.bmp";
  l.screenshot(shot);
  HANDLE f = CreateFileW(wide(shot).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size{};
  GetFileSizeEx(f, &size);
  std::vector<unsigned char> bmp(static_cast<std::size_t>(size.QuadPart));
  DWORD n = 0;
  ReadFile(f, bmp.data(), static_cast<DWORD>(bmp.size()), &n, nullptr);
  CloseHandle(f);
  ASSERT_GT(bmp.size(), 54u);
  std::set<unsigned> colours;
  for (std::size_t i = 54; i + 2 < bmp.size(); i += 3)
    colours.insert(bmp[i] | (bmp[i + 1] << 8) | (bmp[i + 2] << 16));
  EXPECT_GT(colours.size(), 20u) << "the screenshot looks blank";
}

// Centred on the screen; a window larger than the work area (a high DPI on a small screen) keeps
// its top-left corner inside it, so that the title bar and Launch stay within reach.
TEST(WindowOnScreen, CentredWithItsCornerInsideTheWorkArea) {
  Launcher l;
  const UINT dpi = expectedDpi();
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  const RECT w = l.windowRect();
  const int width = w.right - w.left;
  const int height = w.bottom - w.top;
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  const int screenH = GetSystemMetrics(SM_CYSCREEN);
  // The test display has a top bar and a dock on the left (cmake/wine-env.sh), so a corner
  // kept on the monitor instead of the work area shows.
  EXPECT_GT(work.left, 0);
  EXPECT_GT(work.top, 0);
  std::printf("work area %ld,%ld-%ld,%ld of %dx%d; window %ld,%ld-%ld,%ld\n", work.left, work.top,
              work.right, work.bottom, screenW, screenH, w.left, w.top, w.right, w.bottom);
  if (dpi == 288) {
    // 8505 x 5955 twips are 1701 x 1191 pixels: larger than a 1280 x 1024 screen both ways.
    EXPECT_GT(width, work.right - work.left);
    EXPECT_GT(height, work.bottom - work.top);
  }
  if (width <= work.right - work.left) {
    EXPECT_NEAR(w.left + width / 2.0, screenW / 2.0, 1.0);
  } else {
    EXPECT_EQ(w.left, work.left);
  }
  if (height <= work.bottom - work.top) {
    EXPECT_NEAR(w.top + height / 2.0, screenH / 2.0, 1.0);
  } else {
    EXPECT_EQ(w.top, work.top);
  }
  // The caption, and Launch, in screen coordinates, are on the screen.
  const RECT client = l.clientRect();
  EXPECT_GE(client.top - w.top, 1);
  EXPECT_GE(w.left, work.left);
  EXPECT_GE(w.top, work.top);
  const RECT launch = l.rect("Command1");
  EXPECT_GE(client.left + launch.left, work.left);
  EXPECT_LE(client.left + launch.right, work.right);
  EXPECT_LE(client.top + launch.bottom, work.bottom);

  CreateDirectoryW(L"screenshots", nullptr);
  l.screenshotArea("screenshots\\screen-" + std::to_string(dpi) + "dpi.bmp",
                   RECT{0, 0, screenW, screenH});
}

TEST(WindowLook, EveryControlAtItsPlaceWithKindTextAndState) {
  Launcher l;
  const UINT dpi = expectedDpi();
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    HWND h = l.control(e.name);
    const LONG style = l.style(e.name);
    const std::string cls = l.className(e.name);

    HWND parent = *e.parent ? l.control(e.parent) : l.window();
    EXPECT_EQ(GetParent(h), parent);
    EXPECT_TRUE(IsWindowVisible(h));

    const RECT r = l.rect(e.name);
    EXPECT_NEAR(r.left, px(e.twips.left, dpi), 1);
    EXPECT_NEAR(r.top, px(e.twips.top, dpi), 1);
    EXPECT_NEAR(r.right - r.left, px(e.twips.width, dpi), 1);
    // A drop-down's field too: sized through its item height, which Wine counts one way as
    // the font makes it and another once it is set.
    EXPECT_NEAR(r.bottom - r.top, px(e.twips.height, dpi), 1);

    const bool isOption = e.kind == K::Check || e.kind == K::Combo || e.kind == K::Text;
    if (e.kind != K::Picture) {
      EXPECT_EQ(l.text(e.name), e.text);
    }
    // Boxes start unchecked and enabled; every choice and text field starts disabled.
    if (e.kind == K::Check) {
      EXPECT_FALSE(l.checked(e.name));
    }
    if (isOption) {
      EXPECT_EQ(l.enabled(e.name), e.kind == K::Check);
    }
    const bool tabStop = (style & WS_TABSTOP) != 0;
    EXPECT_EQ(tabStop, e.kind != K::Picture && e.kind != K::Label && e.kind != K::Frame);

    switch (e.kind) {
      case K::Picture: {
        EXPECT_EQ(cls, "Static");
        EXPECT_EQ(style & SS_TYPEMASK, SS_ICON);
        EXPECT_TRUE(style & SS_NOTIFY);  // clickable
        DWORD_PTR icon = 0;
        SendMessageTimeoutW(h, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &icon);
        EXPECT_NE(icon, 0u);
        break;
      }
      case K::Label:
        EXPECT_EQ(cls, "Static");
        EXPECT_EQ(style & SS_TYPEMASK, SS_LEFT);
        break;
      case K::Button: {
        EXPECT_EQ(cls, "Button");
        const LONG type = style & BS_TYPEMASK;
        EXPECT_TRUE(type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) << type;
        EXPECT_TRUE(l.enabled(e.name));
        break;
      }
      case K::Frame:
        EXPECT_EQ(cls, "Button");
        EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX);
        break;
      case K::Check:
        EXPECT_EQ(cls, "Button");
        EXPECT_EQ(style & BS_TYPEMASK, BS_AUTOCHECKBOX);
        break;
      case K::Combo:
        EXPECT_EQ(cls, "ComboBox");
        EXPECT_EQ(style & 3, CBS_DROPDOWN);  // editable drop-down
        EXPECT_FALSE(style & CBS_SORT);
        EXPECT_TRUE(style & CBS_AUTOHSCROLL);
        EXPECT_EQ(l.textLimit(e.name), 0x7FFFFFFE);  // no limit
        break;
      case K::Text:
        EXPECT_EQ(cls, "Edit");
        EXPECT_FALSE(style & ES_MULTILINE);
        EXPECT_TRUE(style & ES_AUTOHSCROLL);
        EXPECT_EQ(l.textLimit(e.name), 0x7FFFFFFE);
        break;
    }
  }
}

TEST(WindowLook, NoCaptionReachesTheEdgeThatCutsIt) {
  // A check box cuts its text at its right edge; the label wraps what is too wide onto a line
  // that its bottom edge cuts. A whole caption leaves both free of its ink. What is a
  // caption's ink is what changes when the caption is taken away: frames and fields overlap
  // some of these edges by design.
  Launcher l;
  const RECT client = l.clientRect();
  // Fields, buttons and the picture overlap some captions by a pixel ("FOV override" and its
  // field), and overlapping siblings may be painted in either order from one repaint to the
  // next. Hidden, they cannot put their ink into a caption's pixels; each caption is then
  // measured against nothing but its own frame, whose border crosses no caption.
  for (const Expected& e : kExpected) {
    if (e.kind == K::Check || e.kind == K::Label || e.kind == K::Frame) continue;
    ShowWindow(l.control(e.name), SW_HIDE);
  }
  l.sync();
  auto repainted = [&] {
    RedrawWindow(l.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    l.sync();
    return l.pixels(client);
  };
  const Launcher::Pixels with = repainted();
  std::vector<const Expected*> captions;
  for (const Expected& e : kExpected)
    if (e.kind == K::Check || e.kind == K::Label) captions.push_back(&e);
  for (const Expected* e : captions) {
    DWORD_PTR done = 0;
    SendMessageTimeoutW(l.control(e->name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""),
                        SMTO_ABORTIFHUNG, 5000, &done);
  }
  const Launcher::Pixels without = repainted();
  auto ink = [&](int x, int y) { return with.at(x, y) != without.at(x, y); };

  for (const Expected* e : captions) {
    SCOPED_TRACE(e->name);
    const RECT r = l.rect(e->name);
    ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= with.width && r.bottom <= with.height);
    int atEdge = 0;
    int inside = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        if (!ink(x, y)) continue;
        const bool edge = e->kind == K::Check ? x == r.right - 1 : y == r.bottom - 1;
        ++(edge ? atEdge : inside);
      }
    EXPECT_GT(inside, 0) << "no caption to be seen";
    EXPECT_EQ(atEdge, 0) << "\"" << e->text << "\" is cut at its "
                         << (e->kind == K::Check ? "right" : "bottom") << " edge";
  }
}

// The program icon's image of `size` px as this process draws it from the launcher's file, each
// pixel 0xRRGGBB; nothing where the icon is transparent (what differs on black and on white).
std::vector<std::optional<unsigned>> iconImage(const std::string& program, int size) {
  HMODULE file = LoadLibraryExW(wide(program).c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  const auto icon = static_cast<HICON>(
      file ? LoadImageW(file, MAKEINTRESOURCEW(VESK_IDI_PROGRAM), IMAGE_ICON, size, size, 0)
           : nullptr);
  std::vector<std::optional<unsigned>> image;
  if (icon) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof bi.bmiHeader, size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    auto drawnOn = [&](DWORD background) {
      void* bits = nullptr;
      HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
      HGDIOBJ old = SelectObject(dc, bitmap);
      PatBlt(dc, 0, 0, size, size, background);
      DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
      GdiFlush();
      const auto* px = static_cast<const unsigned*>(bits);
      std::vector<unsigned> rgb(px, px + static_cast<std::size_t>(size) * size);
      SelectObject(dc, old);
      DeleteObject(bitmap);
      return rgb;
    };
    const std::vector<unsigned> black = drawnOn(BLACKNESS);
    const std::vector<unsigned> white = drawnOn(WHITENESS);
    DeleteDC(dc);
    DestroyIcon(icon);
    for (std::size_t i = 0; i < black.size(); ++i)
      image.push_back(black[i] == white[i] ? std::optional(black[i] & 0xFFFFFFu) : std::nullopt);
  }
  if (file) FreeLibrary(file);
  return image;
}

// The title bar shows the icon's small image at the size of the window's DPI (16 px at 96),
// drawn as it is, not another image shrunk or stretched to that size.
TEST(WindowLook, TheTitleBarShowsTheIconsSmallImageAtItsDpisSize) {
  Launcher l;
  const int size = MulDiv(16, static_cast<int>(l.dpi()), 96);
  const std::vector<std::optional<unsigned>> icon = iconImage(l.path("VeskLauncher.exe"), size);
  ASSERT_EQ(icon.size(), static_cast<std::size_t>(size) * size) << "no icon of " << size << " px";
  const RECT w = l.windowRect();
  const RECT client = l.clientRect();
  // Its left end: the icon sits before the caption's text.
  const RECT titleBar{w.left, w.top, w.left + 4 * size, client.top};
  const Launcher::Pixels bar = l.pixels(titleBar);
  auto shownAt = [&](int left, int top) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const auto& want = icon[static_cast<std::size_t>(y) * size + x];
        if (want && bar.at(left + x, top + y) != *want) return false;
      }
    return true;
  };
  bool shown = false;
  for (int top = 0; top + size <= bar.height && !shown; ++top)
    for (int left = 0; left + size <= bar.width && !shown; ++left) shown = shownAt(left, top);
  EXPECT_TRUE(shown) << "the title bar does not show the " << size << " px image";
}

TEST(Window, FiveListsInOrder) {
  Launcher l;
  using List = std::vector<std::string>;
  EXPECT_EQ(
      l.listEntries("Combo1"),
      (List{
          "Amber Gate",        "Quiet Lanterns", "Copper Line",   "The Long Stair", "Hollow Signal",
          "Glass Orchard",     "Broken Keel",    "Tidewater",     "Ninth Bell",     "Ember Road",
          "Old Ledger",        "Paper Masks",    "Mara",          "The Grey Mill",  "Second Wind",
          "Under Glass",       "Climb",          "Weight of Air", "Loose Threads",  "Ash Promise",
          "The Warden's Hall", "Last Lullaby"}));
  EXPECT_EQ(l.listEntries("Combo2"), (List{"Low", "Medium", "High", "Ultra"}));
  EXPECT_EQ(l.listEntries("Combo3"), (List{"320x240", "400x300", "512x384", "640x480", "800x600",
                                           "1024x768", "1152x864", "1280x1024", "1600x1200"}));
  EXPECT_EQ(l.listEntries("Combo4"), (List{"Nearest", "Linear", "Bilinear", "Trilinear"}));
  EXPECT_EQ(l.listEntries("Combo5"), (List{"4:3", "16:9", "16:10"}));
}

TEST(Window, PictureSaysNoEasterEggAndChangesNothing) {
  Launcher l;
  const Snapshot before = snapshot(l);
  l.click("Image1");
  auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "pwnt");
  EXPECT_EQ(box->text, "No easter egg here.");
  EXPECT_EQ(box->buttons, (std::vector<std::string>{"OK"}));
  EXPECT_FALSE(box->hasIcon);
  EXPECT_EQ(box->owner, l.window());  // modal to the window
  EXPECT_FALSE(IsWindowEnabled(l.window()));
  l.answer(*box, IDOK);

  EXPECT_TRUE(l.running());
  EXPECT_TRUE(IsWindowEnabled(l.window()));
  EXPECT_FALSE(l.findMessageBox());
  EXPECT_EQ(snapshot(l), before);
  EXPECT_FALSE(l.fileExists(kSettingsFile));
}

TEST(Window, CloseBoxEndsTheProgramAndWritesNothing) {
  for (const bool withSettings : {true, false}) {
    SCOPED_TRACE(withSettings ? "with a settings file" : "without a settings file");
    LaunchSetup setup;
    if (withSettings) setup.files = {{kSettingsFile, bytesOfTheSettingsFile()}};
    Launcher l(setup);
    l.click("Check2");  // a stored option, changed but not launched
    ASSERT_TRUE(l.checked("Check2"));

    const auto start = std::chrono::steady_clock::now();
    l.closeWindow();
    const auto code = l.waitForExit(10000);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(code) << "the launcher did not end";
    EXPECT_EQ(*code, 0u);
    // Without a window manager Wine would hold every window's exit for 2 s; the test prefix
    // turns that off, and nothing else may slow the close.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 1500);

    if (withSettings) {
      EXPECT_EQ(l.readFile(kSettingsFile), bytesOfTheSettingsFile());
    } else {
      EXPECT_FALSE(l.fileExists(kSettingsFile));
    }
    EXPECT_EQ(l.gameRecord(), "") << "the game must not have been started";
  }
}

TEST(Window, TabWalksTheWholeCycleFromLaunch) {
  Launcher l;
  EXPECT_EQ(l.focused(), "Command1");
  // Frames, the label and the (disabled) fields are passed over.
  std::vector<std::string> expected;
  for (const std::string& name : testing::kTabOrder) {
    const K kind = ui::control(name).kind;
    if (kind == K::Button || kind == K::Check) expected.push_back(name);
  }
  expected.push_back("Command1");  // and round again
  std::vector<std::string> walked{l.focused()};
  for (std::size_t i = 1; i < expected.size(); ++i) {
    l.pressTab();
    walked.push_back(l.focused());
  }
  EXPECT_EQ(walked, expected);
}

}  // namespace
}  // namespace vesk::e2e
