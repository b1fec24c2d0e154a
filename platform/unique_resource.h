#pragma once
// Sole owner of one system handle (a window, a GDI object, a kernel or find handle, a
// descriptor): closes it once, when the owner goes or takes another. `Close` is the system's
// function that frees it; `Invalid` is the value that means none (0, or -1 for files, finds and
// descriptors). Portable: both platform layers use it.
#include <cstdint>
#include <type_traits>
#include <utility>

namespace vesk {

template <class T, auto Close, std::intptr_t Invalid = 0>
class UniqueResource {
 public:
  static T invalid() {
    if constexpr (std::is_pointer_v<T>) {
      return reinterpret_cast<T>(Invalid);
    } else {
      return static_cast<T>(Invalid);
    }
  }

  UniqueResource() = default;
  explicit UniqueResource(T value) : value_(value) {}
  UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  ~UniqueResource() { reset(); }

  T get() const { return value_; }
  explicit operator bool() const { return value_ != invalid(); }
  // The handle is the caller's from now on.
  T release() { return std::exchange(value_, invalid()); }
  // Closes first, then forgets: a window's last messages, sent while it is destroyed, still
  // find it here. A close that releases the handle itself (WM_NCDESTROY) is fine too.
  void reset(T value = invalid()) {
    if (value_ != invalid() && value_ != value) Close(value_);
    value_ = value;
  }

 private:
  T value_ = invalid();
};

}  // namespace vesk
