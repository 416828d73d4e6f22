/*
 * Drives the interactive widgets and the line renderer through the fixture and checks the state,
 * events and geometry that result. The usual path is to build objects with rect transforms, add
 * components, step once, inject pointer, wheel, text or key input, step again, and then read the
 * widget or the list its listeners filled. Listeners write to locals of the test, so those must
 * stay alive while events can still fire. Positions are canvas units measured from the lower left
 * of the screen, which equal pixels here. The last test copies objects and checks that their
 * settings come along.
 */
#include <SDL_keycode.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <algorithm>

#include "engine/core/field_table.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_line_renderer.h"
#include "engine/ui/ui_types.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// The cast is unchecked, so the object must have been created with CreateWith<RectTransform>.
RectTransform& RT(SceneObject& o) { return static_cast<RectTransform&>(o.GetTransform()); }

Button& MakeButton(SceneObject& parent, const std::string& name, Rect r, int* clicks) {
    // The image goes on before the button; tests that read targetGraphic rely on the button having
    // it without an explicit assignment.
    SceneObject& o = UiFixture::ImageBox(parent, name, r);
    Button& b = o.AddComponent<Button>();
    // The listener keeps the raw pointer, so the counter must live as long as the button can be
    // clicked.
    b.onClick.Add([clicks] { ++*clicks; });
    return b;
}

// A vertical scroll view over the lower half of the screen: viewport 1080 x 960 at the bottom,
// content 1080 x 3000 anchored to the viewport's top, a button inside near the top.
struct ScrollScene {
    // Declared first, so the runtime and canvas exist before the constructor body builds the view.
    UiFixture f;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    ScrollScene() {
        SceneObject& view = UiFixture::ImageBox(f.Root(), "Scroll", {0, 0, 1080, 960});
        scroll = &view.AddComponent<ScrollRect>();
        SceneObject& viewport = UiFixture::Box(view, "Viewport", {0, 0, 1080, 960});
        viewport.AddComponent<RectMask2D>();
        SceneObject& c = SceneObject::CreateWith<RectTransform>("Content", &viewport);
        content = &RT(c);
        // Anchored along the top edge with the pivot at the top, so an anchored y of 0 is the
        // start of the content and larger values scroll down it. The furthest y is 3000 - 960 =
        // 2040.
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000});
        scroll->content = content;
        scroll->viewport = &RT(viewport);
        scroll->horizontal = false;
        // Screen rect (100, 700, 300, 200): content top is at screen y 960.
        SceneObject& bo = SceneObject::CreateWith<RectTransform>("Button", &c);
        // The top edge is 960 - 60 = 900 and the height 200, which gives y from 700 to 900.
        RT(bo).Set({0, 1}, {0, 1}, {0, 1}, {100, -60}, {300, 200});
        bo.AddComponent<Image>();
        button = &bo.AddComponent<Button>();
        // Captures this, so a ScrollScene must stay where it was built; a copy would leave the
        // listener counting in the old object.
        button->onClick.Add([this] { ++clicks; });
        f.runtime.Step();
    }
};

TEST(Widgets, ButtonInAScrollViewClicksOnATapButNotWhenThePressBecomesADrag) {
    ScrollScene s;
    s.f.Tap({200, 800});
    EXPECT_EQ(s.clicks, 1);

    s.f.Events().InjectPointerDown(0, {200, 800});
    s.f.runtime.Step();
    for (int i = 1; i <= 5; ++i) {
        // The pointer goes from 820 to 900 in five steps of 20, with a frame after each.
        s.f.Events().InjectPointerMove(0, {200, 800.0f + i * 20});
        s.f.runtime.Step();
    }
    EXPECT_TRUE(s.scroll->IsDragging());
    // The content follows the finger from where the drag began (the first move, 20 px up).
    EXPECT_NEAR(s.content->AnchoredPosition().y, 80, 1e-3f);
    s.f.Events().InjectPointerUp(0, {200, 900});
    s.f.runtime.Step();
    // The button has moved up 80 along with the pointer and now spans 780 to 980, so the release
    // is still over it. The missing click comes from the drag and not from leaving the button.
    EXPECT_EQ(s.clicks, 1);
    EXPECT_FALSE(s.button->IsPointerDown());
    // Inertia carries the content on after the release, slowing down.
    const float released = s.content->AnchoredPosition().y;
    s.f.runtime.RunFrames(10);
    const float later = s.content->AnchoredPosition().y;
    EXPECT_GT(later, released);
    // Long enough for the motion to die out; the velocity must then be exactly zero, not merely
    // small.
    s.f.runtime.RunFrames(300);
    EXPECT_EQ(s.scroll->Velocity(), (Vector2{0, 0}));
}

