// The how-to-play page: which demonstration plays, the replay button and the learn events.
#include "hub/help/help_panel.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "hub/help/learn_events.h"
#include "tests/hub/settings/side_page_fixture.h"

namespace side_test {
namespace {

using hub::GameType;
using hub::HelpPanel;

// A demonstration that counts its plays; `variant` tells the templates apart.
class TestHowToPlay : public hub::BaseHowToPlay {
    TOVEX_COMPONENT_TYPE()
public:
    std::string variant;
    int plays = 0;
    void PlayHowToPlay() override { ++plays; }
    // An arbitrary but recognisable place; the replay button is expected there once the
    // demonstration has ended.
    engine::Vector3 GetHowToPlayPosition() override { return {120, -340, 0}; }
    // Plays the part of the demonstration's end by calling the completion callback, if one has
    // been set.
    void Finish() { if (OnPlayComplete) OnPlayComplete(); }
};
// The name given here is the one the templates use as "$type", and the registered field lets the
// JSON value of "variant" reach the member. The local static keeps one descriptor for the whole
// run.
const engine::TypeInfo& TestHowToPlay::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<TestHowToPlay>("TestHowToPlay", &hub::BaseHowToPlay::StaticType())
                                             .Field("variant", &TestHowToPlay::variant);
    return info;
}

// Opens the help page on templates written for the test, so that the demonstration on show can be
// told by its variant and ended at will. The constructor registers the component type and writes
// the templates before a page opens; OpenFor then builds the page for a type name, and Demo gives
// access to the demonstration it loaded.
class HelpPanelTest : public SidePageFixture {
protected:
    HelpPanelTest() {
        engine::TypeRegistry::Register(TestHowToPlay::StaticType());
        // WordSearch alone gets a Spanish template, and TwoDots gets none, which the fallback
        // tests below rely on.
        WriteDemo("HowToPlay_WordSearch", "plain");
        WriteDemo("HowToPlay_WordSearch_ES", "spanish");
        WriteDemo("HowToPlay_ColorConnect", "plain");
    }
    void WriteDemo(const std::string& name, const std::string& variant) {
        WriteTemplate(name, R"({"name": ")" + name + R"(", "transform": {"$type": "RectTransform"},
            "components": [{"$type": "TestHowToPlay", "variant": ")" + variant + R"("}]})");
    }
    HelpPanel* OpenFor(const std::string& type) {
        hub::GameConfig config = Entry(4, type);
        config.gameBackground = "#336699";
        return Open<HelpPanel>({std::any(config)});
    }
    // Null when the page has loaded no demonstration.
    TestHowToPlay* Demo(HelpPanel& panel) { return dynamic_cast<TestHowToPlay*>(panel._play.Get()); }
};

TEST(LearnEvents, EightGamesHaveTheirFourEventsAndOthersNone) {
    struct Case { GameType type; const char* prefix; };
    // The prefixes are not the type names, so each is spelled out: TwoDots gives
    // "Dots_Learn_Page_Show", and HiddenGhosts loses its final s.
    for (const Case c : {Case{GameType::ColorConnect, "Connect"}, Case{GameType::TwoDots, "Dots"},
                         Case{GameType::NumberPuzzle, "Number"}, Case{GameType::WordSearch, "Search"},
                         Case{GameType::WaterSort, "WaterSort"}, Case{GameType::HiddenGhosts, "HiddenGhost"},
                         Case{GameType::WordGuess, "Guess"}, Case{GameType::DrawOneLine, "Line"}}) {
        const std::string p = c.prefix;
        EXPECT_EQ(hub::LearnEventName(c.type, hub::LearnEvent::PageShow), p + "_Learn_Page_Show");
        EXPECT_EQ(hub::LearnEventName(c.type, hub::LearnEvent::ClickClose), p + "_Learn_Click_Close");
        EXPECT_EQ(hub::LearnEventName(c.type, hub::LearnEvent::ClickAgain), p + "_Learn_Click_Again");
        EXPECT_EQ(hub::LearnEventName(c.type, hub::LearnEvent::Finish), p + "_Learn_Finish");
    }
    // An empty name is the answer for a type without learn events.
    for (GameType t : {GameType::None, GameType::Chess, GameType::Snake, GameType::Sudoku}) {
        EXPECT_EQ(hub::LearnEventName(t, hub::LearnEvent::PageShow), "") << fw::EnumToString(t);
    }
}

