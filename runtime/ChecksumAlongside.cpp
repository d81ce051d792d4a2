// The payload's checksum beside its write: one thread per large item, joined before its verdict.
#include "runtime/ChecksumAlongside.h"

#include <algorithm>

#include "runtime/Win32.h"

namespace checksum {

namespace {

// Below this a thread's start costs more than the checksum it would take off the caller.
constexpr size_t kLeastForAThread = 4u << 20;
// The thread looks at its stop signal after each piece.
constexpr size_t kPieceBytes = 1u << 20;

}  // namespace

Xxh3Alongside::Xxh3Alongside(const void* data, size_t size) : data_(static_cast<const char*>(data)), size_(size) {
  if (size_ < kLeastForAThread || !sum_.Valid()) return;
  // Without a thread Digest sums the bytes itself.
  thread_.Reset(win::CreateThread(nullptr, 0, &Xxh3Alongside::SumOnThread, this, 0, nullptr));
}

Xxh3Alongside::~Xxh3Alongside() {
  stop_ = true;
  Join();
}

DWORD WINAPI Xxh3Alongside::SumOnThread(void* self) {
  static_cast<Xxh3Alongside*>(self)->SumAll();
  return 0;
}

void Xxh3Alongside::Join() {
  if (!thread_.Valid()) return;
  win::WaitForSingleObject(thread_.Get(), INFINITE);
  thread_.Reset();
}

void Xxh3Alongside::SumAll() {
  for (size_t at = 0; at < size_ && !stop_; at += kPieceBytes) sum_.Add(data_ + at, std::min(kPieceBytes, size_ - at));
}

uint64_t Xxh3Alongside::Digest() {
  if (thread_.Valid()) Join();
  else SumAll();
  return sum_.Digest();
}

}  // namespace checksum
