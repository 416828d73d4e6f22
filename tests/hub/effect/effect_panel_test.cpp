/*
 * Drives the shipped effect panel through its public calls and checks three results: which
 * children are visible, what was asked of the services, and which game events reached the bus.
 * Buttons are pressed by calling the dialogs' handlers directly. Service calls collect in m_Rec
 * for the whole test unless cleared, while a GameEventLog hears only what is sent after it was
 * made. Time moves only when a test steps frames, so delays and fades are checked at exact frame
 * counts.
 */
#include "hub/effect/effect_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/effect/game_finished_dialog.h"
#include "hub/effect/game_toast.h"
#include "hub/effect/game_over_dialog.h"
#include "hub/effect/game_review_dialog.h"
#include "hub/effect/level_dialogs.h"
#include "hub/effect/outcome_dialogs.h"
#include "hub/effect/prompts.h"
#include "tests/hub/effect/effect_fixture.h"

namespace {

using effect_test::EffectPanelFixture;
using effect_test::GameEventLog;
using hub::GameDifficulty;
using hub::GameEvent;
using hub::GameModel;
using hub::GameResult;
using hub::GameType;
using Names = std::vector<std::string>;

// Opens the panel in a member initialiser. The base constructor has finished by then, so templates
// and recording links are in place, and each test body begins with a loaded panel.
class EffectPanelTest : public EffectPanelFixture {
protected:
    hub::EffectPanel& m_Panel = Open();
};

TEST_F(EffectPanelTest, StartsWithEveryChildHiddenAndAllFourteenBound) {
    EXPECT_TRUE(Visible(m_Panel).empty());
    // Samples five bindings of different component types; the absence of the log line below speaks
    // for the rest.
    EXPECT_TRUE(m_Panel.PageTransition_PageTransition && m_Panel.Message_GameToast && m_Panel.StartNewGame_RestartGame &&
                m_Panel.GameFailed_CanvasGroup && m_Panel.NextPuzzle_NextPuzzle);
    EXPECT_FALSE(m_Capture.Contains("auto init UI failed"));
}

TEST_F(EffectPanelTest, ResultDialogFollowsGameTypeAndResult) {
    // The type alone decides for most games. WordGuess also needs the result: Lost shows
    // +GameFailed, Win shows +PlayNext, and Draw or None show nothing. NumberPuzzle shows
    // +PlayNext even when lost.
    const struct {
        GameType type;
        GameResult result;
        Names visible;
    } cases[] = {
        {GameType::None, GameResult::Win, {}},
        {GameType::HammerHit, GameResult::Win, {}},
        {GameType::FruitDuel, GameResult::Lost, {}},
        {GameType::BubbleShooter, GameResult::Win, {}},
        {GameType::Mancala, GameResult::Win, {}},
        {GameType::WordGuess, GameResult::Draw, {}},
        {GameType::WordGuess, GameResult::None, {}},
        {GameType::WordGuess, GameResult::Lost, {"+GameFailed"}},
        {GameType::WordGuess, GameResult::Win, {"+PlayNext"}},
        {GameType::NumberPuzzle, GameResult::Lost, {"+PlayNext"}},
        {GameType::Solitaire, GameResult::None, {"+PlayNext"}},
        {GameType::Minesweeper, GameResult::Win, {"+PlayNext"}},
        {GameType::Sudoku, GameResult::Lost, {"+GameReview"}},
        {GameType::Watermelon, GameResult::Win, {"+GameOver"}},
        {GameType::SoundMemory, GameResult::Lost, {"+GameReview"}},
        {GameType::Block, GameResult::Draw, {"+GameReview"}},
        {GameType::Game2048, GameResult::Lost, {"+GameOver"}},
        {GameType::Snake, GameResult::None, {"+GameOver"}},
        {GameType::HiddenGhosts, GameResult::Win, {"+GameOver"}},
        {GameType::TicTacToe, GameResult::Draw, {"+GameFinished"}},
        {GameType::Checkers, GameResult::Lost, {"+GameFinished"}},
        {GameType::KnifeThrower, GameResult::Win, {"+GameFinished"}},
        {GameType::TwoDots, GameResult::Win, {"+NextPuzzle"}},
    };
    // m_Rec.levels is empty here, so the saved level is 0 and TwoDots is not past its last level:
    // it gets the banner and not the all-passed dialog.
    const hub::GameConfig config;
    for (const auto& c : cases) {
        // Hides the dialog of the case before; otherwise it could be counted among the names of a
        // case that expects none.
        m_Panel.RemoveEffect();
        m_Panel.InitGameFinished(&config, c.type, c.result, GameModel::Bot, GameDifficulty::Easy);
        EXPECT_EQ(Visible(m_Panel), c.visible) << fw::EnumToString(c.type) << " " << fw::EnumToString(c.result);
    }
}

TEST_F(EffectPanelTest, AllLevelsPassedDialogComesTwoTenthsLaterOnlyPastTheLastLevel) {
    hub::GameConfig config;
    config.easy = 20;
    // The list has 20 Easy levels. A saved level of 20 means that the last one is still to be
    // played; only 21, one more than the count, means that all are passed.
    m_Rec.levels[{GameType::ColorConnect, GameDifficulty::Easy}] = 20;
    m_Panel.InitGameFinished(&config, GameType::ColorConnect, GameResult::Win, GameModel::None, GameDifficulty::Easy);
    EXPECT_EQ(Visible(m_Panel), Names{"+NextPuzzle"}) << "saved level 20: the banner at once";

    m_Panel.RemoveEffect();
    m_Rec.levels[{GameType::ColorConnect, GameDifficulty::Easy}] = 21;
    m_Panel.InitGameFinished(&config, GameType::ColorConnect, GameResult::Win, GameModel::None, GameDifficulty::Easy);
    // 9 frames are 0.15 s, short of the 0.2 s delay; the 6 frames of the next Run bring it to 0.25
    // s, past it.
    Run(0.15f);
    EXPECT_TRUE(Visible(m_Panel).empty());
    Run(0.1f);
    EXPECT_EQ(Visible(m_Panel), Names{"+PassedPuzzle"});
    EXPECT_EQ(m_Rec.events.back(), "Connect_Level_Finished_Page_Show|difficulty=easy");

    // The count is taken from the difficulty asked for: saved level 6 is past the 5 Hard levels.
    config.hard = 5;
    m_Rec.levels[{GameType::ChessPuzzle, GameDifficulty::Hard}] = 6;
    EXPECT_TRUE(m_Panel.CheckPassedPuzzle(&config, GameType::ChessPuzzle, GameDifficulty::Hard));
    EXPECT_FALSE(m_Panel.CheckPassedPuzzle(&config, GameType::Sudoku, GameDifficulty::Hard)) << "not a level game";
}

TEST_F(EffectPanelTest, MissingListEntryAnswersNotPassedWithAnError) {
    // A saved level this high would normally count as passed. Without a list entry there is no
    // count to compare it with, so the ordinary banner appears and the error is logged.
    m_Rec.levels[{GameType::WaterSort, GameDifficulty::Easy}] = 99;
    m_Panel.InitGameFinished(nullptr, GameType::WaterSort, GameResult::Win, GameModel::None, GameDifficulty::Easy);
    EXPECT_EQ(Visible(m_Panel), Names{"+NextPuzzle"});
    EXPECT_TRUE(m_Capture.Contains("no game list entry for WaterSort"));
}

TEST_F(EffectPanelTest, SudokuRestartUsesItsOwnPrompt) {
    m_Panel.ShowRestartGame(GameType::Sudoku);
    EXPECT_EQ(Visible(m_Panel), Names{"+StartNewGame"});
    // Clears the first prompt, so that the next check sees only the one chosen for Chess.
    m_Panel.RemoveEffect();
    m_Panel.ShowRestartGame(GameType::Chess);
    EXPECT_EQ(Visible(m_Panel), Names{"+RestartGame"});
}

TEST_F(EffectPanelTest, BannerSendsToNextPuzzleAfterOneAndAHalfSecondsEvenWhenRemoved) {
    // Made before the banner is shown, so an event sent too early would be caught as well.
    GameEventLog bus;
    hub::NextPuzzle& banner = *m_Panel.NextPuzzle_NextPuzzle;
    // With no stars the entry animation has an empty list to go through and must still move the
    // title and fade the background in.
    banner.stars.clear();
    m_Panel.InitGameFinished(nullptr, GameType::DrawOneLine, GameResult::Win, GameModel::None, GameDifficulty::Easy);
    EXPECT_EQ(m_Rec.sounds, Names{"level_passed"});
    EXPECT_EQ(m_Rec.events, Names{"Line_Ending_Show"});
    Run(0.5f);
    EXPECT_GT(banner.background->GetColor().a, 0) << "the entry animation runs without stars";
    EXPECT_LT(banner.title->LocalPosition().x, 1080);
    // Hiding the banner must not cancel the pending event, since the game waits for it to load its
    // next puzzle.
    m_Panel.RemoveEffect();
    // 30 and 57 frames make 1.45 s, still before the event; 6 more make 1.55 s, by which time it
    // has been sent exactly once.
    Run(0.95f);
    EXPECT_TRUE(bus.sent.empty());
    Run(0.1f);
    EXPECT_EQ(bus.sent, std::vector<GameEvent>{GameEvent::ToNextPuzzle});
}

TEST_F(EffectPanelTest, BannerHidesWhenItsBackgroundHasFadedOut) {
    m_Panel.InitGameFinished(nullptr, GameType::TwoDots, GameResult::Win, GameModel::None, GameDifficulty::Easy);
    // The banner is still active at 1.7 s and gone at 1.9 s, without any call to RemoveEffect.
    Run(1.7f);
    EXPECT_EQ(Visible(m_Panel), Names{"+NextPuzzle"});
    Run(0.2f);
    EXPECT_TRUE(Visible(m_Panel).empty());
}

TEST_F(EffectPanelTest, BannerTitleComesToRestAtItsPlaceOverTheCircleAtEachShowing) {
    hub::NextPuzzle& banner = *m_Panel.NextPuzzle_NextPuzzle;
    // Read before the first showing, because the animation moves the title and changes the
    // circle's alpha.
    const engine::Vector3 rest = banner.title->LocalPosition();
    const engine::Color disc = banner.circle->GetColor();
    // The second round shows that a showing leaves nothing behind: a rest position taken from a
    // moved title would drift here.
    for (int showing = 0; showing < 2; ++showing) {
        banner.ShowNextPuzzle(GameType::WaterSort);
        // At 0.5 s the title is still to the right of its place; at 1.2 s it has arrived.
        Run(0.5f);
        EXPECT_GT(banner.title->LocalPosition().x, rest.x + 1) << "still coming in, showing " << showing;
        Run(0.7f);
        EXPECT_NEAR(banner.title->LocalPosition().x, rest.x, 1e-3f) << showing;
        EXPECT_NEAR(banner.title->LocalPosition().y, rest.y, 1e-3f) << showing;
        const engine::Color c = banner.circle->GetColor();
        // Alpha is set to 1 on both sides to compare the colour alone; the animated alpha has its
        // own check below.
        EXPECT_EQ((engine::Color{c.r, c.g, c.b, 1}), (engine::Color{disc.r, disc.g, disc.b, 1})) << "the circle keeps its colour";
        EXPECT_NEAR(c.a, hub::NextPuzzle::kCircleAlpha, 1e-3f);
        // Reaches 2.2 s, when the banner has hidden itself, so the next showing starts from a
        // hidden banner.
        Run(1.0f);
        EXPECT_TRUE(Visible(m_Panel).empty());
    }
}

TEST_F(EffectPanelTest, WithFourStarsTheLastLightsAtNineTenths) {
    hub::NextPuzzle& banner = *m_Panel.NextPuzzle_NextPuzzle;
    // Replaces the template's stars with four plain images, so the timing is tested for a known
    // number of them.
    banner.stars.clear();
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& star = engine::SceneObject::Create("Star" + std::to_string(i), &banner.Owner());
        banner.stars.emplace_back(&star.AddComponent<engine::Image>());
    }
    banner.ShowNextPuzzle(GameType::WaterSort);
    // The time at which each star first shows, frame by frame.
    std::vector<double> lights(4, -1);
    // 72 frames are 1.2 s, enough for the last star at 0.9 s with some margin.
    for (int frame = 1; frame <= 72; ++frame) {
        m_Runtime.Step();
        for (std::size_t i = 0; i < 4; ++i) {
            // The check for a negative value keeps the first time and ignores later frames, in
            // which the star stays lit.
            if (lights[i] < 0 && banner.stars[i]->GetColor().a > 0) lights[i] = frame / 60.0;
        }
    }
    // Sorted so that the test does not depend on which star lights first; from here k is the place
    // in the order of lighting. A star that never lit keeps -1, sorts to the front and fails the
    // lower bound of 0.
    std::sort(lights.begin(), lights.end());
    const double frame = 1 / 60.0;
    for (std::size_t k = 0; k < 4; ++k) {
        // The stars light 0.3 s apart with up to two frames of tolerance: for k = 3 that is from
        // 0.9 s to about 0.933 s.
        EXPECT_GE(lights[k], 0.3 * k) << "star " << k;
        EXPECT_LE(lights[k], 0.3 * k + 2 * frame) << "star " << k;
    }
}

