#pragma once
// EffectMgr: shows short-lived effect objects (particles) by resource name, in the world under the
// manager's own object or in the UI inside the top-layer UIParticlePanel. An effect comes from the
// game-wide scene-object pool of its name when one exists, else from its template, loaded at once
// through the manager's loader ("EffectLoader") and copied. With a lifetime above 0 the effect is
// recycled after that many seconds of scaled time and the callback then runs; a delayed recycle of
// an effect destroyed in the meantime does nothing.
//
// The UI panel is held by handle and asked of the panel manager each time: once it has closed it
// reads as none, and the next UI effect opens it again. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "framework/runtime/hosted_singleton.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace fw {

class EffectBase;
class ResLoader;
class UIParticlePanel;

class EffectMgr : public THostedSingleton<EffectMgr> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/EffectMgr"};
    // Sorting order of UI effects in the particle panel before their offset.
    static constexpr int kUIEffectSortBase = 1000;
    static constexpr int kUILayer = 5;

    EffectMgr();
    ~EffectMgr() override;
    void OnSingletonInit() override;

    // Effects shown and not yet recycled, each once.
    const std::vector<engine::Ref<EffectBase>>& activeEffects() const { return m_ActiveEffects; }

    // Adds a game-wide pool `name` of copies of the template `name` (cache cap `max`, `init` made
    // at once); nothing when the template does not load.
    void AddEffectPool(const std::string& name, int max, int init);
    // An effect object named `effectName`, from its pool or a new copy; nullptr when neither exists.
    engine::SceneObject* AllocateEffectObj(const std::string& effectName);

    // A world effect under the manager's object at `worldPos`; `sortOrder` is accepted and unused.
    engine::SceneObject* ShowEffect(const std::string& effectName, engine::Vector3 worldPos, int sortOrder,
                                    float lifeTime, std::function<void()> callback = {});
    // A UI effect in the particle panel at sorting order 1000 + sortOffset. Returned at once; when
    // the panel still has to open, the effect is placed once it has.
    engine::SceneObject* ShowUIEffect(const std::string& effectName, engine::Vector3 worldPos, float lifeTime,
                                      int sortOffset, std::function<void()> callback = {});
    // Under `root` at `sortOrder`; without a root as ShowUIEffect with offset 0.
    engine::SceneObject* ShowUIEffectInPanel(const std::string& effectName, engine::Vector3 worldPos, float lifeTime,
                                             engine::Transform* root, int sortOrder,
                                             std::function<void()> callback = {});
    void DoShowUIEffect(engine::SceneObject& effect, engine::Transform& root, int sortOrder, engine::Vector3 worldPos,
                        float lifeTime, std::function<void()> callback);
    // Back into the pool of the effect's name (true), or destroyed when it has none (false).
    bool RecycleEffect(engine::SceneObject* effect);

    static void ResetParticle(engine::SceneObject& effectObj);
    static void SetParticleRender(engine::SceneObject& effect, int order);

    // The open particle panel, or nullptr.
    UIParticlePanel* panel();

private:
    // The effect's EffectBase joins the list unless listed; true when it was added.
    EffectBase* TrackEffect(engine::SceneObject& effect);
    void ScheduleRecycle(engine::SceneObject& effect, float lifeTime, std::function<void()> callback);
    // The template of `name`, loaded at once through the loader; nullptr when missing.
    engine::SceneObject* LoadTemplateObject(const std::string& name);

    std::shared_ptr<ResLoader> m_ResLoader;
    engine::Ref<engine::Transform> m_EffectRoot;
    engine::Ref<UIParticlePanel> m_Panel;
    std::vector<engine::Ref<EffectBase>> m_ActiveEffects;
    // Inactive holder of the pools' templates (copies of the loaded templates, never woken).
    engine::Ref<engine::SceneObject> m_TemplateRoot;
};

}  // namespace fw
