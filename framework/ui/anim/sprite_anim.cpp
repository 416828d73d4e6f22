/*
 * Loads a list of sprites by name and cycles a renderer through them on a repeating timer.
 * UpdateSprites is the one way in: it drops the old loader, timer and sprites, loads
 * synchronously, shows a frame and posts the timer, whose ticks call NextFrame. Release undoes all
 * of that and can be called with nothing held.
 */
#include "framework/ui/anim/sprite_anim.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/hosted_singleton.h"
#include "framework/runtime/timer.h"

namespace fw {

const engine::TypeInfo& SpriteAnim::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SpriteAnim>("SpriteAnim", &engine::Behaviour::StaticType())
            .Field("m_TargetImage", &SpriteAnim::m_TargetImage)
            .Property("m_SpritesNames", &SpriteAnim::SpritesNamesField, &SpriteAnim::spriteNames)
            .Field("m_Duration", &SpriteAnim::m_Duration);
    return info;
}

void SpriteAnim::Awake() {
    if (!m_TargetImage) m_TargetImage = Owner().GetComponent<engine::SpriteRenderer>();
    UpdateSprites();
}

void SpriteAnim::spriteNames(std::vector<std::string> names) {
    m_SpritesNames = std::move(names);
    // Before Awake the names are only stored, because the renderer may not be found yet; Awake
    // then loads them.
    if (IsAwake()) UpdateSprites();
}

void SpriteAnim::Release() {
    if (m_ResLoader) {
        m_ResLoader->Recycle2Cache();
        m_ResLoader.reset();
    }
    // Ids from 0 up count as live timers, and -1 means none is posted.
    if (m_TimerID >= 0) {
        if (Timer* timer = Timer::S()) timer->Cancel(m_TimerID);
        m_TimerID = -1;
    }
    m_SpritesArray.clear();
}

void SpriteAnim::UpdateSprites() {
    Release();
    if (!m_TargetImage || m_SpritesNames.empty()) return;
    m_ResLoader = ResLoader::Allocate("SpriteAnim");
    m_ResLoader->Add2Load(m_SpritesNames);
    m_ResLoader->LoadSync();
    ResMgr* resources = ResMgr::S();
    for (const std::string& name : m_SpritesNames) {
        const engine::AssetPtr asset = resources ? resources->GetAsset(name) : nullptr;
        // A name without an asset still takes a slot, so the frame count and timing follow the
        // name list.
        m_SpritesArray.push_back(asset ? asset->sprite : nullptr);
    }
    NextFrame();
    if (Timer* timer = Timer::S()) {
        // The timer may outlive this component, so the callback goes through a Ref and checks it
        // at each tick.
        engine::Ref<SpriteAnim> self(this);
        m_TimerID = timer->Post2Scale(
            [self](int) {
                if (SpriteAnim* anim = self.Get()) anim->NextFrame();
            },
            m_Duration, -1);
    }
}

void SpriteAnim::NextFrame() {
    if (m_SpritesArray.empty()) return;
    // With three sprites the index runs 1, 2, 0. Release does not reset it, so a restart from
    // index 2 with two sprites shows (2 + 1) % 2 = 1; the modulo keeps a shorter list in range.
    m_CurrentIndex = (m_CurrentIndex + 1) % static_cast<int>(m_SpritesArray.size());
    if (engine::SpriteRenderer* target = m_TargetImage.Get()) {
        target->SetSprite(m_SpritesArray[static_cast<std::size_t>(m_CurrentIndex)]);
    }
}

void SpriteAnim::OnDestroy() {
    if (!HostedSingleton::isApplicationQuit()) Release();
}

}  // namespace fw