TEST_F(EffectPanelTest, ScoreDialogUpdatesBestsAndShowsTheDifficulty) {
    hub::GameOver& dialog = *m_Panel.GameOver_GameOver;
    // A generated sprite gives the icon check below a definite picture to compare with.
    dialog.easy = engine::sprites::Circle(32);
    // In order: the score, today's best, the week's best and the all-time best.
    m_Rec.scores = {120, 300, 400, 900};
    m_Panel.InitGameFinished(nullptr, GameType::Game2048, GameResult::Lost, GameModel::None, GameDifficulty::Easy);
    EXPECT_EQ(m_Rec.scoreUpdates.size(), 1u);
    EXPECT_EQ(dialog.score->GetText(), "120");
    EXPECT_EQ(dialog.todayMaxScore->GetText(), "300");
    EXPECT_EQ(dialog.allTimeMaxScore->GetText(), "900");
    EXPECT_EQ(dialog.difficultyIcon->GetSprite(), dialog.easy);
    EXPECT_EQ(dialog.difficultyText->GetText(), "text:Gamepage_Easy");
    EXPECT_EQ(m_Rec.sounds, Names{"game_finished"});
    EXPECT_EQ(m_Rec.events, Names{"NumberSlide_Ending_Show"});

    // Shown over the 2048 result with difficulty None, so the icon and caption left from Easy must
    // survive, and no further score update may be requested.
    m_Panel.InitGameFinished(nullptr, GameType::Snake, GameResult::Win, GameModel::None, GameDifficulty::None);
    EXPECT_EQ(m_Rec.scoreUpdates.size(), 1u) << "snake stores its own bests";
    EXPECT_EQ(dialog.difficultyIcon->GetSprite(), dialog.easy) << "None keeps the previous icon";
    EXPECT_EQ(dialog.difficultyText->GetText(), "text:Gamepage_Easy");
    EXPECT_EQ(m_Rec.events.size(), 1u) << "snake logs nothing when shown";

    // Made only now, so it holds nothing but what Play Again sends.
    GameEventLog bus;
    // The logged name follows the game shown last, here Snake, and the button also hides the
    // dialog.
    dialog.OnPlayAgain();
    EXPECT_EQ(bus.sent, std::vector<GameEvent>{GameEvent::PlayAgain});
    EXPECT_EQ(m_Rec.events.back(), "Snake_Ending_Click_PlayAgain");
    EXPECT_TRUE(Visible(m_Panel).empty());
}

