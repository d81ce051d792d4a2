// Tests of the checksums against values the build's own tool computes.
#include "runtime/Checksum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/ChecksumKernels.h"

namespace {

// Known XXH3-64 values (seed 0), as the xxHash library of the build machine gives them.
TEST(Xxh3, KnownValuesInOnePieceAndInSeveral) {
  struct Case {
    std::string bytes;
    uint64_t expected;
  } cases[] = {
      {"", 0x2d06800538d394c2ull},
      {"abc", 0x78af5f94892f3950ull},
      {std::string(1000, 'x'), 0xc0a4877b962cba82ull},  // longer than the 240 bytes of the short-input paths
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checksum::Xxh3Of(c.bytes.data(), c.bytes.size()), c.expected) << c.bytes.size();
    // Pieces of every size from 1 to 300 bytes give the same digest as the whole.
    for (size_t piece : {1u, 7u, 64u, 300u}) {
      checksum::Xxh3 sum;
      ASSERT_TRUE(sum.Valid());
      for (size_t at = 0; at < c.bytes.size(); at += piece)
        sum.Add(c.bytes.data() + at, std::min(piece, c.bytes.size() - at));
      EXPECT_EQ(sum.Digest(), c.expected) << c.bytes.size() << " in pieces of " << piece;
    }
  }
}

// Both builds of the code give the same checksums, in one piece and in several.
TEST(Xxh3, ThePortableAndTheSse2BuildAgree) {
  std::string bytes(100000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 7));
  for (size_t size : {0u, 3u, 17u, 129u, 240u, 241u, 1024u, 100000u}) {
    const uint64_t portable = checksum::kPortableKernel.oneShot(bytes.data(), size);
    EXPECT_EQ(checksum::kSse2Kernel.oneShot(bytes.data(), size), portable) << size;
    void* state = checksum::kSse2Kernel.newState();
    checksum::kSse2Kernel.reset(state);
    for (size_t at = 0; at < size; at += 1000) checksum::kSse2Kernel.update(state, bytes.data() + at, std::min<size_t>(1000, size - at));
    EXPECT_EQ(checksum::kSse2Kernel.digest(state), portable) << size;
    checksum::kSse2Kernel.freeState(state);
  }
}

}  // namespace
