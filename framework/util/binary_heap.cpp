#include "framework/util/binary_heap.h"

#include <cmath>

namespace fw::detail {

namespace {
constexpr float kGrowthFactor = 1.6f;
constexpr int64_t kMaxSlots = int64_t{1} << 30;
}  // namespace

const char* const kBinaryHeapNullMessage = "BinaryHeap Not Support Insert Null Object";

int32_t BinaryHeapGrownSize(int32_t length) {
    // The product is taken in single precision, then rounded half to even as a double.
    const float product = kGrowthFactor * static_cast<float>(length);
    const double grown = std::nearbyint(static_cast<double>(product));
    const double atLeast = static_cast<double>(length) + 4.0;
    const double size = grown > atLeast ? grown : atLeast;
    // Sizes past 32 bits are reported as the largest value, which the size check refuses.
    return size > 2147483647.0 ? 2147483647 : static_cast<int32_t>(size);
}

void CheckBinaryHeapSize(int64_t size) {
    if (size > kMaxSlots) {
        throw std::runtime_error(
            "Binary Heap Size really large (2^18). A heap size this large is probably the cause of "
            "pathfinding running in an infinite loop. \n"
            "Remove this check (in BinaryHeap) if you are sure that it is not caused by a bug");
    }
}

}  // namespace fw::detail
