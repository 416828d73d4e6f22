#pragma once
// PNG files to and from Textures, through SDL2_image. Pixels are RGBA, top row first.

#include <string>

#include "engine/core/result.h"
#include "engine/render/texture.h"

namespace engine {

// Writes `texture` as an RGBA PNG. The error names the file.
Result<bool> SavePng(const Texture& texture, const std::string& path);
// Reads a PNG (or any format SDL2_image reads) into a new texture named after the file.
Result<TexturePtr> LoadPng(const std::string& path);

}  // namespace engine
