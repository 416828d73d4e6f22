/*
 * Shows effects through the effect manager and checks where they hang, in which order they draw,
 * and how they end. The fixture writes a small effect template to disk. A test then asks Fx() for
 * an effect and advances frames with Run, PumpUntil or single steps, since lifetimes and panel
 * opening progress only as the runtime steps. The three tests cover an effect without a pool, one
 * with a pool and a lifetime, and one hosted by the particle panel.
 */
#include "framework/ui/effects/effect_mgr.h"

#include <gtest/gtest.h>

#include "engine/anim/anim_types.h"
#include "engine/anim/particle_emitter.h"
#include "engine/core/transform.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/effects/effect_base.h"
#include "framework/ui/effects/ui_particle_panel.h"
#include "tests/framework/ui/panel_fixture.h"

namespace panel_test {
namespace {

class CountingEffect : public fw::EffectBase {
    TOVEX_COMPONENT_TYPE()
public:
    // Lets a test prove that a finished effect was reset exactly once.
    int resets = 0;
    void Reset() override { ++resets; }
};
const engine::TypeInfo& CountingEffect::StaticType() {
    // Built on the first call, so the base type is looked up then and not during static
    // initialisation; later calls return the same object.
    static const engine::TypeInfo info = engine::TypeInfo::Make<CountingEffect>("CountingEffect", &engine::Behaviour::StaticType());
    return info;
}

constexpr const char* kSpark = "Resources/FX/Spark";

class EffectMgrTest : public PanelFixture {
protected:
    EffectMgrTest() {
        // The template names its components by "$type" strings, so both types are registered
        // before a test loads it.
        engine::RegisterAnimTypes();
        engine::TypeRegistry::Register(CountingEffect::StaticType());
        std::filesystem::copy_file(ShippedUIRoot().parent_path() / "UIParticlePanel.tpl.json", UIFolder() / "UIParticlePanel.tpl.json");
        std::filesystem::create_directories(m_Dir / "Resources" / "FX");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read. Inner carries a second emitter to show that ordering reaches children.
        std::ofstream(m_Dir / "Resources" / "FX" / "Spark.tpl.json") << R"({"name": "Spark",
            "components": [{"$type": "ParticleEmitter"}, {"$type": "CountingEffect"}],
            "children": [{"name": "Inner", "components": [{"$type": "ParticleEmitter"}]}]})";
    }
    fw::EffectMgr& Fx() { return *fw::EffectMgr::S(); }
    void Run(float seconds) {
        // One second counts as 60 steps. Adding 0.5 before the cast rounds to the nearest step, so
        // 0.4 gives 24 even if the float product falls just short of it.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) m_Runtime.Step();
    }
    fw::AbstractPanel* ParticlePanel() { return Mgr().FindPanel(static_cast<std::int32_t>(fw::EngineUI::UIParticlePanel)); }
};

TEST_F(EffectMgrTest, WithoutPoolAnEffectIsDestroyedOnRecycle) {
    engine::SceneObject* fx = Fx().ShowEffect(kSpark, {1, 2, 0}, 0, 0);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Name(), kSpark);
    EXPECT_EQ(fx->Parent(), &Fx().Owner());
    EXPECT_EQ(fx->GetTransform().Position(), (engine::Vector3{1, 2, 0}));
    ASSERT_EQ(Fx().activeEffects().size(), 1u);
    EXPECT_TRUE(fx->GetComponent<CountingEffect>()->acitve);

    // The handle turns false once the object is destroyed, which the raw pointer could not tell.
    // Without a pool RecycleEffect returns false, and the object is gone after the next step.
    engine::Ref<engine::SceneObject> handle(fx);
    EXPECT_FALSE(Fx().RecycleEffect(fx));
    m_Runtime.Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Fx().activeEffects().empty());
    EXPECT_FALSE(Fx().RecycleEffect(nullptr));
    EXPECT_EQ(Fx().ShowEffect("Resources/FX/Nothing", {}, 0, 0), nullptr);
}

