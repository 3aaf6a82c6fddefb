#pragma once
// Heap allocations made by the benchmarks' process so far: the binary replaces the global operator new with one
// that counts (a relaxed atomic increment), so a benchmark can report how many allocations a step makes.
#include <cstdint>

namespace game::bench {

uint64_t AllocationCount();

}  // namespace game::bench