TEST(Widgets, ScrollViewElasticityWheelAndNormalisedPosition) {
    ScrollScene s;
    // 1 is the top and 0 the bottom, the reverse of the anchored y, which grows downwards through
    // the content.
    EXPECT_NEAR(s.scroll->VerticalNormalizedPosition(), 1, 1e-4f);  // at the top
    s.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(s.content->AnchoredPosition().y, 3000 - 960, 1e-2f);
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 2040 units of travel is 1020.
    EXPECT_NEAR(s.content->AnchoredPosition().y, (3000 - 960) / 2.0f, 1e-2f);
    EXPECT_NEAR(s.scroll->NormalizedPosition().y, 0.5f, 1e-4f);

    // Pulled past the top, the content resists, then springs back.
    s.scroll->SetVerticalNormalizedPosition(1);
    s.f.Events().InjectPointerDown(0, {500, 500});
    s.f.Events().InjectPointerMove(0, {500, 490});  // the drag begins here
    // 200 px below where the drag began. Content that followed freely would be at -200, so a value
    // between -200 and 0 shows the resistance.
    s.f.Events().InjectPointerMove(0, {500, 290});
    s.f.runtime.Step();
    const float pulled = s.content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);
    s.f.Events().InjectPointerUp(0, {500, 290});
    // Enough frames for the spring to bring the content back to within half a unit of the top.
    s.f.runtime.RunFrames(120);
    EXPECT_NEAR(s.content->AnchoredPosition().y, 0, 0.5f);

    // The wheel: one step up at the top goes nowhere with clamping; one step down scrolls down.
    s.scroll->movementType = ScrollRect::MovementType::Clamped;
    // One wheel step now moves the content by 50 units.
    s.scroll->scrollSensitivity = 50;
    s.f.Events().InjectScroll({0, 1}, {500, 500});
    s.f.runtime.Step();
    EXPECT_NEAR(s.content->AnchoredPosition().y, 0, 1e-3f);
    s.f.Events().InjectScroll({0, -1}, {500, 500});
    s.f.runtime.Step();
    EXPECT_NEAR(s.content->AnchoredPosition().y, 50, 1e-3f);
}

TEST(Widgets, ScrollbarFollowsAndMovesTheContent) {
    ScrollScene s;
    SceneObject& barObject = UiFixture::ImageBox(s.f.Root(), "Bar", {1040, 0, 40, 960});
    Scrollbar& bar = barObject.AddComponent<Scrollbar>();
    // Bottom to top makes value 1 the upper end, which matches the scroll view's normalised
    // position.
    bar.SetDirection(Scrollbar::Direction::BottomToTop);
    SceneObject& handle = SceneObject::CreateWith<RectTransform>("Handle", &barObject);
    RT(handle).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bar.handleRect = &RT(handle);
    s.scroll->SetVerticalScrollbar(&bar);
    s.f.runtime.Step();
    // The handle takes the visible share of the content, 960 / 3000 = 0.32.
    EXPECT_NEAR(bar.Size(), 960.0f / 3000.0f, 1e-4f);
    EXPECT_NEAR(bar.Value(), 1, 1e-4f);
    bar.SetValue(0);
    // Read without a step in between: setting the bar's value moves the content at once.
    EXPECT_NEAR(s.content->AnchoredPosition().y, 3000 - 960, 1e-2f);
}

TEST(Widgets, ButtonsBehindAGroupThatDoesNotBlockAndDisabledButtons) {
    UiFixture f;
    int below = 0, above = 0;
    Button& lower = MakeButton(f.Root(), "below", {100, 100, 300, 300}, &below);
    SceneObject& panel = UiFixture::Box(f.Root(), "panel", {0, 0, 1080, 1920});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    // The panel comes after the lower button under the same parent, so its own button lies on top
    // at the same rect. With blocking off, the press must pass through it to the one below.
    group.SetBlocksRaycasts(false);
    MakeButton(panel, "above", {100, 100, 300, 300}, &above);
    f.runtime.Step();
    f.Tap({200, 200});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);

    lower.SetInteractable(false);
    f.Tap({200, 200});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(lower.CurrentSelectionState(), Selectable::SelectionState::Disabled);
    // Enabled again so that a press leaking through the panel would show up as a second click
    // below.
    lower.SetInteractable(true);
    group.SetBlocksRaycasts(true);
    // The group takes the hit but lets nothing react, so neither counter may change.
    group.SetInteractable(false);  // hit, but not interactable
    f.Tap({200, 200});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);
}

