/*
 * Opens the float message panel and the logo panel from small JSON templates and follows their
 * text frame by frame. Messages are requested through a static call that opens the panel by
 * itself, while the logo panel is opened through the panel manager. Both tests pump the runtime
 * until the panel is up, and only then read its fields.
 */
#include "framework/ui/float_message/float_message_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/float_message/logo_panel.h"
#include "tests/framework/ui/panel_fixture.h"

namespace panel_test {
namespace {

constexpr auto kFloatID = static_cast<std::int32_t>(fw::EngineUI::FloatMessagePanel);
constexpr auto kLogoID = static_cast<std::int32_t>(fw::EngineUI::LogoPanel);

class FloatMessageTest : public PanelFixture {
protected:
    FloatMessageTest() {
        // Panel data and templates are both in place before a test asks for a panel.
        fw::UIDataTable::AddPanelDataCache(fw::EngineUI::FloatMessagePanel, 0);
        fw::UIDataTable::AddPanelDataCache(fw::EngineUI::LogoPanel, 0);
        // References take the form path#component, so "Item/Text#Text" is the Text component on
        // the child Text of Item. Item lies beside Root, which keeps the template out of Root's
        // child count.
        WriteTemplate("FloatMessagePanel", R"({"name": "FloatMessagePanel", "transform": {"$type": "RectTransform"},
            "components": [{"$type": "FloatMessagePanel", "m_Template": "Item", "m_Root": "Root#RectTransform",
                            "m_StartPos": [0, 0, 0], "m_EndPos": [0, 300, 0]}, {"$type": "Canvas"}],
            "children": [{"name": "Root", "transform": {"$type": "RectTransform"}},
                         {"name": "Item", "transform": {"$type": "RectTransform", "sizeDelta": [600, 120]},
                          "components": [{"$type": "Image"}, {"$type": "FloatMessageItem", "m_Text": "Item/Text#Text", "m_Bg": "Item#RectTransform"}],
                          "children": [{"name": "Text", "transform": {"$type": "RectTransform", "sizeDelta": [560, 40]},
                                        "components": [{"$type": "Text"}]}]}]})");
        WriteTemplate("LogoPanel", R"({"name": "LogoPanel", "transform": {"$type": "RectTransform"},
            "components": [{"$type": "FrameworkLogoPanel", "m_FillImg": "Fill#Image", "m_FillText": "Label#Text"}, {"$type": "Canvas"}],
            "children": [{"name": "Fill", "components": [{"$type": "Image", "fillAmount": 0}]},
                         {"name": "Label", "components": [{"$type": "Text"}]}]})");
    }
    // A dynamic_cast of null yields null, so the result also tells whether the panel is open.
    fw::FloatMessagePanel* Float() { return dynamic_cast<fw::FloatMessagePanel*>(Mgr().FindPanel(kFloatID)); }
};

TEST_F(FloatMessageTest, CloseMessagesShowOnceAndThePanelClosesAfterTheLastFade) {
    m_Runtime.Step();
    // Three requests in one frame, the last without text, leave a single item showing "first".
    fw::FloatMessagePanel::ShowFloatMsg(std::string("first"));
    fw::FloatMessagePanel::ShowFloatMsg(std::string("second"));
    fw::FloatMessagePanel::ShowFloatMsg(std::nullopt);
    ASSERT_TRUE(PumpUntil([&] { return Float() && Float()->animItemCount() > 0; }));
    fw::FloatMessagePanel* panel = Float();
    EXPECT_EQ(panel->animItemCount(), 1);
    EXPECT_EQ(panel->sortIndex(), 20000001);
    EXPECT_EQ(InfoOf(panel)->sortIndex(), 20000001);
    ASSERT_EQ(panel->m_Root->Owner().ChildCount(), 1);
    engine::SceneObject* item = panel->m_Root->Owner().Child(0);
    EXPECT_EQ(item->Find("Text")->GetComponent<engine::Text>()->GetText(), "first");

    // The limit of 200 ends the loop if an item never fades, so the test fails instead of hanging.
    int frames = 0;
    while (panel->animItemCount() > 0 && frames < 200) m_Runtime.Step(), ++frames;
    // 1.5 s at 60 steps a second make 90 frames; the margin of 3 covers frames that passed before
    // counting began.
    EXPECT_NEAR(frames, 90, 3);  // 1 s rise, 0.5 s fade
    // The panel outlives its last item: it is still there when the count reaches zero and gone two
    // steps later.
    EXPECT_EQ(Float(), panel);
    m_Runtime.Step();
    m_Runtime.Step();
    EXPECT_EQ(Float(), nullptr);

    // A message after the close opens the panel anew and is not held back by the earlier ones.
    fw::FloatMessagePanel::ShowFloatMsg(std::string("again"));
    ASSERT_TRUE(PumpUntil([&] { return Float() && Float()->animItemCount() == 1; }));
}

TEST_F(FloatMessageTest, LogoBarCreepsToNinetyNineAndShowsAFullProgress) {
    Mgr().OpenTopPanel(kLogoID, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Mgr().FindPanel(kLogoID) && Mgr().FindPanel(kLogoID)->hasOpen(); }));
    auto* logo = dynamic_cast<fw::LogoPanel*>(Mgr().FindPanel(kLogoID));
    ASSERT_NE(logo, nullptr);
    const std::string start = logo->m_FillText->GetText();
    std::vector<std::string> shown;
    for (int i = 0; i < 60; ++i) {
        m_Runtime.Step();
        // Stores a label only when it differs from the last one, so the list holds the sequence of
        // values however many frames each stays up.
        if (shown.empty() || shown.back() != logo->m_FillText->GetText()) shown.push_back(logo->m_FillText->GetText());
    }
    // Must stop the test here, since the range of five below would otherwise run past the end.
    ASSERT_GE(shown.size(), 5u);
    const std::vector<std::string> first(shown.begin(), shown.begin() + 5);
    EXPECT_EQ(start, "");
    // The bar slows as it climbs: steps of two points up to 8%, then one point to 9%.
    EXPECT_EQ(first, (std::vector<std::string>{"2%", "4%", "6%", "8%", "9%"}));
    EXPECT_EQ(shown.back(), "99%");
    EXPECT_FLOAT_EQ(logo->m_FillImg->FillAmount(), 0.99f);
    // At 99% the bar has stopped short on purpose and still counts as refreshing; only real
    // progress completes it.
    EXPECT_TRUE(logo->refreshing());

    // A full progress shows in the next step, without creeping, and ends the refreshing.
    logo->SetProgress(1);
    m_Runtime.Step();
    EXPECT_EQ(logo->m_FillText->GetText(), "100%");
    EXPECT_FALSE(logo->refreshing());
}

}  // namespace
}  // namespace panel_test
