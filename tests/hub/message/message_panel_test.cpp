// The message page's timing and the dialog base's animated open and close.
#include "hub/message/message_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "hub/message/base_dialog_panel.h"
#include "tests/hub/settings/side_page_fixture.h"

namespace side_test {
namespace {

using hub::MessagePanel;

// A dialog on the base, with its pop node.
class TestDialog : public hub::BaseDialogPanel {
    TOVEX_COMPONENT_TYPE()
public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"TestDialog", 0, 0, "TestDialog"};
};
const engine::TypeInfo& TestDialog::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<TestDialog>("TestDialog", &hub::BaseDialogPanel::StaticType());
    return info;
}

class MessagePanelTest : public SidePageFixture {
protected:
    // The registrations have to precede the first open: the template written below names
    // TestDialog as a component type, which must be known when it loads.
    MessagePanelTest() {
        engine::TypeRegistry::Register(TestDialog::StaticType());
        fw::UIDataTable::Register<TestDialog>();
    }
    // The flag is spliced in as a bare JSON boolean between raw string pieces. animRoot refers to
    // the child by name, so Card must stay the same in both places, and the file has to be written
    // before the dialog opens.
    void WriteDialog(bool showAnim) {
        WriteTemplate("TestDialog", std::string(R"({"name": "TestDialog", "transform": {"$type": "RectTransform"},
            "components": [{"$type": "TestDialog", "animRoot": "Card#RectTransform", "showAnim": )") +
                                        (showAnim ? "true" : "false") + R"(}, {"$type": "Canvas"}],
            "children": [{"name": "Card", "transform": {"$type": "RectTransform", "sizeDelta": [600, 400]}}]})");
    }
    MessagePanel* Message() { return Mgr().FindPanel<MessagePanel>(); }
};

TEST_F(MessagePanelTest, AMessageStaysTwoAndAHalfSecondsAndANewOneDuringTheFadeKeepsThePageOpen) {
    MessagePanel* panel = Open<MessagePanel>();
    ASSERT_NE(panel, nullptr);
    panel->ShowMessage("Saved");
    EXPECT_EQ(panel->Message->GetText(), "Saved");
    EXPECT_EQ(panel->Background_Canvas->SortingLayerName(), "Message");
    EXPECT_GE(dynamic_cast<engine::RectTransform&>(panel->Background_Image->Owner().GetTransform()).SizeDelta().y,
              MessagePanel::MinHeight);
    // 36 frames, then 108, then 12, which makes 0.6 s, 2.4 s and 2.6 s since the message. The page
    // is fully faded in at the first, still waiting at the second and fading out at the third, so
    // the last two bracket the 2.5 s stay.
    Advance(0.6f);
    EXPECT_TRUE(panel->_enter);
    EXPECT_FLOAT_EQ(panel->Background_CanvasGroup->Alpha(), 1);
    Advance(1.8f);  // 2.4 s
    EXPECT_TRUE(panel->_handler);
    Advance(0.2f);  // 2.6 s
    EXPECT_FALSE(panel->_handler);
    EXPECT_TRUE(panel->_hide);

    panel->ShowMessage("Again");  // during the fade-out
    // The new message has to call off the fade already under way. Comparing with the old pointer
    // also guards against a page that closed and was opened again.
    Advance(1.0f);
    ASSERT_EQ(Message(), panel) << "kept open";
    EXPECT_FALSE(panel->_hide);
    // 3 s after the second message its own 2.5 s stay is over, so the page fades again and this
    // time closes.
    Advance(2.0f);
    EXPECT_TRUE(PumpUntil([this] { return Message() == nullptr; }));
}

TEST_F(MessagePanelTest, ALongTextGrowsTheBackgroundPastItsMinimum) {
    MessagePanel* panel = Open<MessagePanel>();
    ASSERT_NE(panel, nullptr);
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "a long message that wraps ";
    panel->ShowMessage(longText);
    const float height =
        dynamic_cast<engine::RectTransform&>(panel->Background_Image->Owner().GetTransform()).SizeDelta().y;
    // The background follows the wrapped text plus 40: a preferred height of 300 would give 340.
    // For a short text MinHeight is the floor, as the previous test checks.
    EXPECT_FLOAT_EQ(height, panel->Message->PreferredHeight() + 40);
    EXPECT_GT(height, MessagePanel::MinHeight);
}

TEST_F(MessagePanelTest, DialogWithoutAnimationClosesAtOnce) {
    WriteDialog(false);
    TestDialog* dialog = Open<TestDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isAnim());
    EXPECT_FLOAT_EQ(dialog->animRoot->LocalScale().x, 1);
    dialog->AnimCloseSelfPanel();
    EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<TestDialog>() == nullptr; }));
}

TEST_F(MessagePanelTest, DialogDropsACloseDuringItsOpeningAndAnimatesTheNextOne) {
    WriteDialog(true);
    int opened = 0, closing = 0;
    Mgr().OpenPanel<TestDialog>([&](TestDialog* d) {
        d->AddAnimOpenAction([&] { ++opened; });
        d->AddAnimStartCloseAction([&] { ++closing; });
    });
    // hasOpen turns true while the opening animation is still running, which gives the window for
    // a close that must be dropped.
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<TestDialog>() && Mgr().FindPanel<TestDialog>()->hasOpen(); }));
    TestDialog* dialog = Mgr().FindPanel<TestDialog>();
    EXPECT_TRUE(dialog->isAnim());
    dialog->AnimCloseSelfPanel();  // dropped
    // The early close is forgotten, not queued: once the opening has ended, the dialog is still
    // there at full scale.
    Advance(0.4f);
    EXPECT_FALSE(dialog->isAnim());
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(Mgr().FindPanel<TestDialog>(), dialog);
    EXPECT_FLOAT_EQ(dialog->animRoot->LocalScale().x, 1);

    dialog->AnimCloseSelfPanel();
    dialog->AnimCloseSelfPanel();  // animating: dropped
    // Three close calls have been made by now and only the second got through, so the start-close
    // action ran once.
    EXPECT_EQ(closing, 1);
    Advance(0.1f);
    EXPECT_LT(dialog->animRoot->LocalScale().x, 1);
    EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<TestDialog>() == nullptr; }));
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace side_test
