/*
 * Saves textures as PNG and loads image files into new textures, with SDL surfaces as the
 * go-between. Saving wraps the texture's memory in place, while loading converts whatever was
 * decoded to RGBA and copies it out row by row. Failures come back as errors holding the path and
 * SDL's message.
 */
#include "engine/render/png_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {
struct SurfaceFree {
    // Runs on every return path, early errors included. For a surface made over existing pixels,
    // SDL frees only the surface and leaves the pixels to the texture.
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
}  // namespace

Result<bool> SavePng(const Texture& texture, const std::string& path) {
    static_assert(sizeof(Color32) == 4);
    // SDL only reads the pixels; the const_cast is for its C signature.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(texture.Pixels().data()), texture.Width(),
                                                          texture.Height(), 32, texture.Width() * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) return Fail("cannot wrap pixels for " + path + ": " + SDL_GetError());
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) return Fail("cannot write PNG " + path + ": " + IMG_GetError());
    return true;
}

Result<TexturePtr> LoadPng(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return Fail("cannot read image " + path + ": " + IMG_GetError());
    // The decoded surface may be paletted or lack alpha; after this each pixel is four bytes in R,
    // G, B, A order.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return Fail("cannot convert image " + path + ": " + SDL_GetError());
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    auto& px = texture->MutablePixels();
    if (SDL_LockSurface(rgba.get()) != 0) return Fail("cannot read pixels of " + path + ": " + SDL_GetError());
    // Rows are copied one at a time because SDL may pad them, making pitch larger than w * 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    std::string name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // Cuts at the first dot, not the last: "art/hero.idle.png" is named "hero".
    if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
    texture->SetName(name);
    return texture;
}

}  // namespace engine
