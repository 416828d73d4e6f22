#pragma once
// Picking a random list element, copying a list, reading an element of a mixed array.

#include <any>
#include <span>
#include <vector>

#include "framework/util/random_helper.h"

namespace fw {

class ListHelper {
public:
    ListHelper() = delete;

    // The default value for an empty list (no draw); else the element at RandomHelper::Range(0,
    // count), which advances the shared generator.
    template <class T>
    static T Random(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(RandomHelper::Range(0, static_cast<int>(list.size())))];
    }

    // A copy that shares nothing with the original: the element type must copy by value (a type
    // that cannot is refused when compiling, where the original refused it at run time).
    template <class T>
        requires std::is_copy_constructible_v<T>
    static std::vector<T> DeepClone(const std::vector<T>& list) {
        return list;
    }

    // The element at `index` when 0 <= index < size and it holds a T; else the default value.
    template <class T>
    static T TryGet(std::span<const std::any> array, int index) {
        if (const std::any* item = At(array, index)) {
            if (const T* value = std::any_cast<T>(item)) return *value;
        }
        return T{};
    }

    // The element at `index`, or nullptr outside [0, size). Out of line: inlined into a caller
    // with a constant index past a known array, GCC 12 reports the guarded read as out of bounds.
    static const std::any* At(std::span<const std::any> array, int index);
};

}  // namespace fw
