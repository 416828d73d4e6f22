/*
 * Feeds synthetic pointer and key input to a live UI and checks which objects react and in what
 * order. The pointer tests place boxes, step the runtime, then inject events and step again, so
 * events queued together are handled in order within one step. Recorder components share a log
 * through a pointer and append entries such as "down:a". A touch adds its pointer id, as in
 * "down:a:0", while the mouse adds none. Because whole logs are mostly compared, an extra callback
 * fails a test just as a lost one does.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::ClickRecorder;
using uitest::Recorder;
using uitest::UiFixture;
using Log = std::vector<std::string>;

namespace {

TEST(PointerEvents, TapClicksTheTopmostTargetAndHoverFollowsTheMouse) {
    UiFixture f;
    Log log;
    SceneObject& back = UiFixture::ImageBox(f.Root(), "back", {100, 100, 400, 400});
    back.AddComponent<ClickRecorder>(&log);
    // Created after back as its sibling, so it lies on top where the two overlap. The point (250,
    // 250) is inside both boxes, while (150, 150) is inside back alone.
    SceneObject& front = UiFixture::ImageBox(f.Root(), "front", {200, 200, 100, 100});
    front.AddComponent<Recorder>(&log);
    f.runtime.Step();

    // The log is read straight after this call with no further step, so the tap has been fully
    // processed by the time it returns.
    f.Tap({250, 250});
    EXPECT_EQ(log, (Log{"enter:front", "down:front", "init:front", "up:front", "click:front"}));
    log.clear();
    f.Tap({150, 150});  // the mouse leaves front for back, which records no hover
    EXPECT_EQ(log, (Log{"exit:front", "down:back", "up:back", "click:back"}));
    log.clear();
    f.Tap({50, 50});  // nothing there
    EXPECT_TRUE(log.empty());
}

TEST(PointerEvents, DragPastTheThresholdCancelsTheClickAndKeepsItsObjectOffIt) {
    UiFixture f;
    Log log;
    SceneObject& a = UiFixture::ImageBox(f.Root(), "a", {100, 100, 200, 200});
    a.AddComponent<Recorder>(&log);
    SceneObject& b = UiFixture::ImageBox(f.Root(), "b", {600, 100, 200, 200});
    b.AddComponent<ClickRecorder>(&log);
    f.runtime.Step();

    // Nine pixels: still a click.
    f.Events().InjectPointerDown(0, {150, 150});
    // The drag test measures from the press point: 159 - 150 = 9 stays under the default
    // threshold, and the release on the same object still counts as a click.
    f.Events().InjectPointerMove(0, {159, 150});
    f.Events().InjectPointerUp(0, {159, 150});
    f.runtime.Step();
    EXPECT_EQ(log, (Log{"enter:a:0", "down:a:0", "init:a:0", "up:a:0", "click:a:0", "exit:a:0"}));
    log.clear();

    // A drag that leaves a for b: drag and up still go to a; b gets nothing but the drop.
    f.Events().InjectPointerDown(0, {150, 150});
    // Ten pixels is enough to begin the drag, so the default threshold is met at exactly 10.
    // Stepping here, before the next move, gives the log a first drag over a and a second one
    // after leaving it.
    f.Events().InjectPointerMove(0, {160, 150});
    f.runtime.Step();
    f.Events().InjectPointerMove(0, {650, 150});
    f.runtime.Step();
    f.Events().InjectPointerUp(0, {650, 150});
    f.runtime.Step();
    // b has no drop handler, so the drop finds nothing; the lifted finger hovers nothing.
    EXPECT_EQ(log, (Log{"enter:a:0", "down:a:0", "init:a:0", "begin:a:0", "drag:a:0", "exit:a:0", "drag:a:0",
                        "up:a:0", "end:a:0"}));
}

TEST(PointerEvents, DragThresholdIsSettableAndDropReachesTheTarget) {
    UiFixture f;
    Log log;
    SceneObject& a = UiFixture::ImageBox(f.Root(), "a", {100, 100, 200, 200});
    a.AddComponent<Recorder>(&log);
    SceneObject& b = UiFixture::ImageBox(f.Root(), "b", {600, 100, 200, 200});
    b.AddComponent<Recorder>(&log);
    f.runtime.Step();
    // With the threshold at 40, the move from 150 to 180 covers 30 pixels and must not begin a
    // drag. The later move to 650 covers 500 and does.
    f.Events().pixelDragThreshold = 40;
    f.Events().InjectPointerDown(kMousePointerId, {150, 150});
    f.Events().InjectPointerMove(kMousePointerId, {180, 150});
    f.runtime.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "begin:a"), 0);
    f.Events().InjectPointerMove(kMousePointerId, {650, 150});
    f.Events().InjectPointerUp(kMousePointerId, {650, 150});
    f.runtime.Step();
    // Hover changes before the drag begins, so a is left and b entered ahead of "begin:a". The
    // drop falls between up and end. There is no "exit:b", because a released mouse still hovers,
    // unlike a lifted finger.
    EXPECT_EQ(log, (Log{"enter:a", "down:a", "init:a", "exit:a", "enter:b", "begin:a", "drag:a", "up:a", "drop:b",
                        "end:a"}));
}

TEST(PointerEvents, GroupThatDoesNotBlockLetsRaysThroughToTheTargetBelow) {
    UiFixture f;
    Log log;
    SceneObject& below = UiFixture::ImageBox(f.Root(), "below", {100, 100, 300, 300});
    below.AddComponent<ClickRecorder>(&log);
    // The panel starts at the origin, so above keeps its own coordinates on screen and covers (0,
    // 0) to (200, 200). It overlaps below around the tapped point (150, 150).
    SceneObject& panel = UiFixture::Box(f.Root(), "panel", {0, 0, 1080, 1920});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    SceneObject& above = UiFixture::ImageBox(panel, "above", {0, 0, 200, 200});
    above.AddComponent<ClickRecorder>(&log);
    f.runtime.Step();

    f.Tap({150, 150});
    EXPECT_EQ(log, (Log{"down:above", "up:above", "click:above"}));
    log.clear();
    // The flag is set on the parent's group yet takes above out of the hit test, so a group's
    // setting reaches its descendants.
    group.SetBlocksRaycasts(false);
    f.Tap({150, 150});
    EXPECT_EQ(log, (Log{"down:below", "up:below", "click:below"}));
    log.clear();
    // A nested group that ignores its parents blocks again.
    CanvasGroup& inner = above.AddComponent<CanvasGroup>();
    // The panel's group still lets rays through at this point. The inner group blocks because it
    // no longer inherits that setting.
    inner.SetIgnoreParentGroups(true);
    f.Tap({150, 150});
    EXPECT_EQ(log, (Log{"down:above", "up:above", "click:above"}));
}

TEST(PointerEvents, EachTouchIsItsOwnPointer) {
    UiFixture f;
    Log log;
    UiFixture::ImageBox(f.Root(), "a", {100, 100, 200, 200}).AddComponent<ClickRecorder>(&log);
    UiFixture::ImageBox(f.Root(), "b", {600, 100, 200, 200}).AddComponent<ClickRecorder>(&log);
    f.runtime.Step();

    f.Events().InjectPointerDown(0, {150, 150});
    f.runtime.Step();
    f.Events().InjectPointerDown(1, {650, 150});
    f.runtime.Step();
    EXPECT_EQ(Input::TouchCount(), 2);
    // The fingers lift in the opposite order to their presses. Each release must find the object
    // its own pointer pressed, which the ids in the log confirm.
    f.Events().InjectPointerUp(1, {650, 150});
    f.Events().InjectPointerUp(0, {150, 150});
    f.runtime.Step();
    EXPECT_EQ(log, (Log{"down:a:0", "down:b:1", "up:b:1", "click:b:1", "up:a:0", "click:a:0"}));

    // With multi-touch off, a second finger is ignored.
    log.clear();
    // The first finger goes down before the second and stays down throughout the second one's
    // press and release, so pointer 1 is the one dropped.
    Input::SetMultiTouchEnabled(false);
    f.Events().InjectPointerDown(0, {150, 150});
    f.Events().InjectPointerDown(1, {650, 150});
    f.Events().InjectPointerUp(1, {650, 150});
    f.Events().InjectPointerUp(0, {150, 150});
    f.runtime.Step();
    EXPECT_EQ(log, (Log{"down:a:0", "up:a:0", "click:a:0"}));
}

TEST(PointerEvents, RaycastersMasksAndSortingDecideWhatIsHit) {
    UiFixture f;
    Log log;
    // A nested canvas earlier in the hierarchy but with a higher sorting order wins.
    SceneObject& popup = UiFixture::Box(f.Root(), "popup", {0, 0, 1080, 1920});
    Canvas& popupCanvas = popup.AddComponent<Canvas>();
    // Without the override, hierarchy order would favour "later", the later sibling with the very
    // same rect. Order 5 lifts the popup's canvas above it.
    popupCanvas.SetOverrideSorting(true);
    popupCanvas.SetSortingOrder(5);
    GraphicRaycaster& popupRaycaster = popup.AddComponent<GraphicRaycaster>();
    UiFixture::ImageBox(popup, "inPopup", {100, 100, 200, 200}).AddComponent<ClickRecorder>(&log);
    UiFixture::ImageBox(f.Root(), "later", {100, 100, 200, 200}).AddComponent<ClickRecorder>(&log);
    f.runtime.Step();
    f.Tap({150, 150});
    // The log is not cleared between these two taps, so the last entry is what tells who received
    // the latest click.
    EXPECT_EQ(log.back(), "click:inPopup");

    popupRaycaster.SetEnabled(false);  // the panel's input is off
    f.Tap({150, 150});
    EXPECT_EQ(log.back(), "click:later");

    // A rect mask refuses rays outside itself.
    SceneObject& viewport = UiFixture::Box(f.Root(), "viewport", {500, 500, 100, 100});
    viewport.AddComponent<RectMask2D>();
    // Reaches from (500, 500) to (800, 800) on screen, while its viewport ends at (600, 600). The
    // tap at (750, 750) is thus inside the image but outside the mask, and adds nothing to the
    // log.
    SceneObject& clipped = UiFixture::ImageBox(viewport, "clipped", {0, 0, 300, 300});
    clipped.AddComponent<ClickRecorder>(&log);
    f.runtime.Step();
    log.clear();
    f.Tap({550, 550});
    f.Tap({750, 750});
    EXPECT_EQ(log, (Log{"down:clipped", "up:clipped", "click:clipped"}));
}

// Destroys its own object the moment it is pressed.
class SelfDestroyer : public Behaviour, public IPointerDownHandler, public IDragHandler {
public:
    // The handler's own object is gone before the call returns, so the dispatcher must not touch
    // it afterwards.
    void OnPointerDown(PointerEventData&) override { DestroyImmediate(&Owner()); }
    void OnDrag(PointerEventData&) override { ADD_FAILURE() << "drag reached a destroyed object"; }
};

TEST(PointerEvents, HandlersMayDestroyTheObjectsTheyAreCalledOn) {
    UiFixture f;
    Log log;
    SceneObject& parent = UiFixture::ImageBox(f.Root(), "parent", {100, 100, 400, 400});
    parent.AddComponent<Recorder>(&log);
    UiFixture::ImageBox(parent, "doomed", {0, 0, 100, 100}).AddComponent<SelfDestroyer>();
    f.runtime.Step();
    f.Events().InjectPointerDown(0, {150, 150});
    // Both moves are far past the drag threshold, so a drag would reach the pressed object if it
    // were still alive. All four events are queued before one step, which puts the destruction in
    // the middle of the batch.
    f.Events().InjectPointerMove(0, {300, 300});
    f.Events().InjectPointerMove(0, {320, 300});
    f.Events().InjectPointerUp(0, {320, 300});
    f.runtime.Step();
    EXPECT_EQ(parent.ChildCount(), 0);
    // The press went to the destroyed child, so the parent sees hover only.
    EXPECT_EQ(log, (Log{"enter:parent:0", "exit:parent:0"}));
}

TEST(PointerEvents, DeviceEventsArriveThroughTheInputHubAndNodesLocateByTheirRects) {
    UiFixture f;
    Log log;
    SceneObject& a = UiFixture::ImageBox(f.Root(), "a", {100, 200, 300, 100});
    a.AddComponent<ClickRecorder>(&log);
    f.runtime.Step();
    InputHub& hub = f.runtime.Service<InputHub>();
    ASSERT_EQ(hub.Sink(), &f.Events());
    // The locator gives the centre of the node's rect on screen: 100 + 300 / 2 = 250 and 200 + 100
    // / 2 = 250. The value is optional, and it is asserted first because it is dereferenced below.
    const auto where = hub.GetLocator()(a);
    ASSERT_TRUE(where.has_value());
    EXPECT_NEAR(where->x, 250, 1e-3f);
    EXPECT_NEAR(where->y, 250, 1e-3f);
    hub.Sink()->OnPointer({PointerAction::Down, 3, *where, false});
    hub.Sink()->OnPointer({PointerAction::Up, 3, *where, false});
    f.runtime.Step();
    EXPECT_EQ(log, (Log{"down:a:3", "up:a:3", "click:a:3"}));
}

TEST(PointerEvents, PolledStateSeesThisFramesChangesOnly) {
    UiFixture f;
    f.Events().InjectKey(27, true);
    f.Events().InjectPointerDown(kMousePointerId, {10, 20});
    f.runtime.Step();
    EXPECT_TRUE(Input::GetKeyDown(27));
    EXPECT_TRUE(Input::GetKey(27));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));
    // Nothing is injected before this step, so the "down" edges lapse while the held states stay
    // true.
    f.runtime.Step();
    EXPECT_FALSE(Input::GetKeyDown(27));
    EXPECT_TRUE(Input::GetKey(27));
    EXPECT_TRUE(Input::GetMouseButton(0));
    f.Events().InjectKey(27, false);
    f.Events().InjectPointerUp(kMousePointerId, {10, 20});
    f.runtime.Step();
    EXPECT_TRUE(Input::GetKeyUp(27));
    EXPECT_FALSE(Input::GetKey(27));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
