#pragma once
// Writing a texture as a JPEG file (alpha dropped). Quality 0 to 100.

#include <string>

#include "engine/core/result.h"
#include "engine/render/texture.h"

namespace engine {

// The error names the path and what failed (a folder that does not exist, a full disk, ...).
Result<bool> SaveJpg(const Texture& texture, const std::string& path, int quality = 75);

}  // namespace engine
