// The home page: tiles, content size, the tap into a game's info page, the remembered scroll.
#include "hub/home/home_panel.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/scroll_math.h"
#include "framework/runtime/engine_event_id.h"
#include "hub/info/game_info_panel.h"
#include "tests/hub/nav/hub_fixture.h"

namespace hub_test {
namespace {

using hub::HomePanel;

// Two tiles share a row, and the coming-soon tile counts as one more: 27 games make 28 tiles in 14
// rows, 914 + 13 * 624 = 9026. A 28th game starts a fifteenth row (9650), which a 29th then fills
// without adding height.
TEST(HomeContentTest, HeightCountsTheComingSoonTile) {
    struct Case { int games; float height; };
    for (const Case c : {Case{0, 914}, Case{1, 914}, Case{2, 1538}, Case{27, 9026}, Case{28, 9650}, Case{29, 9650}}) {
        EXPECT_EQ(HomePanel::ContentHeight(c.games), c.height) << c.games;
    }
}

// Opens the home page on a list of 27 games held by the fixture's links, which also keep the
// remembered scroll position. Tests change the list or the scroll before opening, then tap tiles
// or buttons and compare the lines logged in m_Lines, clearing those from the opening first where
// the whole log is compared.
class HomePanelTest : public HubFixture {
protected:
    HomePanelTest() {
        // The id equals the number of the game type, so list index i holds id i + 1: Chess, with
        // id 17, is at index 16.
        for (int i = 1; i <= 27; ++i) m_Links->list.push_back(Entry(i, std::string(fw::EnumToString(static_cast<hub::GameType>(i)))));
    }
    HomePanel* Open(fw::PanelArgs args = {}) { return OpenAndShow<HomePanel>(std::move(args)); }
};

TEST_F(HomePanelTest, OneTilePerGameInListOrderThenTheComingSoonTile) {
    // The list is changed before the page opens, since the tiles are built from it then.
    m_Links->list[0].collect = true;
    m_Links->list[1].background = "not a colour";
    m_Links->list[2].background = "#336699";
    HomePanel* home = Open();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->_list.size(), 27u);
    EXPECT_EQ(home->Content->SizeDelta(), (engine::Vector2{1080, 9026}));
    const engine::SceneObject& grid = home->GameItems->Owner();
    ASSERT_EQ(grid.ChildCount(), 28);
    for (int i = 0; i < 27; ++i) EXPECT_EQ(home->_list[static_cast<std::size_t>(i)]->config().id, i + 1);
    // The last tile is not a game: it has no GameItem and is missing from _list, hence 28 children
    // for 27 entries.
    EXPECT_EQ(grid.Child(27)->GetComponent<hub::GameItem>(), nullptr);

    hub::GameItem& first = *home->_list[0];
    EXPECT_EQ(first.title->GetText(), "ColorConnect");
    EXPECT_TRUE(first.collect->ActiveSelf());
    EXPECT_FALSE(home->_list[1]->collect->ActiveSelf());
    // A background that is no colour leaves the tile white instead of failing.
    EXPECT_EQ(home->_list[1]->background->GetColor(), engine::Color::White());
    EXPECT_NEAR(home->_list[2]->background->GetColor().b, 0.6f, 0.01f);
}

TEST_F(HomePanelTest, TilesAreNamedByTheirTypeAndScrollIntoViewCentresOneWithinTheEdges) {
    HomePanel* home = Open();
    const engine::SceneObject& grid = home->GameItems->Owner();
    EXPECT_EQ(grid.Child(0)->Name(), "Item_ColorConnect");
    EXPECT_EQ(grid.Child(16)->Name(), "Item_Chess");
    engine::ScrollRect& scroll = *home->Scroll_ScrollRect;
    const engine::RectTransform& view = *scroll.viewport;
    const auto tile = [&](int i) -> const engine::RectTransform& {
        return static_cast<const engine::RectTransform&>(grid.Child(i)->GetTransform());
    };
    // Brings a tile's corners into the viewport's own space, so its centre can be compared with
    // the viewport's.
    const auto centreInView = [&](int i) { return engine::BoundsInView(view.WorldToLocal(), tile(i).WorldCorners()).Center(); };

    ASSERT_TRUE(scroll.ScrollIntoView(tile(16)));  // Chess, in the ninth of fourteen rows
    EXPECT_NEAR(centreInView(16).y, view.GetRect().center().y, 0.5f);
    // Leftover speed would carry the list away from the tile again.
    EXPECT_EQ(scroll.Velocity(), engine::Vector2{});
    ASSERT_TRUE(scroll.ScrollIntoView(tile(26)));  // the last row: only down to the bottom edge
    // The normalized position is 0 at the bottom edge and 1 at the top.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4);
    ASSERT_TRUE(scroll.ScrollIntoView(tile(1)));   // the first row: back up to the top edge
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4);
    // The settings button is no tile of the list, and the call answers false for it.
    EXPECT_FALSE(scroll.ScrollIntoView(static_cast<const engine::RectTransform&>(home->Settings->Owner().GetTransform())));
}