TEST_F(EffectPanelTest, TwoPlayerDialogColoursTextsAndEvents) {
    hub::GameFinished& dialog = *m_Panel.GameFinished_GameFinished;
    // The dialog's answer depends on game, opponent and result together. The red and blue
    // backgrounds are expected only for TicTacToe between friends; the other rows keep the bot
    // colour.
    const struct {
        GameType type;
        GameModel model;
        GameResult result;
        engine::Color colour;
        std::string text;  // empty: the message is hidden
        // Empty when showing the dialog logs nothing.
        std::string event;
        // Whether the second message line is shown; in this table only a Chess draw between
        // friends has it.
        bool message2;
    } cases[] = {
        {GameType::TicTacToe, GameModel::Friend, GameResult::Win, dialog.red, "text:Friend_Red_Win", "TICTACTOE_Red_Suc_Show", false},
        {GameType::TicTacToe, GameModel::Friend, GameResult::Lost, dialog.blue, "text:Friend_Blue_Win", "TICTACTOE_Blue_Suc_Show", false},
        {GameType::TicTacToe, GameModel::Friend, GameResult::Draw, dialog.bot, "text:Friend_Draw", "TICTACTOE_Blue_Suc_Show", false},
        {GameType::TicTacToe, GameModel::Bot, GameResult::Draw, dialog.bot, "text:Friend_Draw",
         "TICTACTOE_Ending_Fail_Show|difficulty=medium", false},
        {GameType::Game4InRow, GameModel::Friend, GameResult::Win, dialog.bot, "text:Friend_Red_Win", "Row_Red_Suc_Show", false},
        {GameType::Chess, GameModel::Friend, GameResult::Win, dialog.bot, "text:Friend_White_Win", "Chess_White_Suc_Show", false},
        {GameType::Chess, GameModel::Friend, GameResult::Lost, dialog.bot, "text:Friend_Black_Win", "Chess_Black_Suc_Show", false},
        {GameType::Chess, GameModel::Friend, GameResult::Draw, dialog.bot, "text:Friend_Draw", "", true},
        {GameType::Chess, GameModel::Bot, GameResult::Lost, dialog.bot, "text:Friend_Computer_Lose", "", false},
        {GameType::Yazy, GameModel::Friend, GameResult::Draw, dialog.bot, "text:Friend_Draw", "YAZY_Friend_Draw_Show", false},
    };
    // There is no RemoveEffect between the cases, so each showing must overwrite colour, texts and
    // visibility left by the one before.
    for (const auto& c : cases) {
        // Leaves only this case's event for the comparison below.
        m_Rec.events.clear();
        m_Panel.InitGameFinished(nullptr, c.type, c.result, c.model, GameDifficulty::Medium);
        const std::string label = std::string(fw::EnumToString(c.type)) + " " + std::string(fw::EnumToString(c.result));
        EXPECT_EQ(dialog.background->GetColor(), c.colour) << label;
        EXPECT_EQ(dialog.message->GetText(), c.text) << label;
        // The win view is for beating the computer, and no row of the table does that.
        EXPECT_FALSE(dialog.win->ActiveSelf()) << label;
        EXPECT_EQ(dialog.message2->Owner().ActiveSelf(), c.message2) << label;
        EXPECT_EQ(m_Rec.events, c.event.empty() ? Names{} : Names{c.event}) << label;
    }

    m_Rec.sounds.clear();
    // A win against the computer swaps the views: the win view appears and the message is hidden.
    m_Panel.InitGameFinished(nullptr, GameType::Ludo, GameResult::Win, GameModel::Bot, GameDifficulty::Hard);
    EXPECT_TRUE(dialog.win->ActiveSelf());
    EXPECT_FALSE(dialog.message->Owner().ActiveSelf());
    EXPECT_EQ(m_Rec.sounds, Names{"game_suc_1"});

    GameEventLog bus;
    // Home does three things: it asks the links to leave for the game's type, sends ToHome on the
    // bus and logs the click.
    dialog.OnHome();
    EXPECT_EQ(m_Rec.homes, std::vector<GameType>{GameType::Ludo});
    EXPECT_EQ(bus.sent, std::vector<GameEvent>{GameEvent::ToHome});
    EXPECT_EQ(m_Rec.events.back(), "LUDO_Ending_Click_Home");
}

