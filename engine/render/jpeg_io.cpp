/*
 * Wraps the texture's own pixel memory in a temporary SDL surface, without copying it, and has
 * SDL_image encode that to the path; a failure in either step returns an error carrying SDL's
 * message.
 */
#include "engine/render/jpeg_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace engine {

Result<bool> SaveJpg(const Texture& texture, const std::string& path, int quality) {
    // The row pitch passed below is width * 4 bytes, which fits the pixels only while a Color32
    // takes exactly four.
    static_assert(sizeof(Color32) == 4);
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    // SDL only reads the pixels; the const_cast is for its C signature.
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color32*>(texture.Pixels().data()), texture.Width(), texture.Height(), 32, texture.Width() * 4,
        SDL_PIXELFORMAT_RGBA32));
    if (!surface) return Fail("cannot wrap pixels for " + path + ": " + SDL_GetError());
    if (IMG_SaveJPG(surface.get(), path.c_str(), quality) != 0) return Fail("cannot write JPEG " + path + ": " + IMG_GetError());
    return true;
}

}  // namespace engine
