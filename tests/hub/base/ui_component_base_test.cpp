// The shared UI base: its cached canvas group and the shake, pulse and twist effects.
#include "hub/base/ui_component_base.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace {

// Starts effects on one scene object and reads its transform after every virtual frame. Motion is
// judged by its extremes, by which came first and by where it comes to rest, so the tests do not
// depend on the exact easing curve. Each sampling time outlasts the effect, which lets the same
// test check that the running flag has dropped again.
class UIComponentBaseTest : public testing::Test {
protected:
    // The small margin absorbs the rounding error of adding `dt` repeatedly, which could otherwise
    // let one extra frame run.
    void Run(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) m_Runtime.Step(dt);
    }

    struct Range {
        // Starting far outside any real value makes the first sample set both extremes.
        float min = 1e9f, max = -1e9f;
        int minAt = 0, maxAt = 0;  // frame index of the first extreme
    };
    // Frames of 10 ms for `seconds`, recording the extremes of `read`.
    template <class F>
    Range Sample(float seconds, F read) {
        Range r;
        int frame = 0;
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f, ++frame) {
            m_Runtime.Step(0.01f);
            const float v = read();
            // A change of 1e-5 or less is not a new extreme, so rounding noise at a peak cannot
            // move the recorded frame to a later one.
            if (v < r.min - 1e-5f) r.min = v, r.minAt = frame;
            if (v > r.max + 1e-5f) r.max = v, r.maxAt = frame;
        }
        return r;
    }

    engine::Runtime m_Runtime;
    engine::SceneObject& m_Object = engine::SceneObject::Create("Cell");
    hub::UIComponentBase& m_Base = m_Object.AddComponent<hub::UIComponentBase>();
};

TEST_F(UIComponentBaseTest, CanvasGroupIsTheOwnOneOrAnAddedOneAndCached) {
    // Added before the first CG() call, because the group found or created then is the one kept.
    engine::CanvasGroup& own = m_Object.AddComponent<engine::CanvasGroup>();
    EXPECT_EQ(&m_Base.CG(), &own);

    engine::SceneObject& bare = engine::SceneObject::Create("Bare");
    auto& other = bare.AddComponent<hub::UIComponentBase>();
    engine::CanvasGroup& added = other.CG();
    EXPECT_EQ(bare.GetComponent<engine::CanvasGroup>(), &added);
    EXPECT_EQ(&other.CG(), &added) << "a second use adds nothing";
}

TEST_F(UIComponentBaseTest, HorizontalShakeSwingsBothWaysAndReturnsToRest) {
    m_Base.RectT().SetAnchoredPosition({10, 5});
    // Direction 0 is horizontal. A strength of 4 around the rest position x = 10 gives the
    // extremes 6 and 14, and y must stay at 5.
    m_Base.Shake(0, {10, 5}, 2, 4, 0.1f);
    EXPECT_TRUE(m_Base.IsShaking());
    const Range x = Sample(0.5f, [&] { return m_Base.RectT().AnchoredPosition().x; });
    EXPECT_NEAR(x.min, 6, 1e-3);
    EXPECT_NEAR(x.max, 14, 1e-3);
    EXPECT_LT(x.minAt, x.maxAt) << "the first swing goes left";
    EXPECT_NEAR(m_Base.RectT().AnchoredPosition().x, 10, 1e-3);
    EXPECT_FLOAT_EQ(m_Base.RectT().AnchoredPosition().y, 5);
    EXPECT_FALSE(m_Base.IsShaking());
}

TEST_F(UIComponentBaseTest, VerticalShakeGoesUpFirst) {
    // With a count of 1 there is only the upward swing, so the minimum stays at rest level.
    m_Base.Shake(1, {0, 0}, 1, 3, 0.1f);
    const Range y = Sample(0.4f, [&] { return m_Base.RectT().AnchoredPosition().y; });
    EXPECT_NEAR(y.max, 3, 1e-3);
    EXPECT_NEAR(y.min, 0, 1e-3);
    EXPECT_NEAR(m_Base.RectT().AnchoredPosition().y, 0, 1e-3);
}

TEST_F(UIComponentBaseTest, ASecondPulseStopsTheFirstWhereItIsAndStartsAgain) {
    m_Base.Pulse({1, 1}, 1, 2, 0.2f);
    Run(0.05f);
    const float mid = m_Base.GetTransform().LocalScale().x;
    EXPECT_GT(mid, 1.2f);
    EXPECT_LT(mid, 1.8f);
    // Comes while the scale is between 1.2 and 1.8. The rest size is passed in, so the element
    // still ends at 1 and not at the size where the first pulse was cut off.
    m_Base.Pulse({1, 1}, 2, 3, 0.2f);
    const Range s = Sample(0.6f, [&] { return m_Base.GetTransform().LocalScale().x; });
    EXPECT_NEAR(s.max, 3, 1e-3) << "the new pulse's peak, not the old one's";
    EXPECT_NEAR(m_Base.GetTransform().LocalScale().x, 1, 1e-3);
    EXPECT_NEAR(m_Base.GetTransform().LocalScale().y, 1, 1e-3);
    EXPECT_FALSE(m_Base.IsPulsing());
}

TEST_F(UIComponentBaseTest, TwistTurnsOutBothWaysAndBackToZero) {
    auto z = [&] {
        float a = m_Base.GetTransform().LocalEulerAngles().z;
        // Maps angles above 180 to negative ones: 350 reads as -10, so a turn the other way shows
        // up as a minimum.
        return a > 180 ? a - 360 : a;
    };
    m_Base.Twist(2, 10, 0.1f);
    const Range r = Sample(0.6f, z);
    EXPECT_NEAR(r.min, -10, 1e-2);
    EXPECT_NEAR(r.max, 10, 1e-2);
    EXPECT_NEAR(z(), 0, 1e-2);
    EXPECT_FALSE(m_Base.IsTwisting());
}

TEST_F(UIComponentBaseTest, EffectsOnAnInactiveElementStartNothing) {
    m_Object.SetActive(false);
    m_Base.Shake(0, {0, 0}, 2, 4, 0.1f);
    m_Base.Pulse({1, 1}, 1, 2, 0.1f);
    m_Base.Twist(1, 10, 0.1f);
    EXPECT_FALSE(m_Base.IsShaking() || m_Base.IsPulsing() || m_Base.IsTwisting());
    // Frames still run, so an effect that had started despite the flags would have moved or scaled
    // the element by now.
    Run(0.2f);
    EXPECT_EQ(m_Base.RectT().AnchoredPosition().x, 0);
    EXPECT_EQ(m_Base.GetTransform().LocalScale().x, 1);
}

}  // namespace
