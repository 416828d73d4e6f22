/*
 * Bounds-checked element access that returns a pointer into the caller's span, not a copy.
 */
#include "framework/util/list_helper.h"

namespace fw {

const std::any* ListHelper::At(std::span<const std::any> array, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) return nullptr;
    return &array[static_cast<std::size_t>(index)];
}

}  // namespace fw
