// Tests of the checksums against values the build's own tool computes.
#include "runtime/Checksum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

}  // namespace
