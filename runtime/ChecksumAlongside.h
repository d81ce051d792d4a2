// The XXH3-64 checksum of bytes in memory, computed on a thread of its own while the caller goes on
// (writing the same bytes to a file), so that the check costs no time of the caller's own.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "runtime/Checksum.h"
#include "runtime/HandleOwner.h"

namespace checksum {

class Xxh3Alongside {
 public:
  // Starts the checksum of the `size` bytes at `data`, which must stay readable until Digest or the
  // destructor. A few bytes, or all of them when no thread can be started, are summed by Digest instead.
  Xxh3Alongside(const void* data, size_t size);
  // Stops a checksum no longer wanted at its next piece and waits for its thread.
  ~Xxh3Alongside();
  Xxh3Alongside(const Xxh3Alongside&) = delete;
  Xxh3Alongside& operator=(const Xxh3Alongside&) = delete;

  // The checksum of all the bytes, waiting for the thread; 0 when !Valid(). Call once.
  uint64_t Digest();
  // False when the checksum's state could not be allocated.
  bool Valid() const { return sum_.Valid(); }

 private:
  static DWORD WINAPI SumOnThread(void* self);
  void SumAll();
  // Waits for the thread, if one runs, and lets it go.
  void Join();

  const char* data_;
  size_t size_;
  Xxh3 sum_;
  std::atomic<bool> stop_{false};
  win::KernelHandle thread_;
};

}  // namespace checksum
