/*
 * Turns an icon name into a sprite through a loader kept between calls. LoadIcon goes through
 * Loader on every call, so a change of resource manager is noticed at the next icon.
 */
#include "hub/game_icon_helper.h"

#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"

namespace hub {

GameIconHelper::GameIconHelper() = default;

GameIconHelper::~GameIconHelper() = default;

fw::ResLoader& GameIconHelper::Loader() {
    fw::ResMgr* mgr = fw::ResMgr::S();
    if (!_res || m_Mgr.Get() != mgr) {
        // The old loader is recycled before the member is overwritten, while it can still be
        // reached.
        if (_res) _res->Recycle2Cache();
        _res = fw::ResLoader::Allocate("Icons");
        m_Mgr = mgr;
    }
    return *_res;
}

engine::SpritePtr GameIconHelper::LoadIcon(std::string_view iconName) {
    const engine::AssetPtr asset = Loader().LoadSync(iconName);
    if (!asset || asset->kind != engine::AssetKind::Texture || !asset->texture) return nullptr;
    const engine::TexturePtr& texture = asset->texture;
    const engine::Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return engine::Sprite::Create(texture, rect, {0, 0});
}

}  // namespace hub
