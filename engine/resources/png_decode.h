#pragma once
// PNG decoding with libpng into RGBA8 pixels (row 0 at the top), for textures. Safe on any
// thread, and decodes run side by side: libpng's reader keeps all its state per image.
//
// The chunk layout is checked before libpng sees the data: a chunk longer than the data left, a
// first chunk that is not the header, or an image beyond kPngMaxSide pixels a side or
// kPngMaxBytes of RGBA is refused at once, whatever the file declares.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace engine {

inline constexpr std::uint32_t kPngMaxSide = 16384;
inline constexpr std::uint64_t kPngMaxBytes = 256u * 1024 * 1024;

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // width * height, row by row from the top
};

// The error names `name` and the reason.
Result<DecodedImage> DecodePng(std::string_view bytes, std::string_view name);

}  // namespace engine
