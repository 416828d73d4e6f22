/*
 * Steps the toasts and covers through a runtime in frames of 1/60 s and checks opacity, visibility
 * and timers at chosen moments. The fixtures build a bare node with a canvas group and wire the
 * component's fields by hand, so no scene has to be loaded. A test calls the show method, runs
 * frames and then reads the state. Lengths are rounded to whole frames, so most checks sit a few
 * frames to either side of a deadline rather than on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/effect/game_toast.h"
#include "hub/effect/game_transition.h"
#include "hub/effect/page_transition.h"
#include "hub/effect/toast_message.h"
#include "hub/game_event.h"

namespace {

class ToastAndCoverTest : public testing::Test {
protected:
    // Whole frames of 1/60 s until about `seconds` have passed.
    void Run(float seconds) { m_Runtime.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // A node under an active root with a canvas group, hidden like the effect panel's children.
    template <class T>
    T& MakeChild(const std::string& name) {
        engine::SceneObject& node = engine::SceneObject::CreateWith<engine::RectTransform>(name, &m_Root);
        T& component = node.AddComponent<T>();
        component.canvas = &node.AddComponent<engine::CanvasGroup>();
        // Hidden last, so a node found active later was activated by the call under test or by the
        // test itself.
        node.SetActive(false);
        return component;
    }

    // Declared before the root because members are initialised in order: the runtime has to exist
    // when the first scene object is created.
    engine::Runtime m_Runtime;
    engine::SceneObject& m_Root = engine::SceneObject::CreateWith<engine::RectTransform>("Effect");
};

class GameToastTest : public ToastAndCoverTest {
protected:
    GameToastTest() {
        m_Toast.rect = static_cast<engine::RectTransform*>(&m_Toast.Owner().GetTransform());
        // The height starts at 0, so the height read after ShowMessage comes from that call, while
        // 900 must survive it.
        m_Toast.rect->SetSizeDelta({900, 0});
        engine::SceneObject& text = engine::SceneObject::CreateWith<engine::RectTransform>("Text", &m_Toast.Owner());
        static_cast<engine::RectTransform&>(text.GetTransform()).SetSizeDelta({800, 100});
        m_Toast.message = &text.AddComponent<fw::MyTMP>();
        m_Toast.message->SetFontSize(40);
    }
    float Alpha() const { return m_Toast.canvas->Alpha(); }
    bool Shown() const { return m_Toast.Owner().ActiveSelf(); }

    // This initialiser runs before the constructor body, which relies on the node and its canvas
    // already being there.
    hub::GameToast& m_Toast = MakeChild<hub::GameToast>("+Message");
};

TEST_F(GameToastTest, HeightFollowsTheTextButNeverBelowTheMinimum) {
    m_Toast.ShowMessage("Hint", 2.5f);
    EXPECT_FLOAT_EQ(m_Toast.rect->SizeDelta().y, hub::GameToast::MinHeight);
    EXPECT_FLOAT_EQ(m_Toast.rect->SizeDelta().x, 900) << "the width is left alone";

    // Lines are added until the text is at least 200 high. The loop ends with `tall` one line
    // short of the text just measured, which is why the same "x\n" is appended again when the
    // message is shown.
    std::string tall;
    while (m_Toast.message->SetText(tall + "x\n"), m_Toast.message->GetPreHeight() < 200) tall += "x\n";
    const float textHeight = m_Toast.message->GetPreHeight();
    m_Toast.ShowMessage(tall + "x\n", 2.5f);
    // The toast is 40 higher than its text, so at least 240 here.
    EXPECT_FLOAT_EQ(m_Toast.rect->SizeDelta().y, textHeight + 40);
    EXPECT_GT(m_Toast.rect->SizeDelta().y, hub::GameToast::MinHeight);
}

TEST_F(GameToastTest, StaysForItsTimeThenFadesAndHides) {
    m_Toast.ShowMessage("No more hints", 2.5f);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_EQ(m_Toast.MaxTimeMillis(), 2500);
    // 33 frames, enough for the fade-in to finish; the 2.5 s count from the show, not from full
    // opacity.
    Run(0.55f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(m_Toast.FullyVisible());
    Run(1.9f);  // 2.45 s after the show
    EXPECT_TRUE(m_Toast.Armed());
    Run(0.1f);  // 2.55 s: the fade began
    EXPECT_FALSE(m_Toast.Armed());
    EXPECT_TRUE(m_Toast.Hiding());
    // About 3.05 s after the show: the alpha has reached 0, but the node is switched off a little
    // later, within the next 6 frames.
    Run(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_TRUE(Shown()) << "still up until 0.55 s after the fade began";
    Run(0.1f);
    EXPECT_FALSE(Shown());
}

TEST_F(GameToastTest, SecondMessageWhileFullyVisibleIsOpaqueAtOnceAndRestartsTheTimer) {
    m_Toast.ShowMessage("first", 2.5f);
    Run(2);
    // The second message comes at 2 s, so its timer ends at 4.5 s. The checks at 4.4 s and 4.6 s
    // enclose that moment.
    m_Toast.ShowMessage("second", 2.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_EQ(m_Toast.message->GetText(), "second");
    Run(2.4f);  // 4.4 s after the first: the first timer would have run out
    EXPECT_TRUE(m_Toast.Armed());
    Run(0.2f);
    EXPECT_FALSE(m_Toast.Armed());
}

TEST_F(GameToastTest, MessageDuringTheFadeOutStaysUp) {
    m_Toast.ShowMessage("first", 0.5f);
    Run(0.6f);  // the fade-out has begun
    ASSERT_TRUE(m_Toast.Hiding());
    // Now at 0.9 s. The first message's fade began at about 0.5 s, so its node would be switched
    // off at about 1.05 s. The one-second run below passes that point, which shows that the new
    // message cancels the pending hide.
    Run(0.3f);
    m_Toast.ShowMessage("again", 2.5f);
    EXPECT_FLOAT_EQ(Alpha(), 0) << "fades in again from 0: the fade-in had been undone";
    Run(1);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(m_Toast.Armed());
}

TEST_F(GameToastTest, TimerRunsOnTheWallClockNotTheTimeScale) {
    engine::Time::SetTimeScale(0);
    m_Toast.ShowMessage("paused", 1);
    Run(1.1f);
    EXPECT_FALSE(m_Toast.Armed());
    // The time scale is global and would carry over into later tests. The check above is an
    // EXPECT, which does not leave the test on failure, so this line is still reached.
    engine::Time::SetTimeScale(1);
}

TEST_F(GameToastTest, NonPositiveTimeHidesOnTheNextFrame) {
    m_Toast.ShowMessage("gone", 0);
    // A single frame is enough: a time of 0 still goes through the fade-out instead of switching
    // the node off inside ShowMessage.
    m_Runtime.Step();
    EXPECT_TRUE(m_Toast.Hiding());
}

class GameTransitionTest : public ToastAndCoverTest {
protected:
    void Send() { fw::EnumEventSystem::S().Send(hub::GameEvent::CloseTransition); }
    bool Shown() const { return m_Cover.Owner().ActiveSelf(); }
    hub::GameTransition& m_Cover = MakeChild<hub::GameTransition>("+Transition");
};

TEST_F(GameTransitionTest, AutoCoverFadesInAndOutAndHidesAfterSixTenths) {
    m_Cover.ShowTransition(true);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(m_Cover.canvas->Alpha(), 0);
    Run(0.25f);
    EXPECT_FLOAT_EQ(m_Cover.canvas->Alpha(), 1);
    // 0.55 s in total, just before the cover goes; the next 0.1 s takes it past 0.6 s.
    Run(0.3f);
    EXPECT_TRUE(Shown());
    Run(0.1f);
    EXPECT_FALSE(Shown());
}

TEST_F(GameTransitionTest, WaitingCoverStaysUntilCloseTransitionAndOneEventClosesTwoWaits) {
    engine::SceneObject& other = engine::SceneObject::Create("Spinner");
    // The tween would need ten seconds to reach scale 3, so finding 3 after one frame proves that
    // the cover forced it to its end.
    engine::Tween running = fw::TweenKit::DoScale(other.GetTransform(), 3, 10);
    m_Runtime.Step();
    m_Cover.ShowTransition(false);
    EXPECT_FLOAT_EQ(other.GetTransform().LocalScale().x, 3) << "running tweens are completed at once";
    EXPECT_FALSE(running.IsActive());
    EXPECT_FLOAT_EQ(m_Cover.canvas->Alpha(), 1);

    m_Cover.ShowTransition(false);  // refused by the bus: still one listener
    Run(1);
    EXPECT_TRUE(Shown());
    Send();
    EXPECT_FALSE(Shown());
    // An automatic cover does not subscribe, so the event sent next leaves it up. It also shows
    // that the earlier event removed the one listener.
    m_Cover.ShowTransition(true);
    Send();  // nobody listens any more
    EXPECT_TRUE(Shown());
}

TEST_F(GameTransitionTest, WaitingRequestDuringAnAutoRunKeepsTheCover) {
    m_Cover.ShowTransition(true);
    Run(0.1f);
    m_Cover.ShowTransition(false);
    // At 1.1 s the automatic run would have hidden the cover long ago, at about 0.6 s; the waiting
    // request overrides that hide.
    Run(1);
    EXPECT_TRUE(Shown());
    Send();
    EXPECT_FALSE(Shown());
}

TEST_F(ToastAndCoverTest, PageCoverIsOpaqueWhenShownAndGoneAQuarterSecondLater) {
    hub::PageTransition& cover = MakeChild<hub::PageTransition>("+PageTransition");
    cover.ShowTransition();
    EXPECT_TRUE(cover.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(cover.canvas->Alpha(), 1);
    // 0.27 * 60 + 0.5 is 16.7, cut to 16 frames or about 0.267 s, just past the quarter second.
    Run(0.27f);
    EXPECT_FLOAT_EQ(cover.canvas->Alpha(), 0);
    EXPECT_FALSE(cover.Owner().ActiveSelf());
}

TEST_F(ToastAndCoverTest, ToastMessageFadesInAndHidesItselfAfterTwoAndAHalfSeconds) {
    hub::ToastMessage& toast = MakeChild<hub::ToastMessage>("Toast");
    // MakeChild leaves the node inactive, and this toast is expected to work on an active node,
    // showing and hiding through its alpha alone.
    toast.Owner().SetActive(true);
    m_Runtime.Step();
    EXPECT_FLOAT_EQ(toast.canvas->Alpha(), 0);
    toast.Show();
    Run(2);
    toast.Show();  // restarts the wait
    // 4 s after the first call but 2 s after the second, so the toast is still up only because the
    // wait was restarted.
    Run(2);
    EXPECT_TRUE(toast.IsShowing());
    EXPECT_FLOAT_EQ(toast.canvas->Alpha(), 1);
    Run(1.1f);
    EXPECT_FALSE(toast.IsShowing());
    EXPECT_FLOAT_EQ(toast.canvas->Alpha(), 0);
    EXPECT_TRUE(toast.Owner().ActiveSelf()) << "the node stays active";
    toast.Hide();  // not showing: nothing
    EXPECT_FALSE(toast.IsShowing());
}

}  // namespace
