// The fields' accessible objects in this process, where the window's DPI can be changed and
// its tooltip control asked: each field is described by its own tooltip, and keeps its name
// through a relayout; a drop-down has its role and value, and its edit box its name; a control
// that uses its window data itself is left unnamed, and working.
// What another process hears is proved in tests/e2e.
#include "ui/accessible_field_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/wide_text_win32.h"
#include "tests/support/window_fixture_win32.h"

namespace vesk::win32 {
namespace {

using Microsoft::WRL::ComPtr;

const char* const kFields[] = {"Text1",  "Text2",  "Text3",  "Text5", "Combo1",
                               "Combo2", "Combo3", "Combo4", "Combo5"};
// What a screen reader says each of them is called, in the order of kFields.
const char* const kSpokenNames[] = {
    "Mod folder",     "User map",    "Field of view",     "Refresh rate", "Level",
    "Quality preset", "Screen size", "Texture filtering", "Aspect ratio"};
static_assert(std::size(kSpokenNames) == std::size(kFields));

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

struct Reading {
  std::string name, value, description;
  LONG role = -1;
};

// The window's client object as a screen reader reads it.
Reading read(const Oleacc& acc, HWND h) {
  ComPtr<IAccessible> object;
  const HRESULT hr =
      acc.objectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                           reinterpret_cast<void**>(object.GetAddressOf()));
  if (FAILED(hr) || !object) return {"(no object)", "", ""};
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    BSTR s = nullptr;
    const HRESULT got = (object.Get()->*get)(self, &s);
    std::string out = got == S_OK && s ? narrow(s) : std::string("(none)");
    acc.freeString(s);
    return out;
  };
  VARIANT role{};
  LONG roleId = -1;
  if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) roleId = role.lVal;
  return {text(&IAccessible::get_accName), text(&IAccessible::get_accValue),
          text(&IAccessible::get_accDescription), roleId};
}

std::string textOf(HWND h) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
  return narrow(text);
}

class AccessibleFieldTest : public vesk::testing::InProcessWindowTest {
 protected:
  void SetUp() override {
    InProcessWindowTest::SetUp();
    ASSERT_TRUE(acc.objectFromWindow && acc.freeString);
    SetCursorPos(0, 0);  // away from the window, where tips would come up on their own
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
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    SCOPED_TRACE(kFields[i]);
    const Reading r = read(acc, control(kFields[i]));
    const std::string tip = tooltipOf(control(kFields[i]));
    EXPECT_FALSE(tip.empty());
    EXPECT_EQ(r.description, tip);
    EXPECT_EQ(r.name, kSpokenNames[i]);
    namesAt96.push_back(r.name);
  }

  RECT suggested{};
  GetWindowRect(window().hwnd(), &suggested);
  suggested.right = suggested.left + (suggested.right - suggested.left) * 3 / 2;
  suggested.bottom = suggested.top + (suggested.bottom - suggested.top) * 3 / 2;
  SendMessageW(window().hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  ASSERT_EQ(window().dpi(), 144u);
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    SCOPED_TRACE(kFields[i]);
    EXPECT_EQ(read(acc, control(kFields[i])).name, namesAt96[i]);
  }
}

// Wine 8 has no drop-down object of its own: the role and the value are the launcher's there.
TEST_F(AccessibleFieldTest, DropDownsAreHeardAsSuchWithTheirValueAlsoFromTheirEditBoxes) {
  open();
  for (const char* field : kFields) {
    SCOPED_TRACE(field);
    const HWND h = control(field);
    const bool dropDown = std::string(field).starts_with("Combo");
    const Reading r = read(acc, h);
    EXPECT_EQ(r.role, dropDown ? ROLE_SYSTEM_COMBOBOX : ROLE_SYSTEM_TEXT);
    EXPECT_EQ(r.value, textOf(h));
    if (!dropDown) continue;

    // Another pick is heard as the new value, under the same name.
    const LRESULT picked = SendMessageW(h, CB_GETCURSEL, 0, 0);
    ASSERT_GT(SendMessageW(h, CB_GETCOUNT, 0, 0), 1);
    SendMessageW(h, CB_SETCURSEL, picked == 1 ? 0 : 1, 0);
    const Reading after = read(acc, h);
    EXPECT_NE(after.value, r.value);
    EXPECT_EQ(after.value, textOf(h));
    EXPECT_EQ(after.name, r.name);

    // Its edit box, where the focus is while the player types, says the same as the field.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(h, &info));
    ASSERT_TRUE(info.hwndItem && info.hwndItem != h);
    const Reading e = read(acc, info.hwndItem);
    EXPECT_EQ(e.name, r.name);
    EXPECT_EQ(e.description, r.description);
    EXPECT_EQ(e.value, textOf(h));
    EXPECT_EQ(e.role, ROLE_SYSTEM_TEXT);
  }
}

