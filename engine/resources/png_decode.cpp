#include "engine/resources/png_decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

namespace engine {
namespace {

static_assert(sizeof(Color32) == 4, "Color32 is one RGBA32 pixel");

std::mutex g_DecodeMutex;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

Result<DecodedImage> DecodePng(std::string_view bytes, std::string_view name) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail(fmt::format("{}: image too large", name));
    std::lock_guard lock(g_DecodeMutex);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Fail(fmt::format("{}: {}", name, SDL_GetError()));
    // Closes `rw` whatever happens.
    SurfacePtr loaded(IMG_LoadTyped_RW(rw, 1, "PNG"));
    if (!loaded) return Fail(fmt::format("{}: not a readable PNG image: {}", name, IMG_GetError()));
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return Fail(fmt::format("{}: cannot convert the image: {}", name, SDL_GetError()));

    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * sizeof(Color32);
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * rgba->w, row, rowBytes);
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace engine
