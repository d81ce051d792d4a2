// Tests of the checksum computed beside its caller.
#include "runtime/ChecksumAlongside.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>

#include "runtime/Win32.h"

namespace {

std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 9));
  return bytes;
}

// Summed by the caller (small) or by the pool's thread (large, with a last piece shorter than the others),
// the digest is the checksum of every byte; one checksum after another, as a pass takes its items.
TEST(Xxh3Alongside, GivesTheChecksumOfEveryByte) {
  for (size_t size : {size_t{0}, size_t{1000}, (size_t{4} << 20) - 1, (size_t{9} << 20) + 12345, size_t{5} << 20}) {
    const std::string bytes = Bytes(size);
    checksum::Xxh3Alongside sum(bytes.data(), bytes.size());
    ASSERT_TRUE(sum.Valid());
    EXPECT_EQ(sum.Digest(), checksum::Xxh3Of(bytes.data(), bytes.size())) << size;
  }
}

int RefusedWork = 0;

PTP_WORK WINAPI RefuseWork(PTP_WORK_CALLBACK, PVOID, PTP_CALLBACK_ENVIRON) {
  ++RefusedWork;
  win::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

// Work that the pool refuses leaves the whole checksum to Digest, which still covers every byte.
TEST(Xxh3Alongside, WithoutThePoolDigestSumsEveryByte) {
  win::Hook<decltype(&::CreateThreadpoolWork)> hook{win::CreateThreadpoolWork, RefuseWork};
  RefusedWork = 0;
  const std::string bytes = Bytes((size_t{9} << 20) + 12345);
  checksum::Xxh3Alongside sum(bytes.data(), bytes.size());
  EXPECT_EQ(RefusedWork, 1);
  EXPECT_EQ(sum.Digest(), checksum::Xxh3Of(bytes.data(), bytes.size()));
}

// Bytes that are read only when the checksum comes to them: a region reserved whole, each page made
// readable at its first touch and counted.
class PagesOnDemand {
 public:
  explicit PagesOnDemand(size_t size) : size_(size) {
    base_ = static_cast<char*>(::VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS));
    active_ = this;
    handler_ = ::AddVectoredExceptionHandler(1, Touch);
  }
  ~PagesOnDemand() {
    ::RemoveVectoredExceptionHandler(handler_);
    active_ = nullptr;
    ::VirtualFree(base_, 0, MEM_RELEASE);
  }
  const char* Data() const { return base_; }
  size_t Size() const { return size_; }
  size_t PagesTouched() const { return touched_; }
  size_t Pages() const { return size_ / kPage; }

 private:
  static constexpr size_t kPage = 4096;
  static LONG CALLBACK Touch(EXCEPTION_POINTERS* fault) {
    PagesOnDemand* self = active_;
    const EXCEPTION_RECORD& record = *fault->ExceptionRecord;
    if (!self || record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2)
      return EXCEPTION_CONTINUE_SEARCH;
    char* at = reinterpret_cast<char*>(record.ExceptionInformation[1]);
    if (at < self->base_ || at >= self->base_ + self->size_) return EXCEPTION_CONTINUE_SEARCH;
    char* page = self->base_ + (at - self->base_) / kPage * kPage;
    if (!::VirtualAlloc(page, kPage, MEM_COMMIT, PAGE_READONLY)) return EXCEPTION_CONTINUE_SEARCH;
    ++self->touched_;
    return EXCEPTION_CONTINUE_EXECUTION;
  }

  static PagesOnDemand* active_;
  char* base_ = nullptr;
  size_t size_;
  std::atomic<size_t> touched_{0};
  void* handler_ = nullptr;
};
PagesOnDemand* PagesOnDemand::active_ = nullptr;

// A write that failed no longer needs its checksum: the object goes without a digest and without reading
// the rest of the bytes.
TEST(Xxh3Alongside, AChecksumNoLongerWantedEnds) {
  PagesOnDemand bytes(size_t{64} << 20);
  ASSERT_NE(bytes.Data(), nullptr);
  { checksum::Xxh3Alongside sum(bytes.Data(), bytes.Size()); }
  EXPECT_LT(bytes.PagesTouched(), bytes.Pages() / 2) << "the checksum read on after it was no longer wanted";
}

}  // namespace
