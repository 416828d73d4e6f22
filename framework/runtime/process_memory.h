#pragma once
// ProcessMemory: what this process can tell of its own memory, in bytes. Figures the system does
// not give read 0. Any thread.
#include <cstdint>

namespace fw {

struct ProcessMemory {
    // Resident set size, from /proc/self/statm (resident pages times the page size).
    static std::int64_t ResidentBytes();
    // Bytes handed out by the C allocator and not yet freed (0 where the allocator does not say).
    static std::int64_t AllocatedBytes();
};

}  // namespace fw
