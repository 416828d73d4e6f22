/*
 * Turns resource names, PNG files on disk and textures into sprites, and caches the ones it builds
 * until the resource manager changes. A lookup by name rejects an empty name, calls Loader() and
 * only then searches the cache, because Loader() may empty it. On a miss the texture found goes
 * through the static GetSpriteByTexture2D, and Cache stores the result; a ready-made sprite asset
 * skips both unless a border is forced. The engine reaches the same path through the hook that
 * InstallSpriteSource sets.
 */
#include "framework/resources/sprite_loader.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/sprite_factory.h"
#include "engine/resources/png_decode.h"
#include "engine/resources/resources.h"
#include "framework/resources/asset_data_table.h"
#include "framework/resources/internal_res.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/io_helper.h"
#include "framework/util/log.h"

namespace fw {

SpriteLoader::SpriteLoader() = default;
SpriteLoader::~SpriteLoader() = default;

// Runs before each cache search. When the current manager differs from the one remembered in
// m_Mgr, the sprites are dropped first, then the old loader is recycled and a new one allocated,
// so no sprite from the previous manager is handed out.
ResLoader& SpriteLoader::Loader() {
    ResMgr* mgr = ResMgr::S();
    if (!m_ResLoader || m_Mgr.Get() != mgr) {
        m_Sprites.clear();
        if (m_ResLoader) m_ResLoader->Recycle2Cache();
        m_ResLoader = ResLoader::Allocate("sprite_loader");
        m_Mgr = mgr;
    }
    return *m_ResLoader;
}

// Needs a non-null sprite, since it renames it at once. An entry already under that name is
// replaced.
engine::SpritePtr SpriteLoader::Cache(std::string_view name, engine::SpritePtr sprite) {
    sprite->SetName(std::string(name));
    m_Sprites[std::string(name)] = sprite;
    return sprite;
}

engine::SpritePtr SpriteLoader::GetSpriteByName(std::string_view spriteName) {
    return GetSpriteByName(spriteName, kPixelsPerUnit, SpriteMeshType::FullRect, {}, false);
}

engine::SpritePtr SpriteLoader::GetSpriteByName(std::string_view spriteName, engine::Vector4 border) {
    return GetSpriteByName(spriteName, kPixelsPerUnit, SpriteMeshType::FullRect, border, true);
}

// The cache key is the name alone: once a sprite is stored under a name, later calls get that one
// whatever border or pxPerUnit they pass.
engine::SpritePtr SpriteLoader::GetSpriteByName(std::string_view spriteName, float pxPerUnit, SpriteMeshType meshType,
                                                engine::Vector4 border, bool isForceBorder) {
    if (spriteName.empty()) {
        Log::e("sprite name is null");
        return nullptr;
    }
    ResLoader& loader = Loader();
    if (auto cached = m_Sprites.find(std::string(spriteName)); cached != m_Sprites.end()) return cached->second;
    engine::AssetPtr asset = loader.LoadSync(spriteName);
    engine::SpritePtr sprite;
    if (asset && asset->sprite && !asset->texture) {
        // A sprite asset (not a texture with its default sprite).
        const engine::SpritePtr& loaded = asset->sprite;
        // Returned without caching, so a later call that forces a border still misses the cache
        // and builds its own sprite.
        if (!isForceBorder) return loaded;
        // Rectangle, pivot and scale are copied from the loaded sprite, so only the border changes
        // and pxPerUnit plays no part here.
        sprite = GetSpriteByTexture2D(loaded->GetTexture(), loaded->GetRect(), loaded->Pivot(), loaded->PixelsPerUnit(), 0,
                                      meshType, border);
        if (sprite) return Cache(spriteName, sprite);
    } else if (asset && asset->texture) {
        const engine::TexturePtr& texture = asset->texture;
        // A 256 x 128 texture gives the rectangle (0, 0, 256, 128).
        const engine::Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        sprite = GetSpriteByTexture2D(texture, rect, {0.5f, 0.5f}, pxPerUnit, 0, meshType, border);
        if (sprite) return Cache(spriteName, sprite);
    }
    engine::log::Error("load sprite {} error !", spriteName);
    return nullptr;
}

engine::SpritePtr SpriteLoader::GetSpriteCacheFirst(std::string_view spriteName, std::string_view path) {
    if (spriteName.empty()) {
        Log::e("sprite name is null");
        return nullptr;
    }
    // Called for its effect alone: it empties the cache if the manager has changed.
    Loader();
    if (auto cached = m_Sprites.find(std::string(spriteName)); cached != m_Sprites.end()) return cached->second;
    // No separator is added, so the path must end with one: "cards/" and "ace" give
    // "cards/ace.png".
    const std::string file = std::string(path) + std::string(spriteName) + ".png";
    if (!IOHelper::IsFileExist(file)) return GetSpriteByName(spriteName);
    std::optional<Bytes> bytes;
    try {
        bytes = IOHelper::ReadFileBytes(file);
    } catch (const IoError& error) {
        engine::log::Error("{}", error.what());
    }
    // After a failed read the view is empty, so decoding fails as well and the 2 x 2 texture below
    // is used. That sprite is cached too, so the file is not read again while the entry lasts.
    const std::string_view data = bytes ? std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())
                                        : std::string_view();
    engine::Result<engine::DecodedImage> image = engine::DecodePng(data, file);
    // An image that does not decode leaves an empty texture, as the platform's decoder does.
    auto texture = std::make_shared<engine::Texture>(image ? image->width : 2, image ? image->height : 2);
    if (image) texture->MutablePixels() = std::move(image->pixels);
    else engine::log::Error("{}", image.Error());
    return Cache(spriteName, GetSpriteByTexture2D(texture));
}

engine::SpritePtr SpriteLoader::GetSpriteByTexture2D(const engine::TexturePtr& texture) const {
    // A null texture has no size to read; the static overload logs it and returns nullptr.
    if (!texture) return GetSpriteByTexture2D(texture, {}, {}, kPixelsPerUnit, 0, SpriteMeshType::FullRect, {});
    const engine::Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return GetSpriteByTexture2D(texture, rect, {0.5f, 0.5f}, kPixelsPerUnit, 0, SpriteMeshType::FullRect, {});
}

engine::SpritePtr SpriteLoader::GetSpriteByTexture2D(const engine::TexturePtr& texture, engine::Rect rect,
                                                     engine::Vector2 pivot, float pixelsPerUnit, unsigned /*extrude*/,
                                                     SpriteMeshType /*meshType*/, engine::Vector4 border) {
    if (!texture) {
        engine::log::Error("texture is null!");
        return nullptr;
    }
    return engine::Sprite::Create(texture, rect, pivot, pixelsPerUnit, border);
}

// The hook captures nothing and looks up the manager and this singleton on each call, so it keeps
// working after either is replaced. Names are checked before loading because GetSpriteByName logs
// an error for one it cannot load, while an unknown name here should just yield nullptr.
void SpriteLoader::InstallSpriteSource() {
    engine::sprites::SetSpriteSource([](std::string_view name) -> engine::SpritePtr {
        if (!ResMgr::S()) return nullptr;
        const bool known = name.starts_with(InternalRes::PREFIX_KEY)
                               ? engine::Resources().Locate(InternalRes::Name2Path(name), engine::AssetKind::Texture).has_value()
                               : AssetDataTable::S().GetAssetData(name) != nullptr;
        return known ? S().GetSpriteByName(name) : nullptr;
    });
}

}  // namespace fw
