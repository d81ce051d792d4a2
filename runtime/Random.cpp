// The run's random generator, one for the process, seeded at start-up.
#include "runtime/Random.h"

#include <random>

#include "runtime/Win32.h"

namespace rnd {

namespace {

std::minstd_rand& Random() {
  static std::minstd_rand generator;
  return generator;
}

}  // namespace

void SeedRandom() {
  LARGE_INTEGER counter{};
  uint32_t seed = win::QueryPerformanceCounter(&counter) ? static_cast<uint32_t>(counter.QuadPart)
                                                          : win::GetTickCount();
  Random().seed(seed ? seed : 1);
}

uint32_t NextRandom() { return static_cast<uint32_t>(Random()()); }

}  // namespace rnd
