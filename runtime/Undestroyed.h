// A value that lives as long as the process: its holder's destructor leaves it alone.
#pragma once

#include <new>
#include <utility>

namespace win {

// Holds a `T` made with the holder and never destroyed, for process-wide state that a thread the program
// does not wait for may still use while the main thread runs the destructors of the program's exit.
// The system takes back its memory and handles with the process. Fails only as T's constructor does.
template <class T>
class Undestroyed {
 public:
  template <class... Args>
  explicit Undestroyed(Args&&... args) {
    ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
  }
  Undestroyed(const Undestroyed&) = delete;
  Undestroyed& operator=(const Undestroyed&) = delete;
  ~Undestroyed() = default;

  // The value, for as long as the process runs.
  T& operator*() { return *Value(); }
  T* operator->() { return Value(); }

 private:
  T* Value() { return std::launder(reinterpret_cast<T*>(storage_)); }

  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace win
