#pragma once
// Counts heap allocations made through the global operator new, in every form (plain, array,
// aligned, nothrow), for the tests and benchmarks that count allocations per frame or per
// call. Linking the counter into a program replaces its global operator new and delete;
// every form is replaced, so that whatever one form allocates another can free (the GL
// driver's shader compiler mixes them).

#include <cstdint>

namespace test_support {

// Calls to any global operator new since the program started, on any thread.
std::uint64_t AllocationCount();

}  // namespace test_support