// The captions the dialog never sets itself (the win view's, the buttons') come from their keys.
TEST_F(EffectPanelTest, TwoPlayerWinViewShowsItsCaptionAndButtonLabels) {
    hub::GameFinished& dialog = *m_Panel.GameFinished_GameFinished;
    m_Panel.InitGameFinished(nullptr, GameType::TicTacToe, GameResult::Win, GameModel::Bot, GameDifficulty::Easy);
    // One frame passes between showing the dialog and reading the captions.
    m_Runtime.Step();
    // Checks the parents too, since a node under a hidden parent would be active by itself and
    // still not be seen.
    ASSERT_TRUE(dialog.win->ActiveInHierarchy());
    const struct {
        const char* path;
        const char* key;
    } captions[] = {{"Win/YouWin", "Friend_You_Win"}, {"Home/Text", "Finished_Home"}, {"Next/Text", "Finished_Next"}};
    for (const auto& c : captions) {
        engine::SceneObject* node = dialog.Owner().Find(c.path);
        ASSERT_NE(node, nullptr) << c.path;
        const auto* text = node->GetComponent<fw::MyTMP>();
        ASSERT_NE(text, nullptr) << c.path;
        // Two empty strings would compare equal below, so an empty caption is ruled out first.
        EXPECT_FALSE(text->GetText().empty()) << c.path;
        // The expected text comes from the real language table and not from the recording links,
        // whose answers start with "text:".
        EXPECT_EQ(text->GetText(), fw::I18NMgr::S().GetCurrentLanguageStr(std::string_view(c.key))) << c.path;
    }
}

