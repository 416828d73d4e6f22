/*
 * Plays timelines on the stepped test runtime and checks poses, activation, event order, wrap
 * modes and loading from a template. The fixture gives the root object a timeline with a track of
 * each kind and collects signals, callbacks and stops in one list of strings, so the order among
 * them can be compared too. The tests start it with Play, move the clock with RunTo and look at
 * the list and the objects. The last test uses a timeline of its own on a UI panel.
 */
#include "engine/anim/timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim_types.h"
#include "engine/resources/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/anim/anim_fixture.h"

using namespace engine;

namespace {

class TimelineTest : public tovex_test::AnimTest {
protected:
    Timeline& timeline = root.AddComponent<Timeline>();
    std::vector<std::string> events;
    void SetUp() override {
        timeline.Stop();  // added to an active object, it began playing at once
        timeline.playOnAwake = false;
        // The two times are start and end: lid is on from 0.5 to 1.0. The "end" signal at 1.5 is
        // the latest item and so sets the duration.
        timeline.AddActivation("box/lid", 0.5f, 1.0f)
            .AddTrack("box", "position", {{0, {}}, {1, {60, 0, 0, 0}}})
            .AddSignal(0, "begin")
            .AddSignal(1.5f, "end")
            .AddCallback(0.75f, [this] { events.push_back("callback"); });
        timeline.OnSignal().Add([this](const std::string& s) { events.push_back(s); });
        timeline.OnStopped().Add([this](Timeline&) { events.push_back("stopped"); });
    }
};

TEST_F(TimelineTest, PlaysTracksAndStopsOnceAtItsEnd) {
    EXPECT_FLOAT_EQ(timeline.Duration(), 1.5f);
    timeline.Play();
    // Checked before any step: Play itself applies the state at time 0.
    EXPECT_FALSE(lid.ActiveSelf());  // outside its activation clip at 0
    RunTo(0.5);
    // Half way through the move from 0 to 60.
    EXPECT_NEAR(Pos(box).x, 30, 1e-3);
    EXPECT_TRUE(lid.ActiveSelf());
    EXPECT_EQ(events, std::vector<std::string>{"begin"});
    RunTo(1.05);
    EXPECT_FALSE(lid.ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "callback"}));
    RunTo(1.6);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "callback", "end", "stopped"}));
    EXPECT_EQ(timeline.State(), TimelineState::Stopped);
    EXPECT_EQ(Pos(box), Vector3(60, 0, 0));  // the last pose stays
    RunTo(4);
    EXPECT_EQ(events.size(), 4u);  // once only
    // Play starts again from the beginning, and stops once again.
    timeline.Play();
    // Play puts the first pose back at once, without waiting for an update.
    EXPECT_EQ(Pos(box), Vector3(0, 0, 0));
    // The second play starts at 4 and ends at about 5.5.
    RunTo(6);
    EXPECT_EQ(std::count(events.begin(), events.end(), "stopped"), 2);
}

TEST_F(TimelineTest, StopPauseAndWrapModes) {
    timeline.Stop();  // not playing: nothing to report
    EXPECT_TRUE(events.empty());
    timeline.Play();
    RunTo(0.25);
    timeline.Pause();
    // The clock goes on for 0.75 s while the timeline keeps its time.
    RunTo(1);
    EXPECT_NEAR(timeline.Time(), 0.25f, 1e-4);
    // Stopping a paused timeline counts as a stop and is reported; the second call finds it
    // stopped and adds nothing.
    timeline.Stop();
    timeline.Stop();
    EXPECT_EQ(std::count(events.begin(), events.end(), "stopped"), 1);

    events.clear();
    timeline.wrapMode = TimelineWrap::Hold;
    timeline.Play();
    // Hold stays at the end and counts as playing, so "stopped" does not appear in the list.
    RunTo(4);
    EXPECT_TRUE(timeline.IsPlaying());
    EXPECT_FLOAT_EQ(timeline.Time(), 1.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "callback", "end"}));

    events.clear();
    timeline.wrapMode = TimelineWrap::Loop;
    // Called while the timeline is holding at its end, where Play starts over from 0.
    timeline.Play();
    RunTo(4 + 1.5 + 0.5);  // one whole pass and a third of the next
    EXPECT_TRUE(timeline.IsPlaying());
    EXPECT_NEAR(timeline.Time(), 0.5f, 1e-3);
    // The second pass is at 0.5, past "begin" but short of the callback at 0.75.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "callback", "end", "begin"}));
}

