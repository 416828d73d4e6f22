#pragma once
// PNG decoding with SDL2_image into RGBA8 pixels (row 0 at the top), for textures. Safe on any
// thread: decodes are serialised inside, since SDL2_image sets itself up lazily.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // width * height, row by row from the top
};

// The error names `name` and SDL2_image's reason.
Result<DecodedImage> DecodePng(std::string_view bytes, std::string_view name);

}  // namespace engine
