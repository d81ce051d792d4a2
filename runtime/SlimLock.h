// A lock between the threads of the process over the system's slim reader/writer lock, taken
// exclusively: it needs no set-up and no release, so it can be a namespace-scope object.
#pragma once

#include <windows.h>

#include "runtime/Win32.h"

namespace win {

// A lock for std::lock_guard; lock() waits for the other thread's unlock(). Never fails. Not recursive.
class SlimLock {
 public:
  SlimLock() = default;
  SlimLock(const SlimLock&) = delete;
  SlimLock& operator=(const SlimLock&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

}  // namespace win
