#pragma once
// A stored list of colours (a settings asset); nothing in the program reads it yet.

#include <vector>

#include "engine/core/math.h"

namespace fw {

struct ColorConfig {
    std::vector<engine::Color> colors;
};

}  // namespace fw