TEST_F(EffectPanelTest, ReviveWithoutAnAdvertisementToastsAndStays) {
    GameEventLog bus;
    hub::GameReview& review = *m_Panel.GameReview_GameReview;
    m_Panel.InitGameFinished(nullptr, GameType::Minesweeper, GameResult::Lost, GameModel::None, GameDifficulty::Hard);
    EXPECT_EQ(m_Rec.events, Names{"Minesweeper_Revival_Show|difficulty=hard"});
    // rewardReady is false by default, so the request is refused: the dialog shows a toast for 2.5
    // s and keeps the offer open.
    review.OnAds();
    ASSERT_EQ(m_Rec.messages.size(), 1u);
    EXPECT_EQ(m_Rec.messages[0].first, "text:Gamepage_No_Reward");
    EXPECT_FLOAT_EQ(m_Rec.messages[0].second, 2.5f);
    EXPECT_EQ(m_Rec.events.back(), "Minesweeper_Revival_Click_Save");
    EXPECT_EQ(Visible(m_Panel), Names{"+GameReview"});
    // Sends the reward event by hand. A listener left over from the refused request would react to
    // it and hide the offer.
    fw::EnumEventSystem::S().Send(GameEvent::ReviewRewardEarned);
    EXPECT_EQ(Visible(m_Panel), Names{"+GameReview"}) << "the listener was removed again";

    review.OnNo();
    EXPECT_EQ(m_Rec.events.back(), "Minesweeper_Revival_Click_Thanks");
    EXPECT_TRUE(Visible(m_Panel).empty());
    // Counted and not compared as a whole list, because the bus log also holds the event sent by
    // hand above.
    EXPECT_EQ(std::count(bus.sent.begin(), bus.sent.end(), GameEvent::GameFailed), 1);
}

