// The game-info page: the play gate, the layout by type, the buttons and their events, the slider.
#include "hub/info/game_info_panel.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"
#include "hub/home/home_panel.h"
#include "hub/nav/event_names.h"
#include "tests/hub/nav/test_game_panels.h"

namespace hub_test {
namespace {

using hub::DifficultySlider;
using hub::GameDifficulty;
using hub::GameInfoPanel;
using hub::GameType;

TEST(DifficultySliderTest, ReleasedValuesSettleOnTheNearestStopTiesGoingDown) {
    struct Case { float value, stop; };
    for (const Case c : {Case{0, 0}, Case{0.49f, 0}, Case{0.5f, 0}, Case{0.51f, 1}, Case{1.49f, 1}, Case{1.5f, 1},
                         Case{1.51f, 2}, Case{2, 2}}) {
        EXPECT_EQ(DifficultySlider::SettleTarget(c.value), c.stop) << c.value;
    }
    // Indices outside 0 to 2 give None and are not clamped to the nearest difficulty.
    for (const auto& [index, d] : {std::pair{0, GameDifficulty::Easy}, {1, GameDifficulty::Medium}, {2, GameDifficulty::Hard},
                                   {3, GameDifficulty::None}, {-1, GameDifficulty::None}}) {
        EXPECT_EQ(GameInfoPanel::IndexToDifficulty(index), d);
    }
}

// Opens the info page for a given game entry and difficulty, on top of test game pages that a
// successful play can open. The slider is driven through its pointer handlers: Press, Drag and
// Release turn a slider value into a screen point and hand it over, so no event system takes part.
// Results are read from the logged lines, the page's widgets and the pages the manager finds.
class GameInfoPanelTest : public HubFixture {
protected:
    GameInfoPanelTest() { AddTestGamePanels(m_Dir.Path()); }
    GameInfoPanel* Open(const hub::GameConfig& config, GameDifficulty d = GameDifficulty::Easy) {
        return OpenAndShow<GameInfoPanel>({std::any(config), std::any(d)});
    }
    // A missing button counts as hidden. Only the button's own active flag is read, not that of
    // its parents.
    static bool Shown(const fw::MyButton* b) { return b && b->Owner().ActiveSelf(); }
    // The screen point over the slider's value `v`.
    engine::Vector2 ScreenAt(DifficultySlider& s, float v) {
        // Values run from 0 to 2, so v / 2 is the share of the track: 1 lies midway between minX
        // and maxX.
        const float x = s.minX() + (s.maxX() - s.minX()) * v / 2;
        // The handlers take screen positions, so the point goes from the content's space to the
        // world and then through the UI camera.
        const engine::Vector3 world = s.content->TransformPoint({x, 0, 0});
        return engine::RectTransformUtility::WorldToScreenPoint(Mgr().uiRoot()->uiCamera(), world);
    }
    void Press(DifficultySlider& s, float v) {
        engine::PointerEventData e;
        e.position = ScreenAt(s, v);
        s.OnPointerDown(e);
    }
    void Drag(DifficultySlider& s, float v) {
        engine::PointerEventData e;
        e.position = ScreenAt(s, v);
        s.OnDrag(e);
    }
    void Release(DifficultySlider& s, float v) {
        engine::PointerEventData e;
        e.position = ScreenAt(s, v);
        s.OnPointerUp(e);
    }
};

TEST_F(GameInfoPanelTest, WaterSortWithEveryEasyLevelPassedIsConqueredAndMediumPlays) {
    // The stored level is the one to play next: 101 with 100 levels means that Easy is finished,
    // while 7 leaves Medium open.
    m_Links->levels[{GameType::WaterSort, GameDifficulty::Easy}] = 101;
    m_Links->levels[{GameType::WaterSort, GameDifficulty::Medium}] = 7;
    GameInfoPanel* info = Open(Entry(5, "WaterSort", 100, 100, 100));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(Shown(info->PlayLevel.Get()));
    EXPECT_TRUE(Shown(info->Help.Get()));
    EXPECT_FALSE(Shown(info->Play.Get()));
    EXPECT_FALSE(info->canPlay());
    EXPECT_EQ(info->PlayLevelText->GetText(), "no_Difficulty_Conquered");
    m_Lines.clear();
    info->OnPlayClick();
    // A tap on a conquered difficulty gives the toast alone, with no transition and no start
    // event.
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Toast:no_Finished_Toast 2.5"}));
    // Longer than the two tenths a game takes to open after a tap, so a start by mistake would be
    // seen.
    Advance(0.5f);
    EXPECT_EQ(Mgr().FindPanel<WaterSortPanel>(), nullptr);
    EXPECT_NE(Mgr().FindPanel<GameInfoPanel>(), nullptr);

    // Index 1 is Medium. The change alone refreshes the button's text and canPlay, without
    // reopening the page.
    info->OnDifficultySliderValueChanged(1, engine::Color::White());
    EXPECT_TRUE(info->canPlay());
    EXPECT_EQ(info->PlayLevelText->GetText(), "no_Difficulty_Play");
    m_Lines.clear();
    info->OnPlayClick();
    // The difficulty event is logged before the transition and the start, the reverse of the order
    // for Chess below.
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Event:WaterSort_Difficulty_Play difficulty=medium", "Transition:auto",
                                                 "Event:User_Game_Start"}));
    WaterSortPanel* game = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (game = Mgr().FindPanel<WaterSortPanel>()) && game->hasOpen(); }));
    // The chosen difficulty is handed on to the game page, and the info page is gone by the time
    // the game is open.
    EXPECT_EQ(game->difficulty, GameDifficulty::Medium);
    EXPECT_EQ(Mgr().FindPanel<GameInfoPanel>(), nullptr);
}