TEST_F(EffectMgrTest, PooledEffectReturnsAfterItsLifetimeAndIsListedOnce) {
    Fx().AddEffectPool(kSpark, 4, 1);
    fw::SceneObjectPool* pool = fw::SceneObjectPoolMgr::S()->group().GetPool(kSpark);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->currentCount(), 1);

    int called = 0;
    engine::SceneObject* fx = Fx().ShowEffect(kSpark, {}, 0, 0.5f, [&] { ++called; });
    ASSERT_NE(fx, nullptr);
    auto* effect = fx->GetComponent<CountingEffect>();
    // Back in the pool by other means and shown again: the same effect, listed once.
    fw::SceneObjectPoolMgr::S()->Recycle(kSpark, fx);
    // The pool hands out the object just returned to it, hence the same pointer. The manager must
    // find it in its list instead of adding a second entry, or it would be recycled twice.
    EXPECT_EQ(Fx().ShowUIEffectInPanel(kSpark, {}, 0, &Fx().GetTransform(), 7, {}), fx);
    EXPECT_EQ(Fx().activeEffects().size(), 1u);
    EXPECT_EQ(fx->GetComponent<engine::ParticleEmitter>()->SortingOrder(), 7);

    // 24 steps stay short of the 0.5 s lifetime and 12 more pass it. The callback from the first
    // ShowEffect still fires, once, although the object was recycled and shown again in between.
    Run(0.4f);
    EXPECT_EQ(called, 0);
    Run(0.2f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(effect->resets, 1);
    EXPECT_FALSE(effect->acitve);
    EXPECT_TRUE(Fx().activeEffects().empty());
    EXPECT_EQ(pool->currentCount(), 1);
    EXPECT_TRUE(fx->GetComponent<engine::ParticleEmitter>()->IsStopped());

    // An effect destroyed before its lifetime ends: no recycle, no callback.
    engine::SceneObject* other = Fx().ShowEffect(kSpark, {}, 0, 0.2f, [&] { ++called; });
    engine::Destroy(other);
    // 30 steps run well past the 0.2 s lifetime, so a leftover timer would have raised the count
    // to 2.
    Run(0.5f);
    EXPECT_EQ(called, 1);
}

TEST_F(EffectMgrTest, UIEffectWaitsForThePanelAndReopensItAfterItCloses) {
    engine::SceneObject* fx = Fx().ShowUIEffect(kSpark, {}, 0, 5);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(ParticlePanel(), nullptr);
    engine::Ref<engine::SceneObject> handle(fx);
    // The effect exists at once, while the panel opens over later frames; the manager moves it
    // under the panel when that is ready.
    ASSERT_TRUE(PumpUntil([&] { return ParticlePanel() && fx->Parent() == &ParticlePanel()->Owner(); }));
    EXPECT_EQ(fx->Layer(), 5);
    // The order is 1000 plus the offset passed in: 5 gives 1005 here, and 2 gives 1002 for the
    // third effect.
    EXPECT_EQ(fx->GetComponent<engine::ParticleEmitter>()->SortingOrder(), 1005);
    EXPECT_EQ(fx->Find("Inner")->GetComponent<engine::ParticleEmitter>()->SortingOrder(), 1005);
    EXPECT_EQ(fx->Find("Inner")->Layer(), 5);

    // Shown at once while the panel is open.
    engine::SceneObject* second = Fx().ShowUIEffect(kSpark, {}, 0, 0);
    EXPECT_EQ(second->Parent(), &ParticlePanel()->Owner());

    Mgr().ClosePanelAsUIID(fw::EngineUI::UIParticlePanel);
    m_Runtime.Step();
    EXPECT_EQ(ParticlePanel(), nullptr);
    // With the panel closed, this call has to open it again and not reuse the one that is gone.
    engine::SceneObject* third = Fx().ShowUIEffect(kSpark, {}, 0, 2);
    ASSERT_TRUE(PumpUntil([&] { return ParticlePanel() && third->Parent() == &ParticlePanel()->Owner(); }));
    EXPECT_EQ(third->GetComponent<engine::ParticleEmitter>()->SortingOrder(), 1002);
}

}  // namespace
}  // namespace panel_test
