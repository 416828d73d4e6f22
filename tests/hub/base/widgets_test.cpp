// The in-game widgets: hold-to-exit, the level-up flourish, the countdown and the touch pad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "hub/base/circel_exit.h"
#include "hub/base/game_countdown.h"
#include "hub/base/game_touch_pad.h"
#include "hub/base/level_up_anim.h"
#include "tests/framework/audio/audio_world.h"

namespace {

// Exercises small in-game controls in virtual time, each built by its test from bare scene
// objects. The hold control gets its pointer handlers called directly, whereas the touch pad is
// fed through the event system, which needs a frame after each injected event. Animations, hold
// times and sounds all advance through Run, so a check depends on the total time stepped so far
// and no test really waits.
class WidgetsTest : public testing::Test {
protected:
    // Frames of `dt` seconds (the virtual wall clock moves with them) for `seconds`.
    void Run(float seconds, float dt = 0.01f) {
        // The margin keeps rounding from adding a frame: 0.3 s in steps of 0.05 is six frames, not
        // seven.
        for (float t = 0; t < seconds - 1e-4f; t += dt) m_Runtime.Step(dt);
    }
    // Gives a signed angle, so 270 reads as -90. The limit is 180.5 and not 180 so that a ring at
    // rest, rounded slightly past 180, does not flip to -180.
    static float ZOf(const engine::Transform& t) {
        const float z = t.LocalEulerAngles().z;
        return z > 180.5f ? z - 360 : z;
    }

    engine::Runtime m_Runtime;
    engine::PointerEventData m_Event;
    engine::LogCapture m_Log;
};

TEST_F(WidgetsTest, HoldExitsOnlyAfterMoreThan300Milliseconds) {
    engine::SceneObject& ring = engine::SceneObject::Create("Ring");
    hub::CircelExit& exit = engine::SceneObject::Create("Exit").AddComponent<hub::CircelExit>();
    exit.circle = &ring.GetTransform();
    int exits = 0;
    exit.OnExit.Add([&] { ++exits; });

    exit.OnPointerDown(m_Event);
    // The hold must last longer than 300 ms, so reaching exactly that is not enough; the ring has
    // by then turned 270 degrees from its rest at 180, to -90.
    Run(0.3f, 0.05f);  // exactly 300 ms of wall clock
    EXPECT_EQ(exits, 0);
    EXPECT_NEAR(ZOf(ring.GetTransform()), 180 - 270, 0.5f) << "the ring follows the hold";
    Run(0.01f);
    EXPECT_EQ(exits, 1) << "the first frame past 300 ms exits";
    EXPECT_FALSE(exit.Touched());
    // Time for the ring to turn back, and for a second exit to show if the hold had not ended with
    // the first.
    Run(0.5f);
    EXPECT_EQ(exits, 1) << "once";
    EXPECT_NEAR(std::abs(ZOf(ring.GetTransform())), 180, 0.5f) << "the ring turned back";
}

TEST_F(WidgetsTest, LeavingOrReleasingEarlyCancelsTheHoldAndTurnsTheRingBack) {
    engine::SceneObject& ring = engine::SceneObject::Create("Ring");
    hub::CircelExit& exit = engine::SceneObject::Create("Exit").AddComponent<hub::CircelExit>();
    exit.circle = &ring.GetTransform();
    int exits = 0;
    exit.OnExit.Add([&] { ++exits; });
    // Both ways of cancelling run on the same control, so the second round also shows that a
    // cancelled hold can be started again.
    for (bool leave : {true, false}) {
        exit.OnPointerDown(m_Event);
        Run(0.2f);
        // An angle below 90 in size means the ring has turned more than 90 degrees from its rest
        // at 180.
        EXPECT_LT(std::abs(ZOf(ring.GetTransform())), 180 - 90);
        leave ? exit.OnPointerExit(m_Event) : exit.OnPointerUp(m_Event);
        Run(0.5f);
        EXPECT_EQ(exits, 0);
        EXPECT_NEAR(std::abs(ZOf(ring.GetTransform())), 180, 0.5f);
    }
}

TEST_F(WidgetsTest, AnExitHandlerMayDestroyTheControl) {
    engine::SceneObject& panel = engine::SceneObject::Create("Panel");
    hub::CircelExit& exit = panel.AddComponent<hub::CircelExit>();
    // The ring is a child of the panel, so the handler destroys the control and its ring together
    // while the exit event is still being raised.
    exit.circle = &engine::SceneObject::Create("Ring", &panel).GetTransform();
    exit.OnExit.Add([&] { engine::DestroyImmediate(&panel); });
    exit.OnPointerDown(m_Event);
    // Runs past the 300 ms mark and on for further frames, in which nothing may touch the
    // destroyed objects.
    Run(0.5f);
    SUCCEED();
}

class LevelUpAnimTest : public WidgetsTest {
protected:
    // The images and groups are wired up before the first frame. After that frame the groups are
    // expected to be transparent, before any PlayAnim.
    LevelUpAnimTest() {
        m_Anim.left = &MakeImage("Left");
        m_Anim.right = &MakeImage("Right");
        m_Anim.leftCanvasGroup = &m_Anim.left->Owner().AddComponent<engine::CanvasGroup>();
        m_Anim.rightCanvasGroup = &m_Anim.right->Owner().AddComponent<engine::CanvasGroup>();
        m_Runtime.Step(0.01f);
    }
    engine::Image& MakeImage(const char* name) {
        return engine::SceneObject::CreateWith<engine::RectTransform>(name, &m_Title).AddComponent<engine::Image>();
    }
    // Left and Right are the two children that are not dots.
    int ChildDots() const { return static_cast<int>(m_Title.GetTransform().ChildCount()) - 2; }

