/*
 * Takes an effect through allocation, placement and recycling. The Show methods get an object from
 * AllocateEffectObj, list its EffectBase through TrackEffect, place it and leave its timed end to
 * ScheduleRecycle, which calls RecycleEffect. The object's name links both ends: it is set at
 * allocation and read at recycling to find the pool or the resource, so a shown effect must not be
 * renamed. OnSingletonInit has to run before an effect is loaded, since it creates the loader and
 * the template holder.
 */
#include "framework/ui/effects/effect_mgr.h"

#include <algorithm>

#include "engine/anim/particle_emitter.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/resources/template.h"
#include "framework/resources/res_loader.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/effects/effect_base.h"
#include "framework/ui/effects/ui_particle_panel.h"
#include "framework/ui/renderer_sorting.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/ui_mgr.h"
#include "framework/util/call_with_delay.h"
#include "framework/util/scene_extensions.h"

namespace fw {

EffectMgr::EffectMgr() : THostedSingleton(engine::kHookNone) {}

EffectMgr::~EffectMgr() {
    // While quitting a loader releases nothing, so it must not go back to the pool.
    if (m_ResLoader) m_ResLoader->Recycle2Cache();
}

void EffectMgr::OnSingletonInit() {
    UIDataTable::AddPanelDataCache(EngineUI::UIParticlePanel, 1);
    m_ResLoader = ResLoader::Allocate("EffectLoader");
    m_EffectRoot = &GetTransform();
    engine::SceneObject& holder = engine::SceneObject::Create("EffectTemplates", &Owner());
    // Switched off before a template is put under it, so the copies kept there stay inactive in
    // the hierarchy.
    holder.SetActive(false);
    m_TemplateRoot = &holder;
}

engine::SceneObject* EffectMgr::LoadTemplateObject(const std::string& name) {
    engine::AssetPtr asset = m_ResLoader->LoadSync(name);
    if (!asset || !asset->prototype) return nullptr;
    engine::SceneObject* holder = m_TemplateRoot.Get();
    if (!holder) return nullptr;
    return asset->prototype->Instantiate(holder, false);
}

void EffectMgr::AddEffectPool(const std::string& name, int max, int init) {
    SceneObjectPoolMgr* pools = SceneObjectPoolMgr::S();
    if (!pools) return;
    if (engine::SceneObject* prefab = LoadTemplateObject(name)) pools->AddPool(name, prefab, max, init);
}

engine::SceneObject* EffectMgr::AllocateEffectObj(const std::string& effectName) {
    SceneObjectPoolMgr* pools = SceneObjectPoolMgr::S();
    engine::SceneObject* effect = nullptr;
    if (pools && pools->HasPool(effectName)) {
        effect = pools->Allocate(effectName);
    } else {
        engine::AssetPtr asset = m_ResLoader->LoadSync(effectName);
        if (asset && asset->prototype) effect = asset->prototype->Instantiate(nullptr, false);
    }
    // RecycleEffect looks up the pool or the resource by this name, which a fresh copy need not
    // carry.
    if (effect) effect->SetName(effectName);
    return effect;
}

// Returns null both without an EffectBase and when it is already listed, so a non-null result
// means newly added. Handles of destroyed effects are swept out first, which keeps effects that
// never went through RecycleEffect from piling up.
EffectBase* EffectMgr::TrackEffect(engine::SceneObject& effect) {
    EffectBase* base = effect.GetComponent<EffectBase>();
    if (!base) return nullptr;
    std::erase_if(m_ActiveEffects, [](const engine::Ref<EffectBase>& e) { return !e; });
    const bool listed = std::any_of(m_ActiveEffects.begin(), m_ActiveEffects.end(),
                                    [base](const engine::Ref<EffectBase>& e) { return e.Get() == base; });
    if (listed) return nullptr;
    m_ActiveEffects.emplace_back(base);
    return base;
}

void EffectMgr::ScheduleRecycle(engine::SceneObject& effect, float lifeTime, std::function<void()> callback) {
    // Zero or less means no timed end: the effect stays until something else recycles or destroys
    // it, and the callback is dropped.
    if (lifeTime <= 0) return;
    engine::Ref<engine::SceneObject> handle(&effect);
    CustomExtensions::CallWithDelay(*this, lifeTime, [this, handle, callback = std::move(callback)] {
        engine::SceneObject* alive = handle.Get();
        // An object whose destruction is only requested can still be reached by handle, so both
        // states are checked; either one skips the callback too.
        if (!alive || alive->IsDestroyRequested()) return;
        RecycleEffect(alive);
        if (callback) callback();
    });
}

engine::SceneObject* EffectMgr::ShowEffect(const std::string& effectName, engine::Vector3 worldPos, int /*sortOrder*/,
                                           float lifeTime, std::function<void()> callback) {
    engine::SceneObject* effect = AllocateEffectObj(effectName);
    if (!effect) return nullptr;
    if (EffectBase* added = TrackEffect(*effect)) added->acitve = true;
    if (engine::Transform* root = m_EffectRoot.Get()) effect->SetParent(&root->Owner(), true);
    // Set after the parenting, so worldPos holds whatever SetParent did to the transform.
    effect->GetTransform().SetPosition(worldPos);
    ScheduleRecycle(*effect, lifeTime, std::move(callback));
    return effect;
}

UIParticlePanel* EffectMgr::panel() {
    UIMgr* mgr = UIMgr::S();
    UIParticlePanel* open = mgr ? dynamic_cast<UIParticlePanel*>(mgr->FindPanel(static_cast<std::int32_t>(EngineUI::UIParticlePanel))) : nullptr;
    // Overwritten on each call, with null as well, so a panel closed since the last effect is not
    // used again.
    m_Panel = open;
    return open;
}

engine::SceneObject* EffectMgr::ShowUIEffect(const std::string& effectName, engine::Vector3 worldPos, float lifeTime,
                                             int sortOffset, std::function<void()> callback) {
    UIParticlePanel* known = panel();
    engine::SceneObject* effect = AllocateEffectObj(effectName);
    if (!effect) return nullptr;
    TrackEffect(*effect);
    const int order = kUIEffectSortBase + sortOffset;
    if (known) {
        DoShowUIEffect(*effect, known->GetTransform(), order, worldPos, lifeTime, std::move(callback));
        return effect;
    }
    UIMgr* mgr = UIMgr::S();
    if (!mgr) return effect;
    engine::Ref<engine::SceneObject> handle(effect);
    // The panel may open later, when the manager or the effect may be gone, so the lambda holds
    // both by handle and stops if either is missing.
    engine::Ref<EffectMgr> self(this);
    mgr->OpenTopPanel(EngineUI::UIParticlePanel,
                      [self, handle, order, worldPos, lifeTime, callback = std::move(callback)](AbstractPanel* opened) {
                          EffectMgr* mgrSelf = self.Get();
                          engine::SceneObject* fx = handle.Get();
                          if (!mgrSelf || !fx || fx->IsDestroyRequested()) return;
                          auto* particlePanel = dynamic_cast<UIParticlePanel*>(opened);
                          if (!particlePanel) {
                              engine::log::Error("EffectMgr: UIParticlePanel did not open, effect {} dropped", fx->Name());
                              // The effect was allocated before the panel was known to open, so it
                              // is given back here; the caller's callback does not run.
                              mgrSelf->RecycleEffect(fx);
                              return;
                          }
                          mgrSelf->m_Panel = particlePanel;
                          mgrSelf->DoShowUIEffect(*fx, particlePanel->GetTransform(), order, worldPos, lifeTime, callback);
                      });
    return effect;
}

engine::SceneObject* EffectMgr::ShowUIEffectInPanel(const std::string& effectName, engine::Vector3 worldPos,
                                                    float lifeTime, engine::Transform* root, int sortOrder,
                                                    std::function<void()> callback) {
    if (!root) return ShowUIEffect(effectName, worldPos, lifeTime, 0, std::move(callback));
    engine::SceneObject* effect = AllocateEffectObj(effectName);
    if (!effect) return nullptr;
    TrackEffect(*effect);
    DoShowUIEffect(*effect, *root, sortOrder, worldPos, lifeTime, std::move(callback));
    return effect;
}

// Last step of each UI path. Scale and position are set after SetParent, so they override what the
// change of parent did to them. The lifetime starts here, so time spent waiting for the panel to
// open does not shorten it.
void EffectMgr::DoShowUIEffect(engine::SceneObject& effect, engine::Transform& root, int sortOrder,
                               engine::Vector3 worldPos, float lifeTime, std::function<void()> callback) {
    effect.SetParent(&root.Owner(), true);
    effect.GetTransform().SetLocalScale({1, 1, 1});
    CustomExtensions::SetAllLayer(effect, kUILayer);
    SetParticleRender(effect, sortOrder);
    effect.GetTransform().SetPosition(worldPos);
    ScheduleRecycle(effect, lifeTime, std::move(callback));
}

// For a non-null effect, false is no failure: it tells that the object was destroyed and its
// resource released instead of being pooled.
bool EffectMgr::RecycleEffect(engine::SceneObject* effect) {
    if (!effect) return false;
    SceneObjectPoolMgr* pools = SceneObjectPoolMgr::S();
    if (!pools || !pools->HasPool(effect->Name())) {
        m_ResLoader->ReleaseRes(effect->Name());
        std::erase_if(m_ActiveEffects, [effect](const engine::Ref<EffectBase>& e) {
            return !e || &e->Owner() == effect;
        });
        engine::Destroy(effect);
        return false;
    }
    // The emitters are stopped and the scale is put back before the pool takes the object, so the
    // next user does not inherit them.
    ResetParticle(*effect);
    effect->GetTransform().SetLocalScale({1, 1, 1});
    pools->Recycle(effect->Name(), effect);
    if (EffectBase* base = effect->GetComponent<EffectBase>()) {
        auto it = std::find_if(m_ActiveEffects.begin(), m_ActiveEffects.end(),
                               [base](const engine::Ref<EffectBase>& e) { return e.Get() == base; });
        // Reset depends on the list entry, so an effect already taken off the list is not reset
        // again. It runs before acitve is cleared and can still read the flag.
        if (it != m_ActiveEffects.end()) {
            base->Reset();
            base->acitve = false;
            m_ActiveEffects.erase(it);
        }
    }
    return true;
}

void EffectMgr::ResetParticle(engine::SceneObject& effectObj) {
    for (engine::ParticleEmitter* p : effectObj.GetComponentsInChildren<engine::ParticleEmitter>(true)) p->Stop(false);
}

void EffectMgr::SetParticleRender(engine::SceneObject& effect, int order) {
    // Each renderer found gets the same order, so differences in order between the effect's own
    // parts are not kept.
    for (engine::Behaviour* r : renderer_sorting::RenderersIn(effect)) renderer_sorting::SetSortingOrder(*r, order);
}

}  // namespace fw
