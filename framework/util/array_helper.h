#pragma once
// Appending to a 2D-point array.

#include <vector>

#include "engine/core/math.h"

namespace fw {

class ArrayHelper {
public:
    ArrayHelper() = delete;

    // A new array one longer: the old elements copied, `element` last.
    static std::vector<engine::Vector2> Add(const std::vector<engine::Vector2>& array, engine::Vector2 element) {
        std::vector<engine::Vector2> grown;
        grown.reserve(array.size() + 1);
        grown.assign(array.begin(), array.end());
        grown.push_back(element);
        return grown;
    }
};

}  // namespace fw