TEST(AccessibleField, NamedWhereTheControlsWindowDataIsFreeAndLeftAloneWhereTaken) {
  Oleacc acc;
  ASSERT_TRUE(acc.objectFromWindow && acc.freeString);
  for (const LONG_PTR ownData : {LONG_PTR{0}, LONG_PTR{0x5eed}}) {
    SCOPED_TRACE(ownData ? "taken" : "free");
    HWND edit = CreateWindowExW(0, WC_EDITW, L"typed", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(edit);
    SetWindowLongPtrW(edit, GWLP_USERDATA, ownData);
    const LONG_PTR ownProc = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    if (ownData) {
      EXPECT_THROW(nameForScreenReaders(edit, L"Probe", L"What the probe is for"), LauncherError);
      EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_USERDATA), ownData);
      EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), ownProc);
      EXPECT_NE(read(acc, edit).name, "Probe");
    } else {
      nameForScreenReaders(edit, L"Probe", L"What the probe is for");
      const Reading r = read(acc, edit);
      EXPECT_EQ(r.name, "Probe");
      EXPECT_EQ(r.description, "What the probe is for");
    }
    // The control works as before.
    EXPECT_EQ(read(acc, edit).value, "typed");
    SetWindowTextW(edit, L"changed");
    EXPECT_EQ(read(acc, edit).value, "changed");
    DestroyWindow(edit);
  }
}

// Every field's window data taken as it is made: none can be named, and the window opens and
// works all the same, as it does without its tooltips.
HHOOK takingHook = nullptr;
LRESULT CALLBACK takeFieldData(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    HWND h = reinterpret_cast<HWND>(wParam);
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    if (lstrcmpiW(cls, WC_EDITW) == 0 || lstrcmpiW(cls, WC_COMBOBOXW) == 0)
      SetWindowLongPtrW(h, GWLP_USERDATA, 0x5eed);
  }
  return CallNextHookEx(takingHook, code, wParam, lParam);
}

TEST_F(AccessibleFieldTest, AWindowWhoseFieldsCannotBeNamedOpensAndWorks) {
  takingHook = SetWindowsHookExW(WH_CBT, &takeFieldData, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(takingHook);
  open();
  UnhookWindowsHookEx(takingHook);
  ASSERT_TRUE(host->window());
  EXPECT_TRUE(IsWindowVisible(window().hwnd()));
  EXPECT_TRUE(failures.empty());
  HWND fov = control("Text3");
  EXPECT_EQ(GetWindowLongPtrW(fov, GWLP_USERDATA), 0x5eed);
  EXPECT_NE(read(acc, fov).name, "Field of view");
  // Bound to the options both ways, as every field is.
  window().options().setText("Text3", "95");
  EXPECT_EQ(read(acc, fov).value, "95");
  SetWindowTextW(fov, L"110");
  pump();
  EXPECT_EQ(window().options().text("Text3"), "110");
  EXPECT_EQ(read(acc, fov).value, "110");
  // A drop-down whose edit box cannot be watched either takes a text set from outside once the
  // focus leaves it: losing the focus ends its selection (CBN_SELENDCANCEL), open list or not.
  window().options().setEnabled("Combo2", true);
  HWND quality = control("Combo2");
  SetFocus(quality);
  pump();
  SendMessageW(FindWindowExW(quality, nullptr, WC_EDITW, nullptr), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(L"High"));
  SetFocus(control("Command1"));
  pump();
  EXPECT_EQ(window().options().text("Combo2"), "High");
}

}  // namespace
}  // namespace vesk::win32