TEST_F(EffectPanelTest, EarnedRewardHidesTheOfferAndSendsReviewGameOnce) {
    GameEventLog bus;
    m_Rec.rewardReady = true;
    hub::GameReview& review = *m_Panel.GameReview_GameReview;
    m_Panel.InitGameFinished(nullptr, GameType::Block, GameResult::Lost, GameModel::None, GameDifficulty::Easy);
    review.OnAds();
    review.OnAds();  // the same listener: refused, still one
    // The callback is stored, so the test can answer twice: first false, for no reward, then true.
    m_Rec.pendingReward(false);
    EXPECT_EQ(Visible(m_Panel), Names{"+GameReview"}) << "closed early: the offer stays";
    m_Rec.pendingReward(true);
    EXPECT_TRUE(Visible(m_Panel).empty());
    // Two presses were made before the reward, yet only one ReviewGame may follow.
    EXPECT_EQ(std::count(bus.sent.begin(), bus.sent.end(), GameEvent::ReviewGame), 1);
    EXPECT_EQ(m_Rec.events.back(), "BLOCK_Revival_Save_Reward_Show");
    // Once the reward is used, another reward event must not revive the game a second time.
    fw::EnumEventSystem::S().Send(GameEvent::ReviewRewardEarned);
    EXPECT_EQ(std::count(bus.sent.begin(), bus.sent.end(), GameEvent::ReviewGame), 1) << "the listener removed itself";
}

