// The calling thread's COM apartment, entered when the thread first needs it and left with its owner.
#pragma once

#include "runtime/Win32.h"

namespace win {

// Enter enters the apartment once (later calls do nothing); when that fails COM stays off and what
// needs it fails and says so. Destroyed, it leaves the apartment if, and only if, it entered it.
class ComApartment {
 public:
  ComApartment() = default;
  ~ComApartment() {
    if (entered_) win::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  void Enter() {
    if (!entered_) entered_ = SUCCEEDED(win::CoInitialize(nullptr));
  }

 private:
  bool entered_ = false;
};

}  // namespace win
