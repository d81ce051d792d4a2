// XXH3-64 from the xxHash library, compiled into this unit from its single header.
#include "runtime/Checksum.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace checksum {

namespace {

XXH3_state_t* State(void* state) { return static_cast<XXH3_state_t*>(state); }

}  // namespace

Xxh3::Xxh3() : state_(XXH3_createState()) {
  if (state_) XXH3_64bits_reset(State(state_));
}

Xxh3::~Xxh3() {
  if (state_) XXH3_freeState(State(state_));
}

void Xxh3::Add(const void* data, size_t size) {
  if (state_ && size) XXH3_64bits_update(State(state_), data, size);
}

uint64_t Xxh3::Digest() const { return state_ ? XXH3_64bits_digest(State(state_)) : 0; }

uint64_t Xxh3Of(const void* data, size_t size) { return XXH3_64bits(data, size); }

}  // namespace checksum
