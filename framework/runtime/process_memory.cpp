/*
 * Reads the process's memory figures from the kernel and from the C allocator.
 */
#include "framework/runtime/process_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace fw {

std::int64_t ProcessMemory::ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t sizePages = 0, residentPages = 0;
    // The first two fields are total and resident size in pages: 2500 resident pages of 4096 bytes
    // give 10240000.
    if (!(statm >> sizePages >> residentPages)) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? residentPages * page : 0;
}

std::int64_t ProcessMemory::AllocatedBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Memory-mapped blocks are counted apart from those in the arenas, hence the sum.
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace fw
