// A control's procedure replaced by the launcher's, once or twice over (a drop-down's edit box
// is watched by the binding and named for screen readers), and a control whose data another
// hand took, which is left as it was.
#include "ui/replaced_proc_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace vesk::win32 {
namespace {

// Who saw a watched message, in order, and which states were freed.
std::vector<std::string> seen;

struct Noted : ReplacedProc {
  explicit Noted(std::string name) : name(std::move(name)) {}
  ~Noted() override { seen.push_back("freed " + name); }
  std::string name;
};

// A procedure handed its own messages back would run out of stack, which ends a program under
// Wine without a failure: it is told instead.
int depth = 0;

template <int N>
LRESULT CALLBACK noting(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (depth > 8) {
    seen.emplace_back("handed to itself");
    return DefWindowProcW(h, message, wParam, lParam);
  }
  const auto* state = static_cast<const Noted*>(replacedProc(h, &noting<N>));
  if (message == WM_SETTEXT) seen.push_back(state ? state->name : "no state");
  ++depth;
  const LRESULT result = callOwnProc(h, &noting<N>, message, wParam, lParam);
  --depth;
  return result;
}

HWND makeEdit() {
  return CreateWindowExW(0, WC_EDITW, L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

std::wstring textOf(HWND h) {
  wchar_t text[64] = {};
  GetWindowTextW(h, text, 64);
  return text;
}

TEST(ReplacedProc, TwoInFrontOfOneControlEachSeeEveryMessageTheLastFirst) {
  seen.clear();
  HWND edit = makeEdit();
  ASSERT_TRUE(edit);
  const LONG_PTR ownProc = GetWindowLongPtrW(edit, GWLP_WNDPROC);
  replaceWindowProc(edit, &noting<1>, std::make_unique<Noted>("first"), "test");
  replaceWindowProc(edit, &noting<2>, std::make_unique<Noted>("second"), "test");
  EXPECT_EQ(static_cast<Noted*>(replacedProc(edit, &noting<1>))->name, "first");
  EXPECT_EQ(static_cast<Noted*>(replacedProc(edit, &noting<2>))->name, "second");
  EXPECT_EQ(replacedProc(edit, &noting<3>), nullptr);

  SetWindowTextW(edit, L"typed");
  EXPECT_EQ(textOf(edit), L"typed");  // the control's own procedure still does its work
  EXPECT_EQ(seen, (std::vector<std::string>{"second", "first"}));

  // Each goes with the control, the one in front first, and leaves its procedure as it was.
  seen.clear();
  const auto* first = replacedProc(edit, &noting<1>);
  EXPECT_EQ(first->own, reinterpret_cast<WNDPROC>(ownProc));
  DestroyWindow(edit);
  EXPECT_EQ(seen, (std::vector<std::string>{"freed second", "freed first"}));
}

TEST(ReplacedProc, AControlWhoseDataIsAnothersOrThatHasTheProcedureIsLeftAsItWas) {
  struct Row {
    const char* name;
    LONG_PTR otherData;  // what another hand put in the user data first; 0 for none
    bool placedBefore;   // the same procedure put in place once already
  };
  for (const Row row :
       {Row{"another's data", 0x5eed, false}, Row{"the same procedure in place", 0, true}}) {
    SCOPED_TRACE(row.name);
    seen.clear();
    HWND edit = makeEdit();
    ASSERT_TRUE(edit);
    if (row.otherData) SetWindowLongPtrW(edit, GWLP_USERDATA, row.otherData);
    if (row.placedBefore)
      replaceWindowProc(edit, &noting<1>, std::make_unique<Noted>("before"), "test");
    const LONG_PTR data = GetWindowLongPtrW(edit, GWLP_USERDATA);
    const LONG_PTR proc = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    EXPECT_THROW(replaceWindowProc(edit, &noting<1>, std::make_unique<Noted>("again"), "test"),
                 LauncherError);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_USERDATA), data);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), proc);
    // The refused state was freed; the control works, seen by what was there before only.
    SetWindowTextW(edit, L"typed");
    EXPECT_EQ(textOf(edit), L"typed");
    if (row.otherData) SetWindowLongPtrW(edit, GWLP_USERDATA, 0);
    DestroyWindow(edit);
    EXPECT_EQ(seen, row.placedBefore
                        ? (std::vector<std::string>{"freed again", "before", "freed before"})
                        : (std::vector<std::string>{"freed again"}));
  }
}

}  // namespace
}  // namespace vesk::win32
