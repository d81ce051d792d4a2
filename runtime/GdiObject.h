// One GDI object (a font, a bitmap) or icon with one owner, which deletes it when it is replaced or goes.
#pragma once

#include <windows.h>

#include <utility>

#include "runtime/Win32.h"

namespace win {

template <class Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  ~GdiObject() { Reset(); }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }

  // Deletes the object held, if any, and holds `handle` instead (null: nothing).
  void Reset(Handle handle = nullptr) {
    if (handle_) DeleteObject(handle_);
    handle_ = handle;
  }
  Handle Get() const { return handle_; }

 private:
  Handle handle_ = nullptr;
};

// One icon with one owner, which destroys it when it is replaced or goes.
class IconHandle {
 public:
  IconHandle() = default;
  ~IconHandle() { Reset(); }
  IconHandle(const IconHandle&) = delete;
  IconHandle& operator=(const IconHandle&) = delete;

  // Destroys the icon held, if any, and holds `icon` instead (null: nothing).
  void Reset(HICON icon = nullptr) {
    if (icon_) DestroyIcon(icon_);
    icon_ = icon;
  }
  HICON Get() const { return icon_; }

 private:
  HICON icon_ = nullptr;
};

}  // namespace win
