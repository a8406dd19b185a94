#pragma once
// Counts heap allocations made through the global operator new, in every form (plain, array,
// aligned, nothrow), for benchmarks that report allocations per frame or per call. Linking
// AllocationCounter.cpp into a binary replaces its global operator new and delete.

#include <cstdint>

namespace bench {

// Calls to any global operator new since the program started, on any thread.
std::uint64_t AllocationCount();

}  // namespace bench
