// The feedback page: the 150-unit limit, the submit button's state and closing once.
#include "hub/help/feedback_panel.h"

#include <gtest/gtest.h>

#include "engine/core/utf16.h"
#include "tests/hub/settings/side_page_fixture.h"

namespace side_test {
namespace {

using hub::FeedbackPanel;

// Drives the feedback page by hand: each test opens a fresh page, sets the field's text or calls
// the click handlers directly, then reads the counter, the button, the logged events and whether
// the page manager still finds the page.
class FeedbackPanelTest : public SidePageFixture {
protected:
    FeedbackPanel* OpenPage() { return Open<FeedbackPanel>(); }
};

TEST_F(FeedbackPanelTest, PastedTextIsCutToOneHundredFiftyUnitsWithoutSplittingAPair) {
    FeedbackPanel* panel = OpenPage();
    ASSERT_NE(panel, nullptr);
    engine::InputField& field = *panel->Input_InputField;
    EXPECT_EQ(panel->InputCount->GetText(), "0/150");

    field.SetText(std::string(200, 'a'));
    EXPECT_EQ(field.GetText(), std::string(150, 'a'));
    EXPECT_EQ(panel->InputCount->GetText(), "150/150");

    // 149 units, then a character of two units: it does not fit whole and goes.
    const std::string emoji = "\xF0\x9F\x98\x80";
    field.SetText(std::string(149, 'b') + emoji + "tail");
    EXPECT_EQ(field.GetText(), std::string(149, 'b'));
    EXPECT_EQ(panel->InputCount->GetText(), "149/150");
    // 148 units plus the pair make exactly 150, so the emoji stays and only "tail" goes. The
    // length is measured in UTF-16 units because the same text takes 152 bytes in UTF-8.
    field.SetText(std::string(148, 'c') + emoji + "tail");
    EXPECT_EQ(engine::Utf16Length(field.GetText()), 150);
    EXPECT_EQ(panel->InputCount->GetText(), "150/150");
}

TEST_F(FeedbackPanelTest, AnEmptyFieldDisablesAndGreysSubmit) {
    FeedbackPanel* panel = OpenPage();
    ASSERT_NE(panel, nullptr);
    // Without this check a missing material would be null, and the comparisons with it could not
    // tell the grey state from the normal one.
    ASSERT_NE(panel->grey, nullptr);
    fw::MyButton& submit = *panel->Submit;
    engine::Image& image = *panel->_image;
    EXPECT_FALSE(submit.Interactable());
    EXPECT_EQ(image.GetMaterial(), panel->grey);

    panel->Input_InputField->SetText("x");
    EXPECT_TRUE(submit.Interactable());
    EXPECT_EQ(image.GetMaterial(), nullptr);
    panel->Input_InputField->SetText("");
    EXPECT_FALSE(submit.Interactable());
    EXPECT_EQ(image.GetMaterial(), panel->grey);
}

TEST_F(FeedbackPanelTest, SubmitSendsOnceAndCloseLogsEveryTapButClosesOnce) {
    FeedbackPanel* panel = OpenPage();
    ASSERT_NE(panel, nullptr);
    panel->Input_InputField->SetText("Nice games");
    panel->OnSubmitClick();
    panel->OnSubmitClick();
    panel->OnCloseClick();
    panel->OnCloseClick();
    // The second submit adds nothing, while both taps on close are logged, in the order of the
    // calls.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Feedback_Submit context=Nice games", "Feedback_Close",
                                                      "Feedback_Close"}));
    Advance(0.1f);
    EXPECT_NE(Mgr().FindPanel<FeedbackPanel>(), nullptr) << "still shrinking";
    EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<FeedbackPanel>() == nullptr; }));
}

TEST_F(FeedbackPanelTest, CloseAloneShrinksTheCardAndClosesAfterAFraction) {
    FeedbackPanel* panel = OpenPage();
    ASSERT_NE(panel, nullptr);
    // The opening animation has to end first: shrinking from a half-grown card would make the
    // scale check below meaningless.
    Advance(0.25f);
    EXPECT_FLOAT_EQ(panel->Background_CanvasGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(panel->Content->Owner().GetTransform().LocalScale().x, 1);
    panel->OnCloseClick();
    // After 0.12 s the card is below half its size; the page itself goes later, which the pumping
    // waits for.
    Advance(0.12f);
    EXPECT_LT(panel->Content->Owner().GetTransform().LocalScale().x, 0.5f);
    EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<FeedbackPanel>() == nullptr; }));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Feedback_Close"}));
}

}  // namespace
}  // namespace side_test