TEST(Widgets, ButtonTintFadesThroughItsStates) {
    UiFixture f;
    int clicks = 0;
    Button& b = MakeButton(f.Root(), "b", {100, 100, 300, 300}, &clicks);
    ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.fadeDuration = 0.1f;
    b.SetColors(colors);
    // The tint goes to this graphic, so the test reads the fade there.
    Graphic& g = *b.targetGraphic;
    f.Events().InjectPointerDown(kMousePointerId, {200, 200});
    f.runtime.Step();
    EXPECT_EQ(b.CurrentSelectionState(), Selectable::SelectionState::Pressed);
    // Ten frames cover the 0.1 second fade, so the tint has reached its target.
    f.runtime.RunFrames(10);
    EXPECT_NEAR(g.Tint().r, 0.5f, 1e-3f);
    EXPECT_EQ(g.GetColor(), Color::White());  // the graphic's own colour is untouched
    f.Events().InjectPointerUp(kMousePointerId, {200, 200});
    f.runtime.RunFrames(10);
    EXPECT_EQ(clicks, 1);
    // The click leaves the button selected, so the tint settles on the selected colour and not the
    // normal one.
    EXPECT_NEAR(g.Tint().r, colors.selectedColor.r, 1e-3f);
}

TEST(Widgets, TogglesInAGroupAreExclusive) {
    UiFixture f;
    SceneObject& groupObject = UiFixture::Box(f.Root(), "group", {0, 0, 1080, 1920});
    ToggleGroup& group = groupObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The left edges are 100, 400 and 700, so a tap at x = 500 lands in the middle of t1.
        SceneObject& o = UiFixture::ImageBox(groupObject, fmt::format("t{}", i), {100.0f + i * 300, 100, 200, 200});
        Toggle& t = o.AddComponent<Toggle>();
        // The first toggle is switched on silently before it joins the group, and the listener is
        // added last, so the setup leaves no entries in changes.
        t.SetIsOnWithoutNotify(i == 0);
        t.SetGroup(&group);
        t.onValueChanged.Add([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    f.runtime.Step();
    f.Tap({500, 200});  // t1
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    // The old toggle reports going off before the new one reports coming on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    f.Tap({500, 200});  // the last one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    // Only with this set may a tap switch off the last toggle and leave the group with none on.
    group.allowSwitchOff = true;
    f.Tap({500, 200});
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST(Widgets, SliderFollowsThePointerWithinItsRange) {
    UiFixture f;
    SceneObject& so = UiFixture::ImageBox(f.Root(), "slider", {100, 100, 800, 50});
    Slider& slider = so.AddComponent<Slider>();
    SceneObject& area = SceneObject::CreateWith<RectTransform>("Fill Area", &so);
    RT(area).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    SceneObject& fill = SceneObject::CreateWith<RectTransform>("Fill", &area);
    // The fill starts with both x anchors at 0 and no extra size, so its width comes from the
    // anchor span alone.
    RT(fill).Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill.AddComponent<Image>();
    slider.fillRect = &RT(fill);
    slider.SetMinValue(0);
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    // Added after the range is set, so only changes made by the pointer are recorded.
    slider.onValueChanged.Add([&](float v) { values.push_back(v); });
    f.runtime.Step();
    // (700 - 100) / 800 = 0.75, which is 7.5 on a range of 0 to 10.
    f.Events().InjectPointerDown(kMousePointerId, {700, 120});  // 75 % along
    f.runtime.Step();
    EXPECT_EQ(slider.Value(), 8);  // 7.5 rounds to a whole 8
    // The fill follows the rounded value: 8 / 10 of 800 is 640, not the 600 under the pointer.
    EXPECT_NEAR(RT(fill).GetRect().width, 0.8f * 800, 1e-3f);
    f.Events().InjectPointerMove(kMousePointerId, {2000, 120});  // beyond the end
    f.Events().InjectPointerUp(kMousePointerId, {2000, 120});
    f.runtime.Step();
    EXPECT_EQ(slider.Value(), 10);
    // The press and the move each report once; the release at the same place adds nothing.
    EXPECT_EQ(values, (std::vector<float>{8, 10}));
}

TEST(Widgets, InputFieldTakesTextWithinItsUtf16LimitAndEndsEditing) {
    UiFixture f;
    SceneObject& fo = UiFixture::ImageBox(f.Root(), "field", {100, 100, 800, 100});
    InputField& field = fo.AddComponent<InputField>();
    SceneObject& to = SceneObject::CreateWith<RectTransform>("Text", &fo);
    RT(to).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& text = to.AddComponent<Text>();
    field.textComponent = &text;
    // The limit counts UTF-16 units, so an emoji uses up two of the five.
    field.SetCharacterLimit(5);
    std::vector<std::string> log;
    field.onValueChanged.Add([&](const std::string& s) { log.push_back("change:" + s); });
    field.onSubmit.Add([&](const std::string& s) { log.push_back("submit:" + s); });
    field.onEndEdit.Add([&](const std::string& s) { log.push_back("end:" + s); });
    f.runtime.Step();

    // This text goes in ahead of the tap that gives focus, so it must be dropped; the log later
    // shows no trace of it.
    f.Events().InjectTextInput("lost");  // not focused yet
    f.Tap({500, 150});
    ASSERT_TRUE(field.IsFocused());
    f.Events().InjectTextInput("ab\xF0\x9F\x98\x80");  // 2 + 2 units
    f.Events().InjectTextInput("cd");                  // only one unit of room
    f.runtime.Step();
    // The literal is split because c is a hex digit: written together, it would be read as part of
    // the \x80 escape.
    EXPECT_EQ(field.GetText(), "ab\xF0\x9F\x98\x80" "c");
    EXPECT_EQ(text.GetText(), field.GetText());
    EXPECT_EQ(field.CaretPosition(), 5);
    // Moves the caret from 5 to 4, between the emoji and the c, without a change event.
    f.Events().InjectKey(SDLK_LEFT, true);
    f.Events().InjectKey(SDLK_BACKSPACE, true);  // removes the whole pair before the caret
    f.runtime.Step();
    EXPECT_EQ(field.GetText(), "abc");
    // Both units of the emoji went, so the caret drops from 4 to 2.
    EXPECT_EQ(field.CaretPosition(), 2);
    f.Events().InjectKey(SDLK_RETURN, true);
    f.runtime.Step();
    EXPECT_FALSE(field.IsFocused());
    // Each accepted input reports the whole new text. Return then gives submit before end, both
    // with the final text.
    EXPECT_EQ(log, (std::vector<std::string>{"change:ab\xF0\x9F\x98\x80", "change:ab\xF0\x9F\x98\x80" "c", "change:abc",
                                             "submit:abc", "end:abc"}));

    // Escape restores the text from the start of the edit; a press elsewhere also ends it.
    log.clear();
    f.Tap({500, 150});
    f.Events().InjectTextInput("x");
    // Typed text and Escape arrive in the same frame and are handled in order, so the x is in the
    // field before it is undone.
    f.Events().InjectKey(SDLK_ESCAPE, true);
    f.runtime.Step();
    EXPECT_EQ(field.GetText(), "abc");
    // Cancelling still ends the edit, and the end event carries the restored text rather than the
    // typed one.
    EXPECT_EQ(log.back(), "end:abc");
}

TEST(Widgets, LineRendererDrawsSegmentsAndJoints) {
    UiFixture f;
    SceneObject& o = UiFixture::Box(f.Root(), "line", {0, 0, 100, 100});
    UILineRenderer& line = o.AddComponent<UILineRenderer>();
    line.SetPoints({{0, 0}, {100, 0}, {100, 100}});
    line.SetLineThickness(10);
    f.runtime.Step();
    const Mesh& m = line.GetMesh();
    EXPECT_EQ(m.indices.size(), 2u * 6u + 2u * 3u);  // two segment quads and one joint
    // A thickness of 10 puts the edges 5 units to each side of the first segment, which lies on y
    // = 0.
    EXPECT_NEAR(m.vertices[0].position.y, -5, 1e-4f);
    EXPECT_NEAR(m.vertices[1].position.y, 5, 1e-4f);
}

TEST(Widgets, AStraightRunOfPointsIsOneQuad) {
    // Quads meeting edge to edge can show seams in a rasteriser, so points along one straight line
    // (repeats included) make a single quad; a corner after them still gets its joint.
    UiFixture f;
    SceneObject& o = UiFixture::Box(f.Root(), "run", {0, 0, 100, 100});
    UILineRenderer& line = o.AddComponent<UILineRenderer>();
    line.SetLineThickness(4);
    line.SetPoints({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 0}, {30, 0}});
    f.runtime.Step();
    ASSERT_EQ(line.GetMesh().indices.size(), 6u);
    // The single quad reaches the last distinct point, so no part of the run is lost in the merge.
    EXPECT_NEAR(line.GetMesh().vertices[2].position.x, 30, 1e-4f);
    // Three directions remain after merging: right to (20, 0), up to (20, 20) and diagonally to
    // (10, 30). The repeated corner point must not hide the first turn.
    line.SetPoints({{0, 0}, {10, 0}, {20, 0}, {20, 0}, {20, 10}, {20, 20}, {10, 30}});
    f.runtime.Step();
    EXPECT_EQ(line.GetMesh().indices.size(), 3u * 6u + 2u * 6u);  // three quads and two joints
}

TEST(Widgets, RoundCapsTurnAShortLineIntoADot) {
    UiFixture f;
    SceneObject& o = UiFixture::Box(f.Root(), "dot", {0, 0, 100, 100});
    UILineRenderer& line = o.AddComponent<UILineRenderer>();
    line.SetPoints({{50, 50}, {50, 50}, {51, 50}});  // a repeated point has no direction
    line.SetLineThickness(20);
    line.SetRoundCaps(true);
    f.runtime.Step();
    // Starting far outside the mesh on both sides makes the first vertex set all four bounds.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : line.GetMesh().vertices) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    // The cap radius is half the thickness, 10. It extends x from 50 - 10 = 40 to 51 + 10 = 61 and
    // y from 40 to 60.
    EXPECT_NEAR(minX, 40, 1e-3f);
    EXPECT_NEAR(maxX, 61, 1e-3f);
    EXPECT_NEAR(minY, 40, 1e-3f);
    EXPECT_NEAR(maxY, 60, 1e-3f);
}

TEST(Widgets, TypesRegisterAndCopyThroughTheirTables) {
    // Registration comes first, since the lookup below depends on it.
    RegisterUiTypes();
    EXPECT_NE(TypeRegistry::Find("ScrollRect"), nullptr);
    UiFixture f;
    int clicks = 0;
    Button& b = MakeButton(f.Root(), "b", {100, 100, 200, 200}, &clicks);
    // The flag and the colour are changed before copying, so a copy left at its defaults would
    // fail the checks.
    b.SetInteractable(false);
    b.Owner().GetComponent<Image>()->SetColor(Color::Red());
    SceneObject& copy = Instantiate(b.Owner(), &f.Root(), false);
    EXPECT_FALSE(copy.GetComponent<Button>()->Interactable());
    EXPECT_EQ(copy.GetComponent<Image>()->GetColor(), Color::Red());
    // The reference must be redirected to the copy's own image; pointing at the original's would
    // make the copy tint the wrong object.
    EXPECT_EQ(copy.GetComponent<Button>()->targetGraphic.Get(), copy.GetComponent<Image>());
    EXPECT_EQ(RT(copy).AnchoredPosition(), (Vector2{100, 100}));

    Text& text = UiFixture::Box(f.Root(), "label", {0, 0, 300, 100}).AddComponent<Text>();
    text.SetText("<b>Play</b>");
    text.SetFontSize(64);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    SceneObject& textCopy = Instantiate(text.Owner(), &f.Root(), false);
    const Text& t2 = *textCopy.GetComponent<Text>();
    // The text is copied as written, with its tags still in it.
    EXPECT_EQ(t2.GetText(), "<b>Play</b>");
    EXPECT_EQ(t2.FontSize(), 64);
    EXPECT_EQ(t2.Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(t2.HorizontalOverflow(), HorizontalWrapMode::Overflow);
    // No colour was set on the label, so this checks that the default black holds in the copy.
    EXPECT_EQ(t2.GetColor(), Color::Black());
}

}  // namespace