TEST_F(TimelineTest, CallbacksMayStopOrDestroyTheTimeline) {
    // Shares its time with the fixture's callback but was added later, so it runs second and
    // "callback" is still recorded.
    timeline.AddCallback(0.75f, [this] { timeline.Stop(); });
    timeline.Play();
    RunTo(2);
    // The stop drops the rest of that update: the later signal never fires.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "callback", "stopped"}));

    Timeline& other = box.AddComponent<Timeline>();
    other.playOnAwake = false;
    int after = 0;
    // Both callbacks are due at 0.1. The first destroys the timeline that is running them, so the
    // second must be dropped and not called on a dead object.
    other.AddCallback(0.1f, [&other] { DestroyImmediate(&other); }).AddCallback(0.1f, [&after] { ++after; });
    other.Play();
    RunTo(3);
    // Asks box for the component, since the reference to it no longer refers to a live object.
    EXPECT_EQ(box.GetComponent<Timeline>(), nullptr);
    EXPECT_EQ(after, 0);
}

TEST_F(TimelineTest, DisablingPausesAndPlayOnAwakeRestarts) {
    timeline.Play();
    RunTo(0.5);
    // Turning off the object freezes the time at 0.5. With playOnAwake off, turning it on again
    // goes on from there.
    root.SetActive(false);
    RunTo(1);
    root.SetActive(true);
    EXPECT_NEAR(timeline.Time(), 0.5f, 1e-3);
    EXPECT_TRUE(timeline.IsPlaying());
    // With this set, enabling the component counts as a new start and the time goes back to 0.
    timeline.playOnAwake = true;
    timeline.SetEnabled(false);
    timeline.SetEnabled(true);
    EXPECT_FLOAT_EQ(timeline.Time(), 0);
}

TEST_F(TimelineTest, TemplateTimelinePlaysOnAwakeAndReportsItsStop) {
    RegisterAnimTypes();
    // The template is inactive so that the test can add its listener before the timeline begins to
    // play.
    auto tpl = Template::Parse(R"({"name": "HowToPlay", "active": false,
      "components": [{"$type": "Timeline", "wrapMode": "none",
        "activationTracks": [{"path": "hand", "clips": [{"start": 0.2, "end": 0.8}]}],
        "animationTracks": [{"path": "hand", "property": "position", "keys": [[0, [0, 0]], [1, [0, 300]]]}],
        "signals": [{"time": 0.5, "name": "tap"}]}],
      "children": [{"name": "hand"}]})",
                               "howto.tpl.json");
    ASSERT_TRUE(tpl);
    SceneObject* demo = tpl->Instantiate();
    auto* t = demo->GetComponent<Timeline>();
    int stops = 0;
    t->OnStopped().Add([&](Timeline&) { ++stops; });
    // Activation alone starts it; Play is not called in this test.
    demo->SetActive(true);
    SceneObject* hand = demo->FindChild("hand");
    // The hand's clip begins at 0.2, so at 0 it is already hidden.
    EXPECT_FALSE(hand->ActiveSelf());
    RunTo(0.5);
    EXPECT_TRUE(hand->ActiveSelf());
    // Half of the way to 300. Keys may give two numbers when the property needs no more.
    EXPECT_NEAR(Pos(*hand).y, 150, 1e-3);
    // Well past the end at 1 s, the time of the last key. The hand went off at 0.8 and stays off
    // after the stop.
    RunTo(2);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(hand->ActiveSelf());
}

}  // namespace

namespace {

TEST_F(TimelineTest, TracksFadeCanvasGroupsTintGraphicsAndMoveRectTransforms) {
    SceneObject& panel = SceneObject::CreateWith<RectTransform>("panel", &root);
    auto& group = panel.AddComponent<CanvasGroup>();
    SceneObject& icon = SceneObject::CreateWith<RectTransform>("icon", &panel);
    auto& image = icon.AddComponent<Image>();
    Timeline& t = panel.AddComponent<Timeline>();
    // An empty path means the timeline's own object, here the panel.
    t.AddTrack("", "alpha", {{0, {0, 0, 0, 0}}, {1, {1, 1, 1, 1}}})
        .AddTrack("icon", "alpha", {{0, {1, 1, 1, 1}}, {1, {0.5f, 0.5f, 0.5f, 0.5f}}})
        .AddTrack("icon", "anchoredPosition", {{0, {0, 0, 0, 0}}, {1, {0, 200, 0, 0}}})
        .AddTrack("icon", "sizeDelta", {{0, {100, 100, 0, 0}}, {1, {300, 100, 0, 0}}});
    t.Play();
    RunTo(0.5);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-3);  // the group's alpha, not the graphic's
    // The icon has no group, so its "alpha" track drives the image's own colour: half way from 1
    // to 0.5.
    EXPECT_NEAR(image.GetColor().a, 0.75f, 1e-3);
    // The cast holds because the icon was created with a RectTransform.
    auto& rect = static_cast<RectTransform&>(icon.GetTransform());
    EXPECT_NEAR(rect.AnchoredPosition().y, 100, 1e-3);
    EXPECT_NEAR(rect.SizeDelta().x, 200, 1e-3);
}

}  // namespace
