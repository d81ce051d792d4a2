// Tests of the checksum computed beside its caller.
#include "runtime/ChecksumAlongside.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 9));
  return bytes;
}

// Summed by the caller (small) or on a thread (large, with a last piece shorter than the others), the
// digest is the checksum of every byte.
TEST(Xxh3Alongside, GivesTheChecksumOfEveryByte) {
  for (size_t size : {size_t{0}, size_t{1000}, (size_t{4} << 20) - 1, (size_t{9} << 20) + 12345}) {
    const std::string bytes = Bytes(size);
    checksum::Xxh3Alongside sum(bytes.data(), bytes.size());
    ASSERT_TRUE(sum.Valid());
    EXPECT_EQ(sum.Digest(), checksum::Xxh3Of(bytes.data(), bytes.size())) << size;
  }
}

// A write that failed no longer needs its checksum: the object goes without a digest and without waiting
// for all of the bytes.
TEST(Xxh3Alongside, AChecksumNoLongerWantedEnds) {
  const std::string bytes = Bytes(size_t{64} << 20);
  for (int i = 0; i < 3; ++i) checksum::Xxh3Alongside sum(bytes.data(), bytes.size());
}

}  // namespace