TEST_F(GameInfoPanelTest, ChessShowsBotAndFriendAndReportsTheStartBeforeTheBotEvent) {
    // Opened with Hard, which comes back as "difficulty=hard" in the bot event.
    GameInfoPanel* info = Open(Entry(17, "Chess"), GameDifficulty::Hard);
    EXPECT_TRUE(Shown(info->Bot.Get()));
    EXPECT_TRUE(Shown(info->Friend.Get()));
    EXPECT_FALSE(Shown(info->Play.Get()));
    EXPECT_FALSE(Shown(info->Help.Get()));
    EXPECT_TRUE(info->Content->Enabled());
    EXPECT_EQ(info->Content->GetTransform().LocalPosition().y, 116);
    m_Lines.clear();
    info->OnBotClick();
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Transition:auto", "Event:User_Game_Start",
                                                 "Event:Chess_Difficulty_WtihBot_Play difficulty=hard"}));
    // The info page closes a tenth after the tap, the game two tenths after it.
    Advance(0.12f);
    // 0.12 s lies between the two delays, so for this moment neither page exists.
    EXPECT_EQ(Mgr().FindPanel<GameInfoPanel>(), nullptr);
    EXPECT_EQ(Mgr().FindPanel<ChessPanel>(), nullptr);
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<ChessPanel>() != nullptr; }));
}

TEST_F(GameInfoPanelTest, AGameNotBuiltGivesTheComingSoonToastAndThePageStays) {
    // Types no game registered here: a level game's Play, a two-player game's Computer and Friend.
    struct Case { hub::GameConfig entry; std::vector<void (GameInfoPanel::*)()> taps; };
    for (const Case& c : {Case{Entry(1, "ColorConnect", 100, 100, 100), {&GameInfoPanel::OnPlayClick}},
                          Case{Entry(9, "TicTacToe"), {&GameInfoPanel::OnBotClick, &GameInfoPanel::OnFriendClick}}}) {
        // The test depends on these types having no game; should one be registered, it stops here
        // and not at a puzzling toast mismatch.
        ASSERT_TRUE(hub::GameHelper::IsComingSoon(c.entry.GetGameType())) << c.entry.type;
        GameInfoPanel* info = Open(c.entry);
        m_Lines.clear();
        for (auto tap : c.taps) (info->*tap)();
        Advance(0.3f);
        // One toast for each tap and no other line: neither a transition nor a start event is
        // logged.
        EXPECT_EQ(m_Lines, std::vector<std::string>(c.taps.size(), "Toast:More games coming soon 2.5")) << c.entry.type;
        // Compared with the pointer from the opening, so that a closed and reopened page would not
        // pass.
        EXPECT_EQ(Mgr().FindPanel<GameInfoPanel>(), info);
        Mgr().ClosePanel<GameInfoPanel>();
        ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<GameInfoPanel>() == nullptr; }));
    }
}

TEST_F(GameInfoPanelTest, EventNamesFollowTheTypeTables) {
    struct Case { const char* type; const char* back; bool help; };
    // The names follow no single pattern: TwoDots writes "DifficultyClick" in one word,
    // ColorConnect separates the two. Snake has a return event but none for help, and Mancala has
    // neither.
    for (const Case c : {Case{"TwoDots", "Event:Dots_DifficultyClick_Return", true},
                         Case{"ColorConnect", "Event:Connect_Difficulty_Click_Return", true},
                         Case{"Snake", "Event:Snake_Difficulty_Click_Return", false},
                         Case{"Mancala", nullptr, false}}) {
        GameInfoPanel* info = Open(Entry(1, c.type));
        m_Lines.clear();
        info->OnHelpClick();
        EXPECT_EQ(Logged("Event:" + std::string(hub::AnalyticsPrefix(info->config()->GetGameType())) + "_Difficulty_Click_Learn"),
                  c.help) << c.type;
        info->OnCloseClick();
        // Where a return event exists it is the last line; without one the page transition is.
        EXPECT_EQ(m_Lines.back(), c.back ? std::string(c.back) : "PageTransition") << c.type;
        ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<GameInfoPanel>() == nullptr; }));
        // Closing the info page leads back to the home page, so that is closed too before the next
        // case opens.
        Mgr().ClosePanel<hub::HomePanel>();
    }
}

