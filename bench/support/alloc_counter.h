#pragma once
// Counts heap allocations made by the benchmark binary (global operator new is replaced once, in
// alloc_counter.cpp). Use AllocationCount() before and after the measured loop.

#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
}