TEST_F(HomePanelTest, TileTapOpensTheInfoPageWithEasyAndClosesHomeATenthLater) {
    HomePanel* home = Open();
    home->Scroll_ScrollRect->SetVerticalNormalizedPosition(0.4f);
    // Read back instead of repeating 0.4, so the comparison does not depend on the setter's
    // rounding.
    const float saved = home->Scroll_ScrollRect->VerticalNormalizedPosition();
    m_Lines.clear();
    home->_list[16]->OnGameItemClick();  // Chess
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"PageTransition", "Event:Home_Click_Chess", "Event:User_Game_Enter"}));
    EXPECT_FLOAT_EQ(m_Links->scroll, saved);
    // The page is still there after 0.05 s and gone after 0.12 s, which brackets the delay of a
    // tenth.
    Advance(0.05f);
    EXPECT_NE(Mgr().FindPanel<HomePanel>(), nullptr);
    Advance(0.07f);
    EXPECT_EQ(Mgr().FindPanel<HomePanel>(), nullptr);
    hub::GameInfoPanel* info = nullptr;
    // The page can be found before it has finished opening, so both conditions are awaited; the
    // assignment inside keeps the pointer for the checks below.
    ASSERT_TRUE(PumpUntil([&] { return (info = Mgr().FindPanel<hub::GameInfoPanel>()) && info->hasOpen(); }));
    EXPECT_EQ(info->GetGameDifficulty(), hub::GameDifficulty::Easy);
    EXPECT_EQ(info->config()->id, 17);
}

TEST_F(HomePanelTest, TypesWithoutAPrefixReportNoHomeClick) {
    m_Links->list = {Entry(11, "BubbleShooter"), Entry(16, "Mancala")};
    HomePanel* home = Open();
    m_Lines.clear();
    // No time passes between the two taps, so both reach tiles of the same open page.
    home->_list[0]->OnGameItemClick();
    home->_list[1]->OnGameItemClick();
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"PageTransition", "Event:User_Game_Enter", "PageTransition",
                                                 "Event:User_Game_Enter"}));
}

TEST_F(HomePanelTest, ScrollIsRestoredOnlyWhenOpenedWithTheGameLeft) {
    // Opening without arguments starts at the top even though a position is stored; passing the
    // type of the game just left is what brings 0.25 back.
    m_Links->scroll = 0.25f;
    HomePanel* home = Open();
    EXPECT_FLOAT_EQ(home->Scroll_ScrollRect->VerticalNormalizedPosition(), 1.0f);
    Mgr().ClosePanel<HomePanel>();
    PumpUntil([this] { return Mgr().FindPanel<HomePanel>() == nullptr; });
    home = Open({std::any(hub::GameType::Chess)});
    EXPECT_NEAR(home->Scroll_ScrollRect->VerticalNormalizedPosition(), 0.25f, 1e-4);
}

TEST_F(HomePanelTest, FirstHomePageShowGoesOutOncePerArming) {
    // Arms the event. The first opening uses the flag up, so the second one sends nothing.
    fw::CSecurePrefs::SetBool("game_need_send_enter_home", true, true);
    Open();
    Mgr().ClosePanel<HomePanel>();
    PumpUntil([this] { return Mgr().FindPanel<HomePanel>() == nullptr; });
    Open();
    EXPECT_EQ(CountOf("Event:First_Home_Page_Show"), 1u);
}

TEST_F(HomePanelTest, TitleKeyFollowsLanguageChangesAndAPlainTitleStays) {
    m_Links->list = {Entry(1, "ColorConnect"), Entry(2, "TwoDots")};
    m_Links->list[0].title_key = "ColorConnect_Title";
    HomePanel* home = Open();
    hub::GameItem& keyed = *home->_list[0];
    hub::GameItem& plain = *home->_list[1];
    EXPECT_EQ(keyed.title->GetText(), "no_ColorConnect_Title");
    // Overwriting both texts shows that the language event really writes them again: the keyed
    // title is looked up anew, with "no_" before a key that has no text, and the plain one is set
    // back to its title.
    keyed.title->SetText("stale");
    plain.title->SetText("stale");
    fw::TSingleton<fw::EnumEventSystem>::S().Send(fw::EngineEventID::OnLanguageChange);
    EXPECT_EQ(keyed.title->GetText(), "no_ColorConnect_Title");
    EXPECT_EQ(plain.title->GetText(), "TwoDots");
}

TEST_F(HomePanelTest, SettingsAndFeedbackButtons) {
    HomePanel* home = Open();
    m_Lines.clear();
    home->OnSettingClick();
    home->OnFeedbackClick();
    home->OnRemoveAdsClick();
    // The tap on remove ads leaves no line in the log.
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"OpenSettings", "OpenFeedback", "Event:Feedback_Click"}));
}

}  // namespace
}  // namespace hub_test