TEST_F(GameInfoPanelTest, OpeningWithNoneKeepsEasyAndFavouritingMovesHomeToTheTop) {
    GameInfoPanel* info = Open(Entry(12, "Solitaire"), GameDifficulty::None);
    EXPECT_EQ(info->GetGameDifficulty(), GameDifficulty::Easy);
    // A position away from the top, so that both a jump to 1 and an untouched value can be seen.
    m_Links->scroll = 0.3f;
    m_Lines.clear();
    info->OnCollectClick();
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Event:Solitaire_Difficulty_Favorites", "AddCollect:12"}));
    EXPECT_FLOAT_EQ(m_Links->scroll, 1.0f);
    EXPECT_EQ(info->CollectIcon->GetColor(), info->collectSelected);
    m_Links->scroll = 0.3f;
    info->OnCollectClick();
    EXPECT_EQ(m_Lines.back(), "Event:Solitaire_Difficulty_Favorites_Cancel");
    // Taking the favourite back does not move the home page: the scroll stays at the 0.3 set just
    // before.
    EXPECT_FLOAT_EQ(m_Links->scroll, 0.3f);
    EXPECT_EQ(info->CollectIcon->GetColor(), info->collectNormal);
}

TEST_F(GameInfoPanelTest, SliderReleasesSettleAndDraggingTruncates) {
    GameInfoPanel* info = Open(Entry(8, "Sudoku"));
    DifficultySlider& s = *info->DifficultySlider_DifficultySlider;
    struct Case { float release; GameDifficulty d; };
    for (const Case c : {Case{0.49f, GameDifficulty::Easy}, Case{0.51f, GameDifficulty::Medium}, Case{1.49f, GameDifficulty::Medium},
                         Case{1.51f, GameDifficulty::Hard}}) {
        // Each case starts with a new press at 0.2, so the drag moves away from a known value
        // wherever the last case settled.
        Press(s, 0.2f);
        Drag(s, c.release);
        // During the drag the value follows the finger without snapping.
        EXPECT_NEAR(s.value, c.release, 1e-3) << c.release;
        Release(s, c.release);
        // Time for the knob to glide to its stop after the release.
        Advance(0.3f);
        EXPECT_EQ(info->GetGameDifficulty(), c.d) << c.release;
        EXPECT_NEAR(s.value, DifficultySlider::SettleTarget(c.release), 1e-4);
    }
    Press(s, 1.0f);
    Drag(s, 1.7f);
    // While dragging, the fraction is cut off: 1.7 counts as 1, Medium. The release goes to the
    // nearest stop instead, 2, and so ends at Hard.
    EXPECT_EQ(info->GetGameDifficulty(), GameDifficulty::Medium);
    EXPECT_TRUE(s.touching());
    Release(s, 1.7f);
    Advance(0.3f);
    EXPECT_EQ(info->GetGameDifficulty(), GameDifficulty::Hard);
    // The knob sits at the stop; the bar reaches it.
    EXPECT_NEAR(s.point->LocalPosition().x, s.maxX(), 1e-2);
    // The bar spans from minX to the knob, plus BorderSize; at the last stop that is the whole
    // track.
    EXPECT_NEAR(s.slider->SizeDelta().x, s.maxX() - s.minX() + DifficultySlider::BorderSize, 1e-2);
}

// Each opening places the knob and the bar at the difficulty it opens with, the first opening and
// a reopening of the same page alike.
TEST_F(GameInfoPanelTest, TheKnobFollowsTheDifficultyOnEveryOpening) {
    // Medium comes again after Hard, so the last opening has to move the knob back and cannot pass
    // with the place left by the one before.
    for (const GameDifficulty d : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard, GameDifficulty::Medium}) {
        // The difficulties are numbered from 1 at Easy, the slider's values from 0: Hard, 3,
        // stands at 2.
        const float v = static_cast<float>(static_cast<int>(d) - 1);
        GameInfoPanel* info = Open(Entry(8, "Sudoku"), d);
        ASSERT_NE(info, nullptr);
        Advance(0.1f);
        DifficultySlider& s = *info->DifficultySlider_DifficultySlider;
        // Worked out from the track's ends: Medium, with v = 1, belongs exactly midway.
        const float x = s.minX() + (s.maxX() - s.minX()) * v / 2;
        EXPECT_NEAR(s.value, v, 1e-4) << v;
        EXPECT_NEAR(s.point->LocalPosition().x, x, 1e-2) << v;
        EXPECT_NEAR(s.slider->SizeDelta().x, x - s.minX() + DifficultySlider::BorderSize, 1e-2) << v;
        info->OnCloseClick();
        ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<GameInfoPanel>() == nullptr; }));
        Mgr().ClosePanel<hub::HomePanel>();
    }
}

}  // namespace
}  // namespace hub_test