TEST_F(EffectPanelTest, SuccessAndFailureDialogs) {
    GameEventLog bus;
    m_Panel.InitGameFinished(nullptr, GameType::NumberPuzzle, GameResult::Win, GameModel::None, GameDifficulty::Easy);
    EXPECT_EQ(m_Rec.events, Names{"Number_Ending_Show"});
    m_Panel.PlayNext_PlayNext->OnNext();
    // Shown again so that Home is tried on a fresh showing and not on what Next left behind.
    m_Panel.InitGameFinished(nullptr, GameType::NumberPuzzle, GameResult::Win, GameModel::None, GameDifficulty::Easy);
    m_Panel.PlayNext_PlayNext->OnHome();
    // The two entries are the two showings; neither button added one.
    EXPECT_EQ(m_Rec.events.size(), 2u) << "the number puzzle logs nothing on Home or Next";
    EXPECT_EQ(bus.sent, (std::vector<GameEvent>{GameEvent::PlayNext, GameEvent::ToHome}));

    m_Rec.events.clear();
    m_Panel.ShowGameFailed(GameType::Sudoku, GameDifficulty::Medium);
    // The fade starts from fully transparent. 0.55 s is 33 frames, after which the alpha must be
    // exactly 1.
    EXPECT_FLOAT_EQ(m_Panel.GameFailed_CanvasGroup->Alpha(), 0);
    Run(0.55f);
    EXPECT_FLOAT_EQ(m_Panel.GameFailed_CanvasGroup->Alpha(), 1);
    m_Panel.GameFailed_GameFailed->OnNext();
    EXPECT_EQ(m_Rec.events, (Names{"Sudoku_Ending_Fail_Show|difficulty=medium", "Sudoku_Ending_Fail_Click_Next"}));
}

