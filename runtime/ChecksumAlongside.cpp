// The payload's checksum beside its write: one thread per large item, joined before its verdict.
#include "runtime/ChecksumAlongside.h"

#include <algorithm>
#include <system_error>

namespace checksum {

namespace {

// Below this a thread's start costs more than the checksum it would take off the caller.
constexpr size_t kLeastForAThread = 4u << 20;
// The thread looks at its stop signal after each piece.
constexpr size_t kPieceBytes = 1u << 20;

}  // namespace

Xxh3Alongside::Xxh3Alongside(const void* data, size_t size) : data_(static_cast<const char*>(data)), size_(size) {
  if (size_ < kLeastForAThread || !sum_.Valid()) return;
  try {
    thread_ = std::thread(&Xxh3Alongside::SumAll, this);
  } catch (const std::system_error&) {
    // No thread: Digest sums the bytes itself.
  }
}

Xxh3Alongside::~Xxh3Alongside() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void Xxh3Alongside::SumAll() {
  for (size_t at = 0; at < size_ && !stop_; at += kPieceBytes) sum_.Add(data_ + at, std::min(kPieceBytes, size_ - at));
}

uint64_t Xxh3Alongside::Digest() {
  if (thread_.joinable()) thread_.join();
  else SumAll();
  return sum_.Digest();
}

}  // namespace checksum
