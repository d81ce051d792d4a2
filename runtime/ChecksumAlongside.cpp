// The payload's checksum beside its write: a piece of work for the system's thread pool per large item,
// waited for before its verdict. The pool keeps its thread from one item to the next, where a thread
// of the item's own would be started and ended each time (under Wine a millisecond, and a change of the
// process's memory map each way while the pass reads the payload's pages).
#include "runtime/ChecksumAlongside.h"

#include <algorithm>

#include "runtime/Win32.h"

namespace checksum {

namespace {

// Below this the work's hand-over costs more than the checksum it would take off the caller.
constexpr size_t kLeastForThePool = 4u << 20;
// The work looks at its stop signal after each piece.
constexpr size_t kPieceBytes = 1u << 20;

}  // namespace

Xxh3Alongside::Xxh3Alongside(const void* data, size_t size) : data_(static_cast<const char*>(data)), size_(size) {
  if (size_ < kLeastForThePool || !sum_.Valid() || !win::CreateThreadpoolWork.Available()) return;
  // Without the work Digest sums the bytes itself.
  work_ = win::CreateThreadpoolWork(&Xxh3Alongside::SumOnPool, this, nullptr);
  if (work_) win::SubmitThreadpoolWork(work_);
}

Xxh3Alongside::~Xxh3Alongside() {
  stop_ = true;
  Join();
}

void CALLBACK Xxh3Alongside::SumOnPool(PTP_CALLBACK_INSTANCE, void* self, PTP_WORK) {
  static_cast<Xxh3Alongside*>(self)->SumAll();
}

void Xxh3Alongside::Join() {
  if (!work_) return;
  win::WaitForThreadpoolWorkCallbacks(work_, FALSE);
  win::CloseThreadpoolWork(work_);
  work_ = nullptr;
}

void Xxh3Alongside::SumAll() {
  for (size_t at = 0; at < size_ && !stop_; at += kPieceBytes) sum_.Add(data_ + at, std::min(kPieceBytes, size_ - at));
}

uint64_t Xxh3Alongside::Digest() {
  if (work_) Join();
  else SumAll();
  return sum_.Digest();
}

}  // namespace checksum
