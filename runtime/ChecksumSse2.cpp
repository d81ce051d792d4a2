// XXH3-64 built for processors with SSE2, four times as fast as the portable build; Checksum.cpp runs
// it only where Windows reports SSE2.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include "runtime/ChecksumKernels.h"

namespace checksum {

const Kernel kSse2Kernel{
    [] { return static_cast<void*>(XXH3_createState()); },
    [](void* state) { XXH3_freeState(static_cast<XXH3_state_t*>(state)); },
    [](void* state) { XXH3_64bits_reset(static_cast<XXH3_state_t*>(state)); },
    [](void* state, const void* data, size_t size) { XXH3_64bits_update(static_cast<XXH3_state_t*>(state), data, size); },
    [](const void* state) { return static_cast<uint64_t>(XXH3_64bits_digest(static_cast<const XXH3_state_t*>(state))); },
    [](const void* data, size_t size) { return static_cast<uint64_t>(XXH3_64bits(data, size)); },
};

}  // namespace checksum
