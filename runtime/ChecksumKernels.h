// The XXH3-64 code of the checksum twice over: for every x86 processor, and for those with SSE2.
#pragma once

#include <cstddef>
#include <cstdint>

namespace checksum {

// One build of XXH3-64 over a state that either build may allocate (the state's layout is the same).
struct Kernel {
  void* (*newState)();  // null when it cannot be allocated
  void (*freeState)(void* state);
  void (*reset)(void* state);
  void (*update)(void* state, const void* data, size_t size);
  uint64_t (*digest)(const void* state);
  uint64_t (*oneShot)(const void* data, size_t size);
};

// The build for every x86 processor, and the one for processors with SSE2 (never run without it).
extern const Kernel kPortableKernel;
extern const Kernel kSse2Kernel;

}  // namespace checksum
