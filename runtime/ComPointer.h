// One owner per COM interface pointer: move-only, released when it goes.
#pragma once

#include <utility>

namespace win {

// Holds one reference to a COM interface and releases it when replaced or destroyed, on every path.
template <class I>
class ComPointer {
 public:
  ComPointer() = default;
  explicit ComPointer(I* pointer) : pointer_(pointer) {}
  ~ComPointer() { Reset(); }
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;
  ComPointer(ComPointer&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPointer& operator=(ComPointer&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.pointer_, nullptr));
    return *this;
  }

  // Releases the reference held, if any, and holds `pointer` instead.
  void Reset(I* pointer = nullptr) {
    if (pointer_) pointer_->Release();
    pointer_ = pointer;
  }
  I* Get() const { return pointer_; }
  I* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // The place a Windows call writes a new reference into; whatever was held is released first.
  I** Put() {
    Reset();
    return &pointer_;
  }
  // The same place as `void**`, for CoCreateInstance and QueryInterface.
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

 private:
  I* pointer_ = nullptr;
};

}  // namespace win
