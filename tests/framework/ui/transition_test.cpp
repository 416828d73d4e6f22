/*
 * Checks the order and timing of a panel transition: prepare, cover the screen, close the previous
 * panel, uncover, destroy. Requests are built with TransitionHelper and carried out by the
 * transition panel, which drives an ITransitionAction and waits for it to report each step.
 * RecordingAction reports immediately, so step order can be compared as text, while the later
 * tests use the real colour fade and circle wipe. Each test waits for a sign that the transition
 * ran and for Settled(), because Settled() alone can hold before it has begun.
 */
#include "framework/ui/transitions/transition_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/raw_image.h"
#include "framework/ui/transitions/color_fade_transition.h"
#include "framework/ui/transitions/fade_in_out_action.h"
#include "framework/ui/transitions/switch_anim_shader_effect.h"
#include "framework/ui/transitions/transition_helper.h"
#include "tests/framework/ui/panel_fixture.h"

namespace panel_test {
namespace {

constexpr auto kTransitionID = static_cast<std::int32_t>(fw::EngineUI::TransitionPanel);

// A cover that records each step into Events() and reports at once.
class RecordingAction : public fw::ITransitionAction {
public:
    // `nextOpen` tells, at cover-in, whether the next panel exists yet.
    explicit RecordingAction(bool sameTime, std::function<bool()> nextOpen = {})
        : m_SameTime(sameTime), m_NextOpen(std::move(nextOpen)) {}
    // The handler is a borrowed pointer set from outside. The steps below use it unchecked, so it
    // must be set before the first of them.
    fw::ITransitionHandler* transitionHandler() const override { return m_Handler; }
    void transitionHandler(fw::ITransitionHandler* h) override { m_Handler = h; }
    bool transitionSameTime() const override { return m_SameTime; }
    // The step is recorded before it is reported, because the handler may start the next step
    // inside this call and the events would then appear in reverse order.
    void PrepareTransition() override { Step("prepare"), m_Handler->OnTransitionPrepareFinish(); }
    void TransitionIn(fw::AbstractPanel*) override {
        // The question is asked at the moment of covering. Without a function to ask, the plain
        // "in" is recorded.
        Step(!m_NextOpen ? "in" : m_NextOpen() ? "in:after-open" : "in:before-open");
        m_Handler->OnTransitionInFinish();
    }
    void TransitionOut(fw::AbstractPanel*) override { Step("out"), m_Handler->OnTransitionOutFinish(); }
    void OnTransitionDestroy() override { Step("destroy"); }
    // Reports nothing back. Filtered() keeps every "action:" event and the expected orders below
    // contain no "ready", so a call to this in those runs would fail the comparison.
    void OnNextPanelReady() override { Step("ready"); }

private:
    static void Step(const char* s) { Events().push_back(std::string("action:") + s); }
    fw::ITransitionHandler* m_Handler = nullptr;
    bool m_SameTime;
    std::function<bool()> m_NextOpen;
};

class TransitionTest : public PanelFixture {
protected:
    TransitionTest() {
        fw::UIDataTable::AddPanelDataCache(fw::EngineUI::TransitionPanel, 0);
        // The default template has a plain TransitionPanel. A test that wants another cover calls
        // UseCover again before its first transition, which overwrites the file.
        UseCover("TransitionPanel", "");
    }
    // The transition panel's template: a panel component of `type` with extra members.
    void UseCover(const std::string& type, const std::string& extra) {
        // Unlike in WritePanel, the extra text must bring its own leading comma. The "Fade" child
        // is there for a cover that refers to its RawImage.
        WriteTemplate("TransitionPanel", R"({"name": "TransitionPanel", "transform": {"$type": "RectTransform"},
            "components": [{"$type": ")" + type + "\"" + extra + R"(}, {"$type": "Canvas"}],
            "children": [{"name": "Fade", "transform": {"$type": "RectTransform"}, "components": [{"$type": "RawImage"}]}]})");
    }
    fw::AbstractPanel* Transition() { return Mgr().FindPanel(kTransitionID); }
    // Also true before the transition panel has been created if nothing is pending, so waits
    // combine it with another condition.
    bool Settled() { return Transition() == nullptr && !Mgr().IsDirty(); }
    std::vector<std::string> Filtered(const std::vector<std::string>& keep) {
        std::vector<std::string> out;
        // rfind with position 0 tests for a prefix. All action events pass, other events pass when
        // listed in `keep`, and the recorded order is preserved.
        for (const std::string& e : Events()) {
            if (e.rfind("action:", 0) == 0 || std::find(keep.begin(), keep.end(), e) != keep.end()) out.push_back(e);
        }
        return out;
    }
};

TEST_F(TransitionTest, StepOrderFollowsTheCoversTiming) {
    struct Case {
        bool sameTime;
        std::vector<std::string> order;
    };
    // The two covers differ in when the next panel is opened: after the cover is complete, or
    // before it starts. In both, PanelA closes once the screen is covered and before it is
    // uncovered.
    const Case cases[] = {
        {false, {"action:prepare", "action:in:before-open", "PanelA:close", "action:out", "action:destroy"}},
        {true, {"action:prepare", "action:in:after-open", "PanelA:close", "action:out", "action:destroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sameTime);
        PanelA* a = OpenAndShow<PanelA>();
        // Drops the events from opening PanelA, and those of the previous case, so the counts
        // below belong to this transition.
        Events().clear();
        fw::TransitionHelper::CreateBuilder()
            ->SetPrePanel(a)
            .SetNextPanelUIID(fw::UIInfoConfigOf<PanelB>())
            .SetNeedClosePrePanel(true)
            .SetTransitionAction(std::make_shared<RecordingAction>(c.sameTime, [this] { return Mgr().FindPanel<PanelB>() != nullptr; }))
            .SetOpenParam(Args("next"))
            .Open();
        ASSERT_TRUE(PumpUntil([&] { return Mgr().FindPanel<PanelB>() && Settled(); }));
        EXPECT_EQ(Filtered({"PanelA:close"}), c.order);
        EXPECT_EQ(Count("PanelB:args:next"), 1u);
        // The transition has closed PanelA but leaves PanelB open. It is closed here so that the
        // second case loads it anew.
        Mgr().ClosePanel<PanelB>();
        m_Runtime.Step();
    }
}

TEST_F(TransitionTest, PanelWithoutCoverRunsEveryStepAndAForeignArgumentClosesIt) {
    fw::TransitionHelper::CreateBuilder()->SetNextPanelUIID(fw::UIInfoConfigOf<PanelC>()).Open();
    ASSERT_TRUE(PumpUntil([&] { return Mgr().FindPanel<PanelC>() && Settled(); }));

    Mgr().OpenTopPanel(kTransitionID, nullptr, Args("not a request"));
    // Remembers that the transition panel was there at some point. Without it the wait could end
    // on the first check, before the panel exists.
    bool seen = false;
    EXPECT_TRUE(PumpUntil([&] {
        seen = seen || Transition() != nullptr;
        return seen && Settled();
    }));
    // PanelC from the first half is the one panel left, so the rejected request left no record
    // behind.
    EXPECT_EQ(Mgr().activePanelInfoList().size(), 1u);
}

TEST_F(TransitionTest, UnknownOrFailingNextPanelStillUncoversAndCloses) {
    // The first id belongs to no panel and the second to a known panel without a template. Both
    // must still take the cover away, or the screen would stay hidden.
    const std::int32_t ids[] = {987654, fw::UIInfoConfigOf<MissingPanel>()};
    for (std::int32_t id : ids) {
        SCOPED_TRACE(id);
        // Without clearing, the log line of the first id would satisfy the check for the second.
        m_Capture.Clear();
        Events().clear();
        fw::TransitionHelper::CreateBuilder()->SetNextPanelUIID(id).SetTransitionAction(std::make_shared<RecordingAction>(false)).Open();
        ASSERT_TRUE(PumpUntil([&] { return Count("action:destroy") == 1 && Settled(); }));
        EXPECT_EQ(Count("action:out"), 1u);
        EXPECT_TRUE(m_Capture.Contains("TransitionPanel:"));
    }
}

TEST_F(TransitionTest, ColourFadeCoversInHalfASecondBeforeClosingThePreviousPanel) {
    UseCover("ColorFadeTransition", R"(, "m_FadeImage": "Fade#RawImage")");
    PanelA* a = OpenAndShow<PanelA>();
    fw::TransitionHelper::CreateBuilder()->SetPrePanel(a).SetNeedClosePrePanel(true).Open();
    // Waits for the panel to be open and not merely created, so that the frame count starts
    // together with the fade.
    ASSERT_TRUE(PumpUntil([&] { return Transition() != nullptr && Transition()->hasOpen(); }));
    auto* fade = dynamic_cast<fw::ColorFadeTransition*>(Transition());
    ASSERT_NE(fade, nullptr);
    engine::RawImage* image = fade->m_FadeImage.Get();
    ASSERT_NE(image, nullptr);

    int frames = 0;
    while (image->GetColor().a < 1 && frames < 200) {
        // Checked on every frame until the cover is opaque, since closing PanelA earlier would let
        // the user see it vanish.
        EXPECT_EQ(Count("PanelA:close"), 0u);
        m_Runtime.Step(), ++frames;
    }
    // Half a second at 60 frames per second is 30 frames. The limit of 200 ends the loop if the
    // image never becomes opaque.
    EXPECT_NEAR(frames, 30, 2);
    EXPECT_EQ(Count("PanelA:close"), 1u);
    frames = 0;
    while (Transition() && frames < 200) m_Runtime.Step(), ++frames;
    // From full cover until the panel is gone takes about one second, so 60 frames.
    EXPECT_NEAR(frames, 60, 3);
}

TEST_F(TransitionTest, CircleWipeCoversWithItsTemplateOrSkipsAMissingOne) {
    for (bool shipped : {true, false}) {
        SCOPED_TRACE(shipped);
        // Removes the copy left by the first pass. When there is no such file, remove just returns
        // false.
        std::filesystem::remove(UIFolder() / "SwitchAnimShaderAnim.tpl.json");
        if (shipped) std::filesystem::copy_file(ShippedUIRoot().parent_path() / "SwitchAnimShaderAnim.tpl.json", UIFolder() / "SwitchAnimShaderAnim.tpl.json");
        m_Capture.Clear();
        auto action = std::make_shared<fw::FadeInOutAction>();
        fw::TransitionHelper::CreateBuilder()->SetTransitionAction(action).Open();
        if (shipped) {
            // The effect is null until its own template has loaded, which happens some frames
            // after the transition opens.
            ASSERT_TRUE(PumpUntil([&] { return action->effect() != nullptr; }));
            fw::SwitchAnimShaderEffect* wipe = action->effect();
            EXPECT_EQ(wipe->Owner().Parent(), &Transition()->Owner());
            // The wipe closes by shrinking its radius, so the screen is covered once the radius is
            // down to kCoverRadium. The small margin absorbs float rounding.
            ASSERT_TRUE(PumpUntil([&] { return wipe->m_Radium <= fw::SwitchAnimShaderEffect::kCoverRadium + 1e-4f; }));
            EXPECT_NEAR(wipe->m_Material->GetFloat("_Radium"), fw::SwitchAnimShaderEffect::kCoverRadium, 0.01f);
            EXPECT_EQ(wipe->m_Image->GetMaterial(), wipe->m_Material);
        }
        // The comparison demands the log line when the template is missing and its absence when it
        // is shipped. In both passes the transition must also finish by itself.
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Contains("SwitchAnimShaderAnim did not load") == !shipped && Settled(); }));
    }
}

}  // namespace
}  // namespace panel_test
