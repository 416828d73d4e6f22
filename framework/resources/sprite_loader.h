#pragma once
// SpriteLoader: sprites by resource name for card faces, tile icons and other small images. It
// reads the resource through its own loader "sprite_loader" (which keeps every resource it read
// loaded), builds sprites from textures and keeps the sprites it built in a cache by the name
// asked for. It can also build a sprite from a PNG file on disk.
//
// The loader and the cache belong to the resource manager they were made with: when a new
// manager takes over (a new runtime), both start afresh. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/runtime/singleton.h"

namespace fw {

class ResLoader;
class ResMgr;

// How a sprite's mesh covers it; the renderer draws the full rectangle either way.
enum class SpriteMeshType { FullRect, Tight };

class SpriteLoader : public TSingleton<SpriteLoader> {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    SpriteLoader();
    ~SpriteLoader() override;

    // 100 pixels per unit, full rectangle, zero border, border not forced.
    engine::SpritePtr GetSpriteByName(std::string_view spriteName);
    // 100 pixels per unit, full rectangle, the given border (left, bottom, right, top, pixels),
    // forced.
    engine::SpritePtr GetSpriteByName(std::string_view spriteName, engine::Vector4 border);
    // A cached sprite; else the resource read synchronously: a sprite asset is returned as it is
    // unless a border is forced (then a new sprite with that border, cached); a texture becomes a
    // sprite of the whole texture, pivot in the centre, cached. nullptr (logged) otherwise.
    engine::SpritePtr GetSpriteByName(std::string_view spriteName, float pxPerUnit, SpriteMeshType meshType,
                                      engine::Vector4 border, bool isForceBorder);
    // A cached sprite; else path + name + ".png" from disk when it exists (cached); else the
    // resource by name.
    engine::SpritePtr GetSpriteCacheFirst(std::string_view spriteName, std::string_view path);

    // The whole texture, pivot (0.5, 0.5), 100 pixels per unit, zero border.
    engine::SpritePtr GetSpriteByTexture2D(const engine::TexturePtr& texture) const;
    // nullptr ("texture is null!") without a texture. `rect` in texture pixels; `extrude` and
    // `meshType` are accepted for the callers' sake (the renderer draws full rectangles).
    static engine::SpritePtr GetSpriteByTexture2D(const engine::TexturePtr& texture, engine::Rect rect,
                                                  engine::Vector2 pivot, float pixelsPerUnit, unsigned extrude,
                                                  SpriteMeshType meshType, engine::Vector4 border);

    std::size_t cachedCount() const { return m_Sprites.size(); }

    // Makes the PNG files that the current resource manager knows (an asset of the table, a
    // "Resources/..." image) the engine's sprites by name, so templates' sprite fields can name
    // them as they name sprites drawn by code. Start-up installs it with the manager.
    static void InstallSpriteSource();

private:
    // The loader of the current resource manager (made afresh, with an empty cache, for a new one).
    ResLoader& Loader();
    engine::SpritePtr Cache(std::string_view name, engine::SpritePtr sprite);

    std::shared_ptr<ResLoader> m_ResLoader;
    engine::Ref<ResMgr> m_Mgr;  // the manager m_ResLoader's resources are registered with
    std::unordered_map<std::string, engine::SpritePtr> m_Sprites;
};

}  // namespace fw
