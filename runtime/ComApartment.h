// The calling thread's COM apartment, entered when the thread first needs it and left with its owner.
#pragma once

#include "runtime/Win32.h"

namespace win {

// Enter enters the apartment once (later calls do nothing); when that fails COM stays off and what
// needs it fails and says so. Destroyed, it leaves the apartment if, and only if, it entered it.
// A thread that shows no window of COM's (no folder dialog) enters the multithreaded apartment: the
// first single-threaded apartment of a process makes a window for its calls, which loads the system's
// graphics driver (under Wine a connection to the display) that a run showing nothing never needs.
class ComApartment {
 public:
  ComApartment() = default;
  ~ComApartment() {
    if (entered_) win::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  enum class Model { SingleThreaded, MultiThreaded };

  void Enter(Model model = Model::SingleThreaded) {
    if (entered_) return;
    entered_ = SUCCEEDED(model == Model::SingleThreaded ? win::CoInitialize(nullptr)
                                                        : win::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  }
  // True once Enter has entered the apartment.
  bool Entered() const { return entered_; }

 private:
  bool entered_ = false;
};

}  // namespace win
