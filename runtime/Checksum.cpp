// XXH3-64 from the xxHash library, compiled into this unit from its single header; the SSE2 build of
// the same code (ChecksumSse2.cpp) is taken where the processor has SSE2.
#include "runtime/Checksum.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "runtime/ChecksumKernels.h"
#include "runtime/Win32.h"

namespace checksum {

const Kernel kPortableKernel =
#include "runtime/ChecksumKernel.inc"
    ;

namespace {

// Windows 7 still runs on processors without SSE2; both builds give the same checksums.
const Kernel& TheKernel() {
  static const Kernel& kernel = win::IsProcessorFeaturePresent.Available() &&
                                        win::IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE)
                                    ? kSse2Kernel
                                    : kPortableKernel;
  return kernel;
}

}  // namespace

Xxh3::Xxh3() : state_(TheKernel().newState()) {
  if (state_) TheKernel().reset(state_);
}

Xxh3::~Xxh3() {
  if (state_) TheKernel().freeState(state_);
}

void Xxh3::Add(const void* data, size_t size) {
  if (state_ && size) TheKernel().update(state_, data, size);
}

uint64_t Xxh3::Digest() const { return state_ ? TheKernel().digest(state_) : 0; }

uint64_t Xxh3Of(const void* data, size_t size) { return TheKernel().oneShot(data, size); }

}  // namespace checksum
