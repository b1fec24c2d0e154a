// What a screen reader learns of the fields, asked from this process as one would ask the
// real program: each field's name, value, role and description through the accessibility
// interface, and that a start without such a request leaves oleacc.dll unloaded.
#include <windows.h>

#include <oleacc.h>
#include <tlhelp32.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "tests/e2e/driver.h"
#include "tests/support/known_names.h"

namespace vesk::e2e {
namespace {

using Microsoft::WRL::ComPtr;

// Each field, what it must be called, and the box whose caption its description names.
struct Field {
  const char* name;
  const char* spoken;
  const char* box;
  LONG role;
};
const Field kFields[] = {
    {"Text1", "Mod folder", "Launch mod", ROLE_SYSTEM_TEXT},
    {"Text2", "User map", "Start user map", ROLE_SYSTEM_TEXT},
    {"Text3", "Field of view", "FOV override", ROLE_SYSTEM_TEXT},
    {"Text5", "Refresh rate", "Refresh rate override", ROLE_SYSTEM_TEXT},
    {"Combo1", "Level", "Start specific level", ROLE_SYSTEM_COMBOBOX},
    {"Combo2", "Quality preset", "Quality override", ROLE_SYSTEM_COMBOBOX},
    {"Combo3", "Screen size", "Resolution override", ROLE_SYSTEM_COMBOBOX},
    {"Combo4", "Texture filtering", "Filtering override", ROLE_SYSTEM_COMBOBOX},
    {"Combo5", "Aspect ratio", "Aspect ratio override", ROLE_SYSTEM_COMBOBOX},
};

class Com {
 public:
  Com() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~Com() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;

 private:
  HRESULT hr_;
};

// What a screen reader reads of a window's client object.
struct Reading {
  HRESULT found = E_FAIL;
  std::string name, value, description;
  LONG role = -1;
};

std::string take(BSTR s) {
  std::string out = s ? narrow(s, static_cast<int>(SysStringLen(s))) : std::string();
  SysFreeString(s);
  return out;
}

Reading read(HWND h) {
  Reading r;
  ComPtr<IAccessible> acc;
  r.found = AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(acc.GetAddressOf()));
  if (FAILED(r.found) || !acc) return r;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR s = nullptr;
  if (acc->get_accName(self, &s) == S_OK) r.name = take(s);
  s = nullptr;
  if (acc->get_accValue(self, &s) == S_OK) r.value = take(s);
  s = nullptr;
  if (acc->get_accDescription(self, &s) == S_OK) r.description = take(s);
  VARIANT role{};
  if (acc->get_accRole(self, &role) == S_OK && role.vt == VT_I4) r.role = role.lVal;
  VariantClear(&role);
  return r;
}

// (GetComboBoxInfo answers only within the process under Wine.)
HWND editOf(HWND combo) { return FindWindowExW(combo, nullptr, L"Edit", nullptr); }

// Every field of the window as a screen reader hears it; `context` says which window this is.
void expectNamedFields(const Launcher& l, const char* context) {
  SCOPED_TRACE(context);
  const std::string label = l.text("Label1");
  ASSERT_EQ(label, testing::kLauncherTitle);
  std::set<std::string> names;
  for (const Field& f : kFields) {
    SCOPED_TRACE(f.name);
    const Reading r = read(l.control(f.name));
    ASSERT_EQ(r.found, S_OK);
    EXPECT_EQ(r.name, f.spoken);
    EXPECT_NE(r.name, label);
    EXPECT_NE(r.name, r.value);
    EXPECT_EQ(r.value, l.text(f.name));
    EXPECT_EQ(r.role, f.role);
    // The tooltip's text: what the field holds and which box sends it.
    EXPECT_NE(r.description.find("\"" + std::string(f.box) + "\""), std::string::npos)
        << r.description;
    names.insert(r.name);

    if (f.role == ROLE_SYSTEM_COMBOBOX) {
      // The drop-down's edit box, where its focus is, says the same.
      const HWND edit = editOf(l.control(f.name));
      ASSERT_TRUE(edit);
      const Reading e = read(edit);
      ASSERT_EQ(e.found, S_OK);
      EXPECT_EQ(e.name, f.spoken);
      EXPECT_EQ(e.value, l.text(f.name));
      EXPECT_EQ(e.role, ROLE_SYSTEM_TEXT);
      EXPECT_EQ(e.description, r.description);
    }
  }
  EXPECT_EQ(names.size(), std::size(kFields));
}

TEST(ScreenReader, NamesEachFieldByWhatItHoldsAlsoInTheWindowOfResetOptions) {
  Com com;
  Launcher l;
  expectNamedFields(l, "as started");

  // A value changes under the name, never the name itself.
  l.click("Check9");
  l.type("Text3", "5");
  l.click("Check3");
  l.pick("Combo1", 3);
  ASSERT_NE(l.text("Text3"), "90");
  ASSERT_EQ(l.text("Combo1"), "The Long Stair");
  expectNamedFields(l, "after typing and picking");

  // The window that "Reset options" makes anew.
  const HWND old = l.window();
  l.click("Command4");
  const auto box = l.waitForMessageBox();
  ASSERT_TRUE(box);
  l.answer(*box, IDOK);
  ASSERT_TRUE(l.window());
  ASSERT_NE(l.window(), old);
  expectNamedFields(l, "after Reset options");
}

bool loaded(DWORD process, const wchar_t* dll) {
  HANDLE snapshot = INVALID_HANDLE_VALUE;
  // The snapshot of a process still starting up may be refused for a moment.
  for (int attempt = 0; attempt < 50 && snapshot == INVALID_HANDLE_VALUE; ++attempt) {
    snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE) Sleep(20);
  }
  if (snapshot == INVALID_HANDLE_VALUE) throw std::runtime_error("no module list of the launcher");
  bool found = false;
  MODULEENTRY32W module{};
  module.dwSize = sizeof module;
  for (BOOL more = Module32FirstW(snapshot, &module); more && !found;
       more = Module32NextW(snapshot, &module))
    found = _wcsicmp(module.szModule, dll) == 0;
  CloseHandle(snapshot);
  return found;
}

TEST(ScreenReader, APlainStartLeavesOleaccUnloadedUntilAFieldIsAskedFor) {
  Launcher l;
  // Used as a player would without a screen reader: keys, typing, a tooltip.
  l.pressTab();
  l.click("Check18");
  l.type("Text1", "x");
  ASSERT_TRUE(loaded(l.processId(), L"user32.dll")) << "the module list is not the launcher's";
  EXPECT_FALSE(loaded(l.processId(), L"oleacc.dll"));

  Com com;
  ASSERT_EQ(read(l.control("Text1")).name, "Mod folder");
  EXPECT_TRUE(loaded(l.processId(), L"oleacc.dll"));
}

}  // namespace
}  // namespace vesk::e2e
