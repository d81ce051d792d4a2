// One owner per handle (a kernel object, a search, a registry key; the GDI kinds in GdiObject.h): move-only,
// released when it goes.
#pragma once

#include <windows.h>

#include <utility>

#include "runtime/Win32.h"

namespace win {

// Holds one handle of a kind that `Traits` describes (its empty value and how it is released, as
// `ReleasedBy` below) and releases it when replaced or destroyed, on every path.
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

// The traits of a handle that `close` releases; empty is null, and also INVALID_HANDLE_VALUE where the
// functions that make such handles return that on failure.
template <class H, auto& close, bool invalidValueIsEmpty = false>
struct ReleasedBy {
  using Handle = H;
  static Handle Empty() {
    if constexpr (invalidValueIsEmpty) return INVALID_HANDLE_VALUE;
    else return nullptr;
  }
  static void Close(Handle handle) { close(handle); }
};

// A kernel object: a file, a process, a thread, an event, a mapping, a token.
using KernelHandle = HandleOwner<ReleasedBy<HANDLE, CloseHandle, true>>;
// A search of FindFirstFile.
using SearchHandle = HandleOwner<ReleasedBy<HANDLE, FindClose, true>>;
// An open registry key.
using RegistryKey = HandleOwner<ReleasedBy<HKEY, RegCloseKey>>;

}  // namespace win
