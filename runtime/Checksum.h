// XXH3-64 checksums of bytes, fed in one piece or in several.
#pragma once

#include <cstddef>
#include <cstdint>

namespace checksum {

// The XXH3-64 checksum of bytes that arrive piece by piece; the digest equals Xxh3Of of all of them.
class Xxh3 {
 public:
  // Starts an empty checksum; a state that cannot be allocated makes every later call a no-op and
  // Digest() answer 0 with Valid() false.
  Xxh3();
  ~Xxh3();
  Xxh3(const Xxh3&) = delete;
  Xxh3& operator=(const Xxh3&) = delete;

  // Adds `size` bytes; never fails.
  void Add(const void* data, size_t size);
  // The checksum of every byte added so far; never fails.
  uint64_t Digest() const;
  // False when the state could not be allocated.
  bool Valid() const { return state_ != nullptr; }

 private:
  void* state_;
};

// The XXH3-64 checksum of the bytes (seed 0); never fails.
uint64_t Xxh3Of(const void* data, size_t size);

}  // namespace checksum
