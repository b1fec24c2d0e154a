// The fields' accessible objects in this process, where the window's DPI can be changed and
// its tooltip control asked: each field is described by its own tooltip, and keeps its name
// through a relayout. What another process hears is proved in tests/e2e.
#include "ui/accessible_field_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "platform/win32_util.h"
#include "tests/support/window_fixture_win32.h"

namespace vesk::win32 {
namespace {

using Microsoft::WRL::ComPtr;

const char* const kFields[] = {"Text1", "Text2", "Text3", "Text5", "Combo1",
                               "Combo2", "Combo3", "Combo4", "Combo5"};

// Loaded here as the program loads it, so that this test program imports no more than it.
struct Oleacc {
  HRESULT(WINAPI* objectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
  void(WINAPI* freeString)(BSTR) = nullptr;
  Oleacc() {
    HMODULE acc = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    HMODULE automation = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (acc)
      objectFromWindow = reinterpret_cast<decltype(objectFromWindow)>(
          reinterpret_cast<void (*)()>(GetProcAddress(acc, "AccessibleObjectFromWindow")));
    if (automation)
      freeString = reinterpret_cast<decltype(freeString)>(
          reinterpret_cast<void (*)()>(GetProcAddress(automation, "SysFreeString")));
  }
};

class AccessibleFieldTest : public vesk::testing::InProcessWindowTest {
 protected:
  void SetUp() override {
    InProcessWindowTest::SetUp();
    ASSERT_TRUE(acc.objectFromWindow && acc.freeString);
    SetCursorPos(0, 0);  // away from the window, where tips would come up on their own
  }

  // Name and description of the field's client object, as a screen reader asks for them.
  std::pair<std::string, std::string> texts(HWND field) {
    ComPtr<IAccessible> object;
    const HRESULT hr = acc.objectFromWindow(field, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(object.GetAddressOf()));
    if (FAILED(hr) || !object) return {"(no object)", ""};
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    auto take = [&](BSTR s) {
      std::string out = s ? narrow(s) : std::string("(none)");
      acc.freeString(s);
      return out;
    };
    BSTR name = nullptr;
    BSTR description = nullptr;
    object->get_accName(self, &name);
    object->get_accDescription(self, &description);
    return {take(name), take(description)};
  }

  // What the tooltip control shows for this field (it asks the window).
  std::string tooltipOf(HWND field) {
    std::vector<wchar_t> buffer(INFOTIPSIZE + 1, L'\0');
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = window().hwnd();
    ti.uId = reinterpret_cast<UINT_PTR>(field);
    ti.lpszText = buffer.data();
    SendMessageW(window().tooltip(), TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&ti));
    return narrow(buffer.data());
  }

  Oleacc acc;
};

TEST_F(AccessibleFieldTest, EachFieldIsDescribedByItsTooltipAndKeepsItsNameThroughADpiChange) {
  open();
  std::vector<std::string> namesAt96;
  for (const char* field : kFields) {
    SCOPED_TRACE(field);
    const auto [name, description] = texts(control(field));
    const std::string tip = tooltipOf(control(field));
    EXPECT_FALSE(tip.empty());
    EXPECT_EQ(description, tip);
    EXPECT_NE(name, "Vesk Launcher v2.10");
    namesAt96.push_back(name);
  }

  RECT suggested{};
  GetWindowRect(window().hwnd(), &suggested);
  suggested.right = suggested.left + (suggested.right - suggested.left) * 3 / 2;
  suggested.bottom = suggested.top + (suggested.bottom - suggested.top) * 3 / 2;
  SendMessageW(window().hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  ASSERT_EQ(window().dpi(), 144u);
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    SCOPED_TRACE(kFields[i]);
    EXPECT_EQ(texts(control(kFields[i])).first, namesAt96[i]);
  }
}

}  // namespace
}  // namespace vesk::win32
