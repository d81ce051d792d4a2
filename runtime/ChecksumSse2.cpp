// XXH3-64 built for processors with SSE2, four times as fast as the portable build; Checksum.cpp runs
// it only where Windows reports SSE2.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include "runtime/ChecksumKernels.h"

namespace checksum {

const Kernel kSse2Kernel =
#include "runtime/ChecksumKernel.inc"
    ;

}  // namespace checksum