TEST_F(HelpPanelTest, TheLanguageVariantPlaysWhenItExistsElseThePlainTemplate) {
    struct Case { fw::AllLanguage lan; const char* type; const char* variant; };
    for (const Case c : {Case{fw::AllLanguage::Spanish, "WordSearch", "spanish"},
                         Case{fw::AllLanguage::Portuguese, "WordSearch", "plain"},
                         Case{fw::AllLanguage::English, "WordSearch", "plain"},
                         Case{fw::AllLanguage::Spanish, "ColorConnect", "plain"}}) {
        // The language is switched before the page opens, because the template is chosen by then:
        // Spanish finds the _ES template for WordSearch but falls back to the plain one for
        // ColorConnect.
        fw::I18NMgr::S().language(c.lan);
        HelpPanel* panel = OpenFor(c.type);
        ASSERT_NE(panel, nullptr);
        TestHowToPlay* demo = Demo(*panel);
        ASSERT_NE(demo, nullptr) << c.type;
        EXPECT_EQ(demo->variant, c.variant) << fw::EnumToString(c.lan) << " " << c.type;
        EXPECT_EQ(demo->plays, 1);
        EXPECT_EQ(&demo->Owner().GetTransform().Parent()->Owner(), &panel->Content->Owner());
        // On the shown page's layer, which the UI camera draws.
        EXPECT_EQ(demo->Owner().Layer(), panel->Content->Owner().Layer());
        // Rules out that the two layers agree merely because both were left at 0.
        EXPECT_NE(demo->Owner().Layer(), 0);
        // The blue part of "#336699" is 0x99, and 153 / 255 = 0.6.
        EXPECT_NEAR(panel->Background->GetColor().b, 0.6f, 0.01f);
        panel->OnGotItClick();
        // The old page must be gone before the next case, or the search for a page could meet the
        // previous one.
        PumpUntil([this] { return Mgr().FindPanel<HelpPanel>() == nullptr; });
    }
}

TEST_F(HelpPanelTest, ReplayHidesItsButtonUntilTheDemonstrationEndsAgain) {
    HelpPanel* panel = OpenFor("WordSearch");
    ASSERT_NE(panel, nullptr);
    TestHowToPlay& demo = *Demo(*panel);
    engine::SceneObject& replay = panel->RePlay_MyButton->Owner();
    // The first play starts with the opening, so the button is hidden from the start.
    EXPECT_FALSE(replay.ActiveSelf());
    EXPECT_TRUE(panel->RePlay_Canvas->OverrideSorting());
    EXPECT_EQ(panel->RePlay_Canvas->SortingOrder(), Mgr().GetCurSortOrder() + 200) << "above the open pages";

    demo.Finish();
    EXPECT_TRUE(replay.ActiveSelf());
    // Once the demonstration ends, the button stands where GetHowToPlayPosition says.
    const engine::Vector3 at = replay.GetTransform().Position();
    EXPECT_NEAR(at.x, 120, 1e-3);
    EXPECT_NEAR(at.y, -340, 1e-3);
    panel->OnReplayClick();
    EXPECT_FALSE(replay.ActiveSelf());
    // One play from the opening and one from the tap, both on the same demonstration object.
    EXPECT_EQ(demo.plays, 2);
    demo.Finish();
    EXPECT_TRUE(replay.ActiveSelf());
    panel->OnGotItClick();
    // Each end of the demonstration reports a finish, so the replay adds its own one after the tap
    // on again.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Search_Learn_Page_Show", "Search_Learn_Finish",
                                                      "Search_Learn_Click_Again", "Search_Learn_Finish",
                                                      "Search_Learn_Click_Close"}));
    EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<HelpPanel>() == nullptr; }));
}

TEST_F(HelpPanelTest, WithoutATemplateThePageShowsGotItOnlyAndStillCloses) {
    // TwoDots has no template here; a stored type that is no game name loads nothing at all.
    for (const char* type : {"TwoDots", "../HowToPlay_WordSearch"}) {
        // Cleared in each pass, so that the count of 1 below belongs to this opening alone.
        m_Log.Clear();
        HelpPanel* panel = OpenFor(type);
        ASSERT_NE(panel, nullptr) << type;
        EXPECT_EQ(panel->_play.Get(), nullptr);
        EXPECT_EQ(panel->Content->Owner().ChildCount(), 0);
        EXPECT_EQ(m_Log.Count("HelpPanel: no how-to-play demonstration"), 1) << type;
        panel->OnReplayClick();  // nothing to replay
        EXPECT_FALSE(panel->RePlay_MyButton->Owner().ActiveSelf());
        panel->OnGotItClick();
        EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<HelpPanel>() == nullptr; }));
    }
    // The events of both passes are taken together. TwoDots reports showing and closing even with
    // nothing to play, and the type that is no game name adds no event.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Dots_Learn_Page_Show", "Dots_Learn_Click_Close"}));
}

}  // namespace
}  // namespace side_test
