// The run's random generator: the names of temporary files and marks draw from it.
#pragma once

#include <cstdint>

namespace rnd {

// Seeds the generator from the performance counter (the tick count where there is none); never fails.
void SeedRandom();
// The generator's next number; before any seeding, the generator's fixed start. Never fails.
uint32_t NextRandom();

}  // namespace rnd
