/*
 * Tests scene-graph helpers, by-name component creation and delayed calls against a real runtime
 * on a virtual clock. The fixture builds the runtime, a root object and a Host component, and the
 * tests hang further objects below the root. Delayed calls do nothing until the test advances the
 * runtime, so time passes only through Run and RunFrames. Several tests destroy or deactivate
 * objects midway to check that later work skips them.
 */
#include "framework/util/scene_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "framework/util/call_with_delay.h"

namespace {

namespace ext = fw::CustomExtensions;
using engine::SceneObject;
using engine::Vector3;

// An empty behaviour that serves as a component to search for and as the owner of delayed calls.
struct Host : engine::Behaviour {};

class SceneExtensionsTest : public testing::Test {
protected:
    engine::Runtime m_Runtime;  // 1/60 s frames on the virtual clock
    // Members are initialised in declaration order: the runtime comes first, then the root, then
    // the Host, whose initialiser uses m_Root.
    SceneObject& m_Root = SceneObject::Create("root");
    Host& m_Host = m_Root.AddComponent<Host>();
};

TEST_F(SceneExtensionsTest, IterateVisitsLevelByLevel) {
    SceneObject& a = SceneObject::Create("a", &m_Root);
    SceneObject& b = SceneObject::Create("b", &m_Root);
    SceneObject::Create("a1", &a);
    SceneObject::Create("b1", &b);
    SceneObject::Create("a2", &a);
    std::vector<std::string> names;
    ext::IterateSceneObject(m_Root, [&](SceneObject& o) { names.push_back(o.Name()); });
    // "a2" was created after "b1" but comes before it, because the children of "a" are queued
    // before those of "b".
    EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "b", "a1", "a2", "b1"}));

    ext::SetAllLayer(m_Root, 5);
    EXPECT_EQ(b.Child(0)->Layer(), 5);

    // Destroying a queued object from the handle skips it instead of touching it.
    names.clear();
    ext::IterateSceneObject(m_Root, [&](SceneObject& o) {
        names.push_back(o.Name());
        // "b" is already waiting in the queue when "a" is handled. Destroying it takes "b1" along,
        // so neither name is recorded.
        if (o.Name() == "a") engine::DestroyImmediate(&b);
    });
    EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "a1", "a2"}));
}

TEST_F(SceneExtensionsTest, FindFuncLooksAtOwnPathThenEachChild) {
    SceneObject& a = SceneObject::Create("a", &m_Root);
    SceneObject& deep = SceneObject::Create("deep", &SceneObject::Create("x", &a));
    SceneObject::Create("leaf", &deep);
    EXPECT_EQ(ext::FindFunc(m_Root.GetTransform(), "a/x"), &a.Child(0)->GetTransform());
    // The path does not start below the root, so it is found only by trying it again further down,
    // at "x".
    EXPECT_EQ(ext::FindFunc(m_Root.GetTransform(), "deep/leaf"), &deep.Child(0)->GetTransform());
    EXPECT_EQ(ext::FindFunc(m_Root.GetTransform(), "nothing"), nullptr);
    // The object "deep" exists but has no Host yet, so the result is null.
    EXPECT_EQ(ext::FindWithSubString<Host>(m_Root.GetTransform(), "deep"), nullptr);
    Host& added = ext::AddMissingComponent<Host>(deep);
    // The second call finds the component from the first and adds no other.
    EXPECT_EQ(&ext::AddMissingComponent<Host>(deep), &added);
    EXPECT_EQ(ext::FindWithSubString<Host>(m_Root.GetTransform(), "deep"), &added);
    // Only direct children count: the root has just "a", whatever lies deeper.
    EXPECT_EQ(ext::GetChildTrsList(m_Root.GetTransform()).size(), 1u);
}

