// Area-weighted resampling of keyed pictures: a picture made smaller keeps its detail smooth, and the
// transparent colour never bleeds into the edges of what it surrounds.
#include "runtime/KeyedResample.h"

#include <algorithm>

namespace win {

namespace {

// How much of source pixel `i` the output pixel spanning [start, end) (in source pixels) covers.
double Overlap(int i, double start, double end) { return std::max(0.0, std::min(end, i + 1.0) - std::max(start, double(i))); }

struct Sum {
  double weight = 0, keyWeight = 0, r = 0, g = 0, b = 0;

  void Add(uint32_t pixel, double w, uint32_t key) {
    weight += w;
    if (pixel == key) {
      keyWeight += w;
      return;
    }
    r += w * ((pixel >> 16) & 0xFF);
    g += w * ((pixel >> 8) & 0xFF);
    b += w * (pixel & 0xFF);
  }

  uint32_t Pixel(uint32_t key) const {
    double opaque = weight - keyWeight;
    if (keyWeight * 2 >= weight || opaque <= 0) return key;
    auto channel = [&](double v) { return static_cast<uint32_t>(std::min(255.0, v / opaque + 0.5)); };
    uint32_t pixel = channel(r) << 16 | channel(g) << 8 | channel(b);
    // An average that happens to be the key colour would turn transparent: one step off it stays seen.
    return pixel == key ? pixel ^ 1u : pixel;
  }
};

}  // namespace

Pixels ResampleKeyed(const Pixels& from, int width, int height, uint32_t key) {
  Pixels to;
  if (from.width <= 0 || from.height <= 0 || width <= 0 || height <= 0) return to;
  to.width = width;
  to.height = height;
  to.data.resize(static_cast<size_t>(width) * height);
  double sx = double(from.width) / width, sy = double(from.height) / height;
  for (int y = 0; y < height; ++y) {
    double top = y * sy, bottom = (y + 1) * sy;
    for (int x = 0; x < width; ++x) {
      double left = x * sx, right = (x + 1) * sx;
      Sum sum;
      for (int j = int(top); j < std::min(from.height, int(bottom) + 1); ++j)
        for (int i = int(left); i < std::min(from.width, int(right) + 1); ++i) {
          double w = Overlap(i, left, right) * Overlap(j, top, bottom);
          if (w > 0) sum.Add(from.data[static_cast<size_t>(j) * from.width + i], w, key);
        }
      to.data[static_cast<size_t>(y) * width + x] = sum.Pixel(key);
    }
  }
  return to;
}

}  // namespace win
