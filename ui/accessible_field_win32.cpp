#include "ui/accessible_field_win32.h"

#include <commctrl.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <memory>
#include <new>
#include <utility>

#include "platform/errors.h"
#include "platform/system_apis_win32.h"
#include "platform/wide_text_win32.h"
#include "ui/replaced_proc_win32.h"

namespace vesk::win32 {
namespace {

using Microsoft::WRL::ComPtr;

// What answering a screen reader takes: oleacc.dll, and COM, which marshals the answer. Bound
// only once somebody asks: linked, they would load at every start for the few players who use
// assistive software.
struct AccessibilityApi {
  const Oleacc& acc;
  const Oleaut32& automation;
};

// Null when the system cannot serve: the field then answers as the system would.
// Never unloaded: a screen reader may hold on to an answer after its window is gone.
const AccessibilityApi* accessibilityApi() {
  static const AccessibilityApi* const api = []() -> const AccessibilityApi* {
    const Ole32& com = ole32();
    static const AccessibilityApi a{oleacc(), oleaut32()};
    if (!com.complete() || !a.acc.complete() || !a.automation.complete()) return nullptr;
    // The answer is marshalled through COM on this, the window's, thread; the apartment stays
    // for the program's life, as the objects handed out may. A thread that already has COM in
    // the other mode marshals just as well.
    const HRESULT hr =
        com.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) return nullptr;
    return &a;
  }();
  return api;
}

bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's object for the field, with the launcher's name and description for the field
// itself; its parts (a drop-down's button and list) keep theirs.
class NamedField final : public IAccessible, public IOleWindow {
 public:
  NamedField(HWND field, bool dropDown, ComPtr<IAccessible> standard, const std::wstring& name,
             const std::wstring& description, const AccessibilityApi& api)
      : field_(field),
        dropDown_(dropDown),
        standard_(std::move(standard)),
        name_(name),
        description_(description),
        api_(api) {}
  NamedField(const NamedField&) = delete;
  NamedField& operator=(const NamedField&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
    } else if (iid == __uuidof(IOleWindow)) {
      *out = static_cast<IOleWindow*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

  // IOleWindow: how a client finds the window behind the object.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
    if (!out) return E_POINTER;
    *out = field_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IDispatch: the standard object's type information, invoked on this object.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argError) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    ComPtr<ITypeInfo> info;
    const HRESULT hr = standard_->GetTypeInfo(0, locale, &info);
    if (FAILED(hr)) return hr;
    return info->Invoke(static_cast<IAccessible*>(this), id, flags, params, result, exception,
                        argError);
  }

  // IAccessible: the launcher's texts for the field itself.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    if (!isSelf(child)) return standard_->get_accName(child, out);
    return text(name_, out);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    if (!isSelf(child) || description_.empty()) return standard_->get_accDescription(child, out);
    return text(description_, out);
  }

  // IAccessible: the rest is the system's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    return standard_->get_accParent(out);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* out) override {
    return standard_->get_accChildCount(out);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return standard_->get_accChild(child, out);
  }
  // A system without a drop-down object of its own (Wine 8 answers with a plain client
  // area) gets the role and value that a drop-down has on Windows.
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    const HRESULT hr = standard_->get_accValue(child, out);
    if (hr == S_OK || !dropDown_ || !isSelf(child) || !out) return hr;
    if (*out) api_.automation.sysFreeString(*out);
    *out = nullptr;
    try {
      const int n = GetWindowTextLengthW(field_);
      std::wstring value(static_cast<std::size_t>(n) + 1, L'\0');
      value.resize(static_cast<std::size_t>(GetWindowTextW(field_, value.data(), n + 1)));
      return text(value, out);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    const HRESULT hr = standard_->get_accRole(child, out);
    if (hr == S_OK && dropDown_ && isSelf(child) && out->vt == VT_I4 &&
        out->lVal == ROLE_SYSTEM_CLIENT)
      out->lVal = ROLE_SYSTEM_COMBOBOX;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    return standard_->get_accState(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return standard_->get_accHelp(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return standard_->get_accKeyboardShortcut(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    return standard_->get_accFocus(out);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    return standard_->get_accSelection(out);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return standard_->get_accDefaultAction(child, out);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
    return standard_->accNavigate(direction, start, out);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
    return standard_->accHitTest(x, y, out);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  ~NamedField() = default;

  HRESULT text(const std::wstring& s, BSTR* out) const {
    if (!out) return E_POINTER;
    *out = api_.automation.sysAllocString(s.c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  LONG refs_ = 1;
  HWND field_;
  bool dropDown_;
  ComPtr<IAccessible> standard_;
  std::wstring name_;
  std::wstring description_;
  const AccessibilityApi& api_;
};

// What a hooked field keeps: its own procedure, and what it is called.
struct FieldHook : ReplacedProc {
  FieldHook(std::wstring name, std::wstring description, bool dropDown)
      : name(std::move(name)), description(std::move(description)), dropDown(dropDown) {}
  std::wstring name;
  std::wstring description;
  bool dropDown = false;
};

// The answer to WM_GETOBJECT for the field's client object, or 0 to leave it to the system.
LRESULT answer(HWND field, WPARAM wParam, const FieldHook& hook) noexcept {
  const AccessibilityApi* api = accessibilityApi();
  if (!api) return 0;
  ComPtr<IAccessible> standard;
  if (FAILED(api->acc.createStdAccessibleObject(field, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(standard.GetAddressOf()))))
    return 0;
  ComPtr<IAccessible> named;
  try {
    named.Attach(new NamedField(field, hook.dropDown, standard, hook.name, hook.description, *api));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const LRESULT result = api->acc.lresultFromObject(__uuidof(IAccessible), wParam, named.Get());
  return result > 0 ? result : 0;
}

// The launcher's answer to a message, or 0 when the field's own procedure is to handle it.
LRESULT answerIfAsked(HWND field, const FieldHook& hook, UINT message, WPARAM wParam,
                      LPARAM lParam) noexcept {
  // The id arrives as a 32-bit value, sign-extended or not.
  if (message != WM_GETOBJECT || static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT))
    return 0;
  return answer(field, wParam, hook);
}

// The request goes to the field's own window, never through its parent, so the field's
// procedure is replaced by this one.
LRESULT CALLBACK fieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto* hook = static_cast<const FieldHook*>(replacedProc(field, &fieldProc)))
    if (const LRESULT result = answerIfAsked(field, *hook, message, wParam, lParam)) return result;
  return callOwnProc(field, &fieldProc, message, wParam, lParam);
}

void hook(HWND h, const std::wstring& name, const std::wstring& description, bool dropDown) {
  replaceWindowProc(h, &fieldProc, std::make_unique<FieldHook>(name, description, dropDown),
                    "name a field for screen readers");
}

}  // namespace

void nameForScreenReaders(HWND field, const std::wstring& name, const std::wstring& description) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  const bool dropDown = GetComboBoxInfo(field, &info) != FALSE;
  hook(field, name, description, dropDown);
  // The focus of a drop-down that takes typing is in its edit box, which a screen reader
  // asks on its own.
  if (dropDown && info.hwndItem && info.hwndItem != field)
    hook(info.hwndItem, name, description, false);
}

}  // namespace vesk::win32