TEST_F(SceneExtensionsTest, TransformSetters) {
    SceneObject& child = SceneObject::Create("child", &m_Root);
    m_Root.GetTransform().SetPosition({10, 0, 0});
    ext::SetX(child.GetTransform(), 12);
    // SetX takes a world coordinate: 12 minus the parent's 10 leaves a local 2.
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().x, 2);
    ext::SetLocalY(child.GetTransform(), 3);
    EXPECT_FLOAT_EQ(child.GetTransform().Position().y, 3);
    child.GetTransform().SetLocalScale({2, 2, 2});
    ext::ResetTrans(child.GetTransform(), 0.5f);
    EXPECT_EQ(child.GetTransform().LocalPosition(), (Vector3{}));
    EXPECT_EQ(child.GetTransform().LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));

    // The root stands at x = 10, so the flattened direction is (10, 0, 0).
    ext::LookAtXZ(m_Root.GetTransform(), {20, 50, 0});  // along +x, height ignored
    const Vector3 forward = m_Root.GetTransform().TransformDirection({0, 0, 1});
    EXPECT_NEAR(forward.x, 1, 1e-5);
    EXPECT_NEAR(forward.y, 0, 1e-5);
}

TEST_F(SceneExtensionsTest, CreateHandlerNeedsARegisteredType) {
    engine::LogCapture capture;
    EXPECT_EQ(ext::CreateHandler<Host>(""), nullptr);
    EXPECT_EQ(ext::CreateHandler<Host>("NoSuchHandler"), nullptr);
    EXPECT_EQ(capture.Count("Not Find Handler Class:NoSuchHandler"), 1);
    // Static, so both descriptions outlive the test, which registers them and does not remove
    // them.
    static const engine::TypeInfo hostType = engine::TypeInfo::Make<Host>("TestHandlerHost");
    static const engine::TypeInfo transformType = engine::TypeInfo::Make<engine::Transform>("TestHandlerTransform");
    engine::TypeRegistry::Register(hostType);
    engine::TypeRegistry::Register(transformType);
    EXPECT_NE(ext::CreateHandler<Host>("TestHandlerHost"), nullptr);
    // Asking for a base type works too, since a Host is a Component.
    EXPECT_NE(ext::CreateHandler<engine::Component>("TestHandlerHost"), nullptr);
    EXPECT_EQ(ext::CreateHandler<Host>("TestHandlerTransform"), nullptr);  // not a Host
    // Only the unknown name was logged; the empty name and the wrong type return null silently.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(SceneExtensionsTest, CallWithDelayZeroFiresNextFrame) {
    std::vector<std::int64_t> calls;
    ext::CallWithDelay(m_Host, 0, [&] { calls.push_back(engine::Time::FrameCount()); });
    // Even a zero delay does not call back at once. The call comes in frame 1 and is not repeated
    // in the next two.
    EXPECT_TRUE(calls.empty());
    m_Runtime.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::int64_t>{1}));
}

TEST_F(SceneExtensionsTest, CallWithDelayWaitsForScaledTime) {
    int calls = 0;
    ext::CallWithDelay(m_Host, 0.5f, [&] { ++calls; });
    m_Runtime.Run(0.45);
    EXPECT_EQ(calls, 0);
    // At scale 0 a whole second adds nothing to the wait. Afterwards 0.45 + 0.1 = 0.55 passes the
    // 0.5 delay.
    engine::Time::SetTimeScale(0);
    m_Runtime.Run(1.0);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1);
    m_Runtime.Run(0.1);
    EXPECT_EQ(calls, 1);
    m_Runtime.Run(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneExtensionsTest, CallWithDelayNeverCallsAfterItsObjectIsGone) {
    SceneObject& other = SceneObject::Create("other");
    Host& host = other.AddComponent<Host>();
    int calls = 0;
    ext::CallWithDelay(host, 0, [&] { ++calls; });
    // Covers the timed wait as well as the next-frame one; 20 frames are about 0.33 s, well past
    // 0.1 s.
    ext::CallWithDelay(host, 0.1f, [&] { ++calls; });
    engine::DestroyImmediate(&other);
    m_Runtime.RunFrames(20);
    EXPECT_EQ(calls, 0);

    // Deactivating the owner ends the call as well.
    SceneObject& third = SceneObject::Create("third");
    ext::CallWithDelay(third.AddComponent<Host>(), 0, [&] { ++calls; });
    third.SetActive(false);
    m_Runtime.RunFrames(3);
    // Reactivating the object does not revive the cancelled call.
    third.SetActive(true);
    m_Runtime.RunFrames(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