    // The title comes first because the component is added to it, and MakeImage needs it as
    // parent.
    engine::SceneObject& m_Title = engine::SceneObject::CreateWith<engine::RectTransform>("Title");
    hub::LevelUpAnim& m_Anim = m_Title.AddComponent<hub::LevelUpAnim>();
};

TEST_F(LevelUpAnimTest, SixteenDotsBurstAndNoneRemainAfterTheFlourish) {
    EXPECT_FLOAT_EQ(m_Anim.leftCanvasGroup->Alpha(), 0) << "hidden from the start";
    m_Anim.PlayAnim();
    // Late enough for the burst to have happened and early enough for all dots to be alive. The
    // component's own count and the title's children are compared separately, so a dot dropped
    // from the list but left in the scene would be noticed.
    Run(1.15f);
    EXPECT_EQ(m_Anim.DotCount(), 16u);
    EXPECT_EQ(ChildDots(), 16);
    Run(1.5f);
    EXPECT_EQ(m_Anim.DotCount(), 0u);
    EXPECT_EQ(ChildDots(), 0);
}

TEST_F(LevelUpAnimTest, ASecondPlayRemovesTheFirstOnesDots) {
    m_Anim.PlayAnim();
    Run(1.2f);
    ASSERT_EQ(m_Anim.DotCount(), 16u);
    // Interrupts the first flourish while its 16 dots are out; the count must be zero at once,
    // before another frame runs.
    m_Anim.PlayAnim();
    EXPECT_EQ(m_Anim.DotCount(), 0u);
    Run(3.0f);
    EXPECT_EQ(ChildDots(), 0) << "both flourishes leave nothing";
}

TEST_F(WidgetsTest, CountdownPlaysThreeTicksAndTheEndSoundThenHides) {
    engine::SceneObject& root = engine::SceneObject::CreateWith<engine::RectTransform>("Countdown");
    hub::GameCountdown& countdown = root.AddComponent<hub::GameCountdown>();
    countdown.canvas = &root.AddComponent<engine::CanvasGroup>();
    countdown.count = &engine::SceneObject::CreateWith<engine::RectTransform>("Count", &root).AddComponent<engine::Image>();
    // Hidden beforehand, so the check after ShowCountdown proves that the call itself activates
    // the object.
    root.SetActive(false);

    tovex_test::TestClipRes::Register();
    tovex_test::TestClips::AddClip("knife_countdown", 0.05f);
    tovex_test::TestClips::AddClip("knife_countdown_over", 0.05f);
    const engine::AudioMixer& mixer = engine::AudioMixer::Get();
    // Counts the voices started so far, including those that have ended, so the expected values
    // only grow: 1, 3, then 4.
    const auto plays = [&] { return mixer.VoicesStarted(); };
    // Tells which clip was used, which the voice count cannot: it looks for a registered audio
    // unit with that name.
    const auto unitPlaying = [](std::string_view clip) {
        for (int id : fw::AudioMgr::AudioUnit::RegisteredIDs()) {
            if (fw::AudioMgr::AudioUnit::GetAudioUnitByID(id)->audioName() == clip) return true;
        }
        return false;
    };

    // The first tick sounds within this call. The third has started by 1.2 s, the end sound by
    // 1.55 s, and at 1.8 s the object is inactive.
    countdown.ShowCountdown();
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(plays(), 1);
    EXPECT_TRUE(unitPlaying("knife_countdown"));
    Run(1.2f);
    EXPECT_EQ(plays(), 3) << "three ticks";
    Run(0.35f);
    EXPECT_EQ(plays(), 4);
    EXPECT_TRUE(unitPlaying("knife_countdown_over"));
    EXPECT_TRUE(root.ActiveSelf());
    Run(0.25f);
    EXPECT_FALSE(root.ActiveSelf()) << "1.75 s in all";
    EXPECT_FLOAT_EQ(countdown.canvas->Alpha(), 0);
}

TEST_F(WidgetsTest, TouchPadClicksOnlyWithinTenPixels) {
    hub::GameTouchPad& pad = engine::SceneObject::Create("Pad").AddComponent<hub::GameTouchPad>();
    std::vector<std::string> calls;
    pad.OnMouseUp = [&](engine::Vector2) { calls.push_back("up"); };
    pad.OnMouseClick = [&](engine::Vector2) { calls.push_back("click"); };
    pad.OnMouseMove = [&](engine::Vector2) { calls.push_back("move"); };
    engine::EventSystem& events = engine::EventSystem::Get();
    struct Case {
        float dx;
        std::vector<std::string> calls;
    };
    // Ten pixels still count as a click, reported after the release. Eleven count as a move, and
    // then no click follows.
    const Case cases[] = {
        {10, {"up", "click"}},
        {11, {"move", "up"}},
    };
    for (const Case& c : cases) {
        // The handlers append to one shared list, so each case has to start with it empty.
        calls.clear();
        events.InjectPointerDown(engine::kMousePointerId, {100, 100});
        // One frame per injected event, so that press, move and release are handled separately and
        // in order.
        m_Runtime.Step(0.01f);
        events.InjectPointerMove(engine::kMousePointerId, {100 + c.dx, 100});
        m_Runtime.Step(0.01f);
        events.InjectPointerUp(engine::kMousePointerId, {100 + c.dx, 100});
        m_Runtime.Step(0.01f);
        EXPECT_EQ(calls, c.calls) << c.dx;
    }
}

}  // namespace
