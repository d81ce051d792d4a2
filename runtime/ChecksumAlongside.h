// The XXH3-64 checksum of bytes in memory, computed on a thread of the system's pool while the caller
// goes on (writing the same bytes to a file), so that the check costs no time of the caller's own.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "runtime/Checksum.h"

namespace checksum {

class Xxh3Alongside {
 public:
  // Starts the checksum of the `size` bytes at `data`, which must stay readable until Digest or the
  // destructor. A few bytes, or all of them when the pool takes no work, are summed by Digest instead.
  Xxh3Alongside(const void* data, size_t size);
  // Stops a checksum no longer wanted at its next piece and waits for it.
  ~Xxh3Alongside();
  Xxh3Alongside(const Xxh3Alongside&) = delete;
  Xxh3Alongside& operator=(const Xxh3Alongside&) = delete;

  // The checksum of all the bytes, waiting for the pool's thread; 0 when !Valid(). Call once.
  uint64_t Digest();
  // False when the checksum's state could not be allocated.
  bool Valid() const { return sum_.Valid(); }

 private:
  static void CALLBACK SumOnPool(PTP_CALLBACK_INSTANCE, void* self, PTP_WORK);
  void SumAll();
  // Waits for the pool's thread, if it was given the work, and lets the work go.
  void Join();

  const char* data_;
  size_t size_;
  Xxh3 sum_;
  std::atomic<bool> stop_{false};
  PTP_WORK work_ = nullptr;
};

}  // namespace checksum
