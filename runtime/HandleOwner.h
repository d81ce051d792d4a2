// One owner per kernel handle, search handle or registry key: move-only, released when it goes.
#pragma once

#include <windows.h>

#include <utility>

#include "runtime/Win32.h"

namespace win {

// Holds one handle of a kind that `Traits` describes (its empty value and how it is released) and
// releases it when replaced or destroyed, on every path.
template <class Traits>
class HandleOwner {
 public:
  using Handle = typename Traits::Handle;

  HandleOwner() = default;
  explicit HandleOwner(Handle handle) : handle_(handle) {}
  ~HandleOwner() { Reset(); }
  HandleOwner(const HandleOwner&) = delete;
  HandleOwner& operator=(const HandleOwner&) = delete;
  HandleOwner(HandleOwner&& other) noexcept : handle_(other.Release()) {}
  HandleOwner& operator=(HandleOwner&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  // Releases the handle held, if any, and holds `handle` instead.
  void Reset(Handle handle = Traits::Empty()) {
    if (Valid()) Traits::Close(handle_);
    handle_ = handle;
  }
  // Gives the handle up without releasing it.
  Handle Release() { return std::exchange(handle_, Traits::Empty()); }
  Handle Get() const { return handle_; }
  // The place a Windows call writes a new handle into; whatever was held is released first.
  Handle* Put() {
    Reset();
    return &handle_;
  }
  bool Valid() const { return handle_ != Traits::Empty() && handle_ != nullptr; }

 private:
  Handle handle_ = Traits::Empty();
};

// A kernel object: a file, a process, a thread, an event, a mapping (empty: null or
// INVALID_HANDLE_VALUE, as the function that made it returns).
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle Empty() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) { CloseHandle(handle); }
};
using KernelHandle = HandleOwner<KernelHandleTraits>;

// A search of FindFirstFile.
struct SearchHandleTraits {
  using Handle = HANDLE;
  static Handle Empty() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) { FindClose(handle); }
};
using SearchHandle = HandleOwner<SearchHandleTraits>;

// An open registry key; the predefined root keys are never closed.
struct RegistryKeyTraits {
  using Handle = HKEY;
  static Handle Empty() { return nullptr; }
  static void Close(Handle key) { RegCloseKey(key); }
};
using RegistryKey = HandleOwner<RegistryKeyTraits>;

}  // namespace win