TEST_F(EffectPanelTest, PromptsSendTheirGameEventsAndLogTheirNames) {
    // Each row shows one prompt, presses one of its buttons and lists the game events and log
    // names expected from both steps together. The names differ by game: Chess logs only the
    // press, NumberPuzzle only the showing, and DotsAndBoxs nothing.
    const struct {
        const char* name;
        std::function<void(hub::EffectPanel&)> show;
        std::function<void(hub::EffectPanel&)> press;
        // Empty for Cancel, which closes the prompt without telling the game.
        std::vector<GameEvent> sent;
        Names events;
    } cases[] = {
        {"sudoku restart", [](auto& p) { p.ShowRestartGame(GameType::Sudoku); },
         [](auto& p) { p.StartNewGame_RestartGame->OnRestart(); }, {GameEvent::ReStart},
         {"Sudoku_Restart_Show", "Sudoku_Restart_Click_New"}},
        {"cancel", [](auto& p) { p.ShowRestartGame(GameType::Minesweeper); },
         [](auto& p) { p.RestartGame_RestartGame->OnCancel(); }, {},
         {"Minesweeper_Restart_Show", "Minesweeper_Restart_Click_Cancel"}},
        {"chess continue", [](auto& p) { p.ShowRecoverGame(GameType::Chess); },
         [](auto& p) { p.ContinuePuzzle_ContinuePuzzle->OnContinue(); }, {GameEvent::ContinueGame},
         {"Chess_Continue_Continue"}},
        {"chess new", [](auto& p) { p.ShowRecoverGame(GameType::Chess); },
         [](auto& p) { p.ContinuePuzzle_ContinuePuzzle->OnNew(); }, {GameEvent::NewPuzzle}, {"Chess_Continue_Restart"}},
        {"number continue", [](auto& p) { p.ShowRecoverGame(GameType::NumberPuzzle); },
         [](auto& p) { p.ContinuePuzzle_ContinuePuzzle->OnContinue(); }, {GameEvent::ContinueGame},
         {"Number_Continue_Page_Show"}},
        {"dots quit", [](auto& p) { p.ShowConfirmQuit(GameType::DotsAndBoxs); },
         [](auto& p) { p.ConfirmQuit_ConfirmQuit->OnYes(); }, {GameEvent::Quit}, {}},
        {"row stay", [](auto& p) { p.ShowConfirmQuit(GameType::Game4InRow); },
         [](auto& p) { p.ConfirmQuit_ConfirmQuit->OnNo(); }, {GameEvent::CancelQuit},
         {"Row_Returnremind_Show", "Row_Returnremind_Click_No"}},
    };
    for (const auto& c : cases) {
        // A new log per row: it starts empty, and its destructor removes the listeners before the
        // next row runs.
        GameEventLog bus;
        m_Rec.events.clear();
        c.show(m_Panel);
        // Exactly one child, so a prompt left open by the row before would fail here.
        EXPECT_EQ(Visible(m_Panel).size(), 1u) << c.name;
        c.press(m_Panel);
        EXPECT_TRUE(Visible(m_Panel).empty()) << c.name;
        EXPECT_EQ(bus.sent, c.sent) << c.name;
        EXPECT_EQ(m_Rec.events, c.events) << c.name;
    }
}

// Uses the base fixture directly, because EffectPanelTest would have opened the panel already.
class EffectPanelAccessTest : public EffectPanelFixture {};

TEST_F(EffectPanelAccessTest, ToastRequestedWhileClosedOpensThePanelThenShows) {
    ASSERT_EQ(hub::FindEffectPanel(), nullptr);
    // No panel exists yet, so the request itself must open one and hold the callback until it can
    // run.
    hub::WithEffectPanel([](hub::EffectPanel& p) { p.ShowToast("hello", 2.5f); });
    ASSERT_TRUE(PumpUntil([] { return hub::FindEffectPanel() != nullptr; }));
    hub::EffectPanel& panel = *hub::FindEffectPanel();
    // Checked without a further frame: the toast must be visible as soon as the panel can be
    // found.
    EXPECT_EQ(Visible(panel), Names{"+Message"});
    EXPECT_EQ(panel.Message_GameToast->message->GetText(), "hello");
}

}  // namespace
