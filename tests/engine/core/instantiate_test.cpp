/*
 * Checks what Instantiate carries over to a copy: registered fields, the enabled flag, the local
 * position and the child objects. References into the copied tree must point at the copy's own
 * objects, while references out of it stay as they were. A global counter shows when Awake runs,
 * so the first test resets it and compares against a value taken just before copying.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

int g_Awakes = 0;

class Linker : public Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    float speed = 1;
    Ref<SceneObject> target;
    Ref<SceneObject> outside;

protected:
    void Awake() override { ++g_Awakes; }
};

// Registers the fields by name, on top of those of Behaviour. The function-local static is built
// once, on first use.
const TypeInfo& Linker::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Linker>("Linker", &Behaviour::StaticType())
                                     .Field("speed", &Linker::speed)
                                     .Field("target", &Linker::target)
                                     .Field("outside", &Linker::outside);
    return info;
}

TEST(Instantiate, CopiesFieldsAndRemapsInternalHandles) {
    Runtime rt;
    g_Awakes = 0;
    SceneObject& elsewhere = SceneObject::Create("elsewhere");
    SceneObject& original = SceneObject::Create("tile");
    SceneObject& mark = SceneObject::Create("mark", &original);
    auto& l = original.AddComponent<Linker>();
    l.speed = 3;
    l.target = &mark;
    l.outside = &elsewhere;
    l.SetEnabled(false);
    original.GetTransform().SetLocalPosition({5, 6, 0});

    SceneObject& holder = SceneObject::Create("holder");
    holder.SetActive(false);
    const int before = g_Awakes;
    SceneObject& copy = Instantiate(original, &holder);
    EXPECT_EQ(g_Awakes, before) << "a copy under an inactive parent stays dormant";
    auto* cl = copy.GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->speed, 3);
    // The original's target is its own child, so the copy must refer to its own "mark" and not to
    // the original's.
    EXPECT_EQ(cl->target.Get(), copy.Find("mark"));
    EXPECT_EQ(cl->outside.Get(), &elsewhere);
    EXPECT_FALSE(cl->Enabled());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (Vector3{5, 6, 0}));
    holder.SetActive(true);
    // Awake runs on activation even though the copied component is disabled.
    EXPECT_EQ(g_Awakes, before + 1);
}

TEST(Instantiate, KeepWorldPosition) {
    Runtime rt;
    SceneObject& original = SceneObject::Create("o");
    original.GetTransform().SetLocalPosition({1, 2, 0});
    SceneObject& parent = SceneObject::Create("p");
    parent.GetTransform().SetLocalPosition({10, 10, 0});
    // The third argument chooses which position survives. With true the copy stays at world x 1
    // under a parent at 10; with false it keeps local x 1 and lands at 10 + 1 = 11.
    SceneObject& kept = Instantiate(original, &parent, true);
    EXPECT_NEAR(kept.GetTransform().Position().x, 1, 1e-5);
    SceneObject& local = Instantiate(original, &parent, false);
    EXPECT_NEAR(local.GetTransform().Position().x, 11, 1e-5);
}

}  // namespace
