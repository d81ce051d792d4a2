// Resampling of keyed pictures (pixels of one colour are transparent) to another size.
#pragma once

#include <cstdint>
#include <vector>

namespace win {

// A picture as 0x00RRGGBB values, rows from the top.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> data;
};

// `from` at width x height: each pixel is the average of the pixels of `from` that it covers, weighted
// by how much of each it covers, leaving the key-colour pixels out; a pixel covered at least half by
// key-colour pixels is the key colour. Empty for an empty picture or size.
Pixels ResampleKeyed(const Pixels& from, int width, int height, uint32_t key);

}  // namespace win
