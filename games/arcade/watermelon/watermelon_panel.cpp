/*
 * Connects the game's page to its board: it turns button taps and hub events into board calls, and
 * shows the score and the remaining tool uses. AutoUIInit binds the widgets, OnUIInit loads the
 * fruit templates, and OnPanelOpen sets up the view before starting a game on the board. Scores
 * come back through the board's OnScoreChanged into UpdateScore. The panel itself counts hammer,
 * drop and bomb uses: a tap spends one, or asks for a rewarded ad when none is left, and
 * OnRewardEarned adds one. Most taps are ignored unless gameState is Gaming.
 */
#include "games/arcade/watermelon/watermelon_panel.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_factory.h"
#include "framework/ui/ui_bind_table.h"
#include "games/arcade/watermelon/fruit.h"
#include "games/arcade/watermelon/watermelon_dot_line.h"
#include "games/arcade/watermelon/watermelon_game_mgr.h"
#include "games/arcade/watermelon/watermelon_touch.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::watermelon {
namespace {

using hub::Bus;

// A widget that was not bound is skipped, so the rest of the panel still updates.
void SetText(fw::MyTMP* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

void ShowObject(engine::Image* image, bool show) {
    if (image) image->Owner().SetActive(show);
}

// A tool's badges: the count while uses are left, the advertisement mark once none is.
void ShowUses(int uses, engine::Image* count, fw::MyTMP* text, engine::Image* ads) {
    ShowObject(count, uses >= 1);
    ShowObject(ads, uses < 1);
    // The text sits under the count badge, so at 0 uses it is hidden with it and can keep its old
    // number.
    if (uses >= 1) SetText(text, uses);
}

}  // namespace

const engine::TypeInfo& WatermelonPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WatermelonPanel>("WatermelonPanel", &hub::SubGameBasePanel::StaticType());
    return info;
}

// Makes the component types known to the type registry and ties this panel to the hub's Watermelon
// entry. A new component class of this game has to be added to the list below.
void RegisterWatermelon() {
    engine::RegisterPhysicsTypes();
    // The shapes the templates name: the buttons, badges and cards.
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::Circle(128);
    for (const engine::TypeInfo* t : {&WatermelonPanel::StaticType(), &WatermelonBoard::StaticType(), &Fruit::StaticType(),
                                      &FruitBody::StaticType(), &WatermelonTouch::StaticType(), &WatermelonDot::StaticType(),
                                      &WatermelonDotLine::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<WatermelonPanel>(hub::GameType::Watermelon);
}

// The table is built once and shared by all panels, as it holds member pointers rather than
// widgets; Apply resolves them against this instance. The paths must match the template's object
// names, including the plus signs.
bool WatermelonPanel::AutoUIInit() {
    using P = WatermelonPanel;
    static const fw::UIBindTable<P> table = fw::UIBindTable<P>()
                                                .Bind("SafeArea/+Back", &P::Back)
                                                .Bind("SafeArea/+Reset", &P::Reset)
                                                .Bind("SafeArea/+Hammer", &P::Hammer)
                                                .Bind("SafeArea/+Hammer/+HammerAds", &P::HammerAds)
                                                .Bind("SafeArea/+Hammer/+HammerCount", &P::HammerCount)
                                                .Bind("SafeArea/+Hammer/+HammerCount/+HammerCountText", &P::HammerCountText)
                                                .Bind("SafeArea/+Drop", &P::Drop)
                                                .Bind("SafeArea/+Drop/+DropAds", &P::DropAds)
                                                .Bind("SafeArea/+Drop/+DropCount", &P::DropCount)
                                                .Bind("SafeArea/+Drop/+DropCount/+DropCountText", &P::DropCountText)
                                                .Bind("SafeArea/+Bomb", &P::Bomb)
                                                .Bind("SafeArea/+Bomb/+BombAds", &P::BombAds)
                                                .Bind("SafeArea/+Bomb/+BombCount", &P::BombCount)
                                                .Bind("SafeArea/+Bomb/+BombCount/+BombCountText", &P::BombCountText)
                                                .Bind("SafeArea/+Board", &P::Board)
                                                .Bind("SafeArea/Score/+Difficulty", &P::Difficulty)
                                                .Bind("SafeArea/Score/+Score", &P::Score)
                                                .Bind("SafeArea/AllTime/+AllTimeScore", &P::AllTimeScore);
    return table.Apply(Owner(), *this);
}

void WatermelonPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // Gravity is set for the physics world as a whole, not for this board alone.
    engine::Physics2D::SetGravity({0, kGravity});
    WatermelonGameMgr::S().InitGame(*this);
}

// Order matters here: the best score is read before InitView displays it, and InitView initialises
// the board before CreateGame starts it. Each tool begins with one free use.
void WatermelonPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    _hammer = 1;
    _drop = 1;
    _bomb = 1;
    _maxScore = hub::SaveData::GetWatermelonMaxScoreInAllTime(difficulty);
    InitView();
    UpdateHammer();
    UpdateDrop();
    UpdateBomb();
    CreateGame();
}

// CloseGame raises the closed flag that a pending fruit creation reads, and drops the templates
// and the fruit list.
void WatermelonPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    WatermelonGameMgr::S().CloseGame();
}

void WatermelonPanel::InitView() {
    if (WatermelonBoard* board = Board.Get()) board->InitBoard(*this);
    SetText(Score.Get(), _score);
    SetText(AllTimeScore.Get(), _maxScore);
    if (fw::MyTMP* label = Difficulty.Get()) {
        switch (difficulty) {
            case hub::GameDifficulty::Easy: label->SetKeyValue(fw::LanguageDefine::Gamepage_EasyMode, {}); break;
            case hub::GameDifficulty::Medium: label->SetKeyValue(fw::LanguageDefine::Gamepage_MediumMode, {}); break;
            case hub::GameDifficulty::Hard: label->SetKeyValue(fw::LanguageDefine::Gamepage_HardMode, {}); break;
            // Any other difficulty leaves the label's text as it was.
            default: break;
        }
    }
}

void WatermelonPanel::CreateGame() {
    if (WatermelonBoard* board = Board.Get()) board->StartGame(difficulty);
}

// Refills each tool to one use, whatever was left, so unspent extra uses are lost. The score is
// not reset here; a new value arrives through UpdateScore.
void WatermelonPanel::RestartGame() {
    _hammer = 1;
    _drop = 1;
    _bomb = 1;
    UpdateHammer();
    UpdateDrop();
    UpdateBomb();
    if (WatermelonBoard* board = Board.Get()) board->RestartGame();
}

// The best score shown only rises here: with a best of 500, a score of 520 makes both labels read
// 520, and a later score of 0 leaves the best at 520. Nothing is stored at this point.
void WatermelonPanel::UpdateScore(int score) {
    _score = score;
    if (score > _maxScore) _maxScore = score;
    SetText(Score.Get(), _score);
    SetText(AllTimeScore.Get(), _maxScore);
}

// Starts the routine and returns at once; the caller does not wait for the delay.
void WatermelonPanel::HandlerGameOver() { GameOverRoutine().Forget(); }

engine::Task<> WatermelonPanel::GameOverRoutine() {
    // The score is handed over before the wait, so a change to _score during the delay cannot
    // alter what is recorded.
    hub::SaveData::UpdateWatermelonScore(_score);
    co_await engine::Delay(kGameOverDelay);
    GameOver(false);
}

// Button and board handlers go through AddUnique, while hub events go through the bus.
// RemoveEvents undoes only the bus part.
void WatermelonPanel::InitEvents() {
    const auto bind = [this](const engine::Ref<fw::MyButton>& button, void (WatermelonPanel::*handler)()) {
        if (fw::MyButton* b = button.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, handler));
    };
    bind(Back, &WatermelonPanel::OnBackClick);
    bind(Reset, &WatermelonPanel::OnResetClick);
    bind(Bomb, &WatermelonPanel::OnBombClick);
    bind(Drop, &WatermelonPanel::OnDropClick);
    bind(Hammer, &WatermelonPanel::OnHammerClick);
    if (WatermelonBoard* board = Board.Get()) {
        board->OnScoreChanged.AddUnique(engine::BindDelegate<void(int)>(this, &WatermelonPanel::UpdateScore));
    }
    // Each registration needs its counterpart in RemoveEvents with the same key and handler; one
    // left out there would stay on the bus. PlayAgain and PlayNext share a handler.
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &WatermelonPanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::PlayNext, fw::OnEvent::Bind(this, &WatermelonPanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &WatermelonPanel::OnContinueGameEvent));
    Bus().Register(hub::GameEvent::HasCache, fw::OnEvent::Bind(this, &WatermelonPanel::OnRecoveryEvent));
    Bus().Register(hub::GameEvent::ReviewGame, fw::OnEvent::Bind(this, &WatermelonPanel::OnReviewGameEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &WatermelonPanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &WatermelonPanel::OnRestartGameEvent));
    Bus().Register(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &WatermelonPanel::OnNewPuzzleEvent));
    Bus().Register(hub::GameEvent::GameFailed, fw::OnEvent::Bind(this, &WatermelonPanel::OnGameFailedEvent));
}

void WatermelonPanel::RemoveEvents() {
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &WatermelonPanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::PlayNext, fw::OnEvent::Bind(this, &WatermelonPanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &WatermelonPanel::OnContinueGameEvent));
    Bus().UnRegister(hub::GameEvent::HasCache, fw::OnEvent::Bind(this, &WatermelonPanel::OnRecoveryEvent));
    Bus().UnRegister(hub::GameEvent::ReviewGame, fw::OnEvent::Bind(this, &WatermelonPanel::OnReviewGameEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &WatermelonPanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &WatermelonPanel::OnRestartGameEvent));
    Bus().UnRegister(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &WatermelonPanel::OnNewPuzzleEvent));
    Bus().UnRegister(hub::GameEvent::GameFailed, fw::OnEvent::Bind(this, &WatermelonPanel::OnGameFailedEvent));
}

void WatermelonPanel::OnBackClick() {
    // Saved before ToHome, while the game is still up. This works in any game state, unlike the
    // other buttons.
    if (WatermelonBoard* board = Board.Get()) board->SaveGame();
    ToHome(true);
    hub::Links().LogEvent("Watermelon_Gamepage_Click_Return");
}

void WatermelonPanel::OnResetClick() {
    if (gameState != hub::GameState::Gaming) return;
    // With no points there is nothing to lose, so the game restarts at once. From 1 point on, the
    // hub's restart page is opened instead, and the game goes on unless a ReStart event arrives.
    if (_score < 1) {
        RestartGame();
        ShowInterstitialAd();
    } else {
        hub::GameHelper::OpenRestartGame(hub::GameType::Watermelon);
    }
    hub::Links().LogEvent("Watermelon_Gamepage_Click_Restart");
}

void WatermelonPanel::OnHammerClick() {
    WatermelonBoard* board = Board.Get();
    // Nothing while no fruit is held (between a release and the next fruit) or none has fallen.
    if (gameState != hub::GameState::Gaming || !board || !board->HeldFruit() || !board->CanUseHammer() || board->IsHammer()) return;
    // With one use, the first tap spends it and the badge turns to the advertisement mark; the
    // next tap asks for an ad. An earned reward only raises the count, so the player has to tap
    // again to use the hammer.
    if (_hammer < 1) {
        ShowRewardAd(RewardTypeHammer);
    } else {
        _hammer -= 1;
        board->UseHammer();
        hub::Links().LogEvent("Watermelon_Gamepage_Use_Hammer");
    }
    UpdateHammer();
    hub::Links().LogEvent("Watermelon_Gamepage_Click_Hammer");
}

// Needs a held fruit, like the hammer, but not CanUseHammer. It is refused while the hammer is
// active, so no use is spent in the middle of another tool.
void WatermelonPanel::OnDropClick() {
    WatermelonBoard* board = Board.Get();
    if (gameState != hub::GameState::Gaming || !board || !board->HeldFruit() || board->IsHammer()) return;
    if (_drop < 1) {
        ShowRewardAd(RewardTypeDrop);
    } else {
        _drop -= 1;
        board->UseDrop();
    }
    UpdateDrop();
    hub::Links().LogEvent("Watermelon_Gamepage_Click_Rain");
}

// Unlike the other two tools this needs no held fruit, so it also works between a release and the
// next fruit. Its event is logged only when a bomb is really used.
void WatermelonPanel::OnBombClick() {
    WatermelonBoard* board = Board.Get();
    if (gameState != hub::GameState::Gaming || !board || board->IsHammer()) return;
    if (_bomb < 1) {
        ShowRewardAd(RewardTypeBomb);
    } else {
        _bomb -= 1;
        board->UseBomb();
        hub::Links().LogEvent("Watermelon_Gamepage_Click_Bomb_Suc");
    }
    UpdateBomb();
}

void WatermelonPanel::UpdateHammer() { ShowUses(_hammer, HammerCount.Get(), HammerCountText.Get(), HammerAds.Get()); }
void WatermelonPanel::UpdateDrop() { ShowUses(_drop, DropCount.Get(), DropCountText.Get(), DropAds.Get()); }
void WatermelonPanel::UpdateBomb() { ShowUses(_bomb, BombCount.Get(), BombCountText.Get(), BombAds.Get()); }

// Adds one use to the tool whose ad was watched and redraws its badge. The count has no cap: if a
// restart refills the tool before the reward comes, it goes from 1 to 2. Unknown types are
// ignored.
void WatermelonPanel::OnRewardEarned(int type) {
    switch (type) {
        case RewardTypeBomb:
            _bomb += 1;
            UpdateBomb();
            hub::Links().LogEvent("Watermelon_Gamepage_Click_Bomb_Reward");
            break;
        case RewardTypeDrop:
            _drop += 1;
            UpdateDrop();
            hub::Links().LogEvent("Watermelon_Gamepage_Click_Rain_Reward");
            break;
        case RewardTypeHammer:
            _hammer += 1;
            UpdateHammer();
            hub::Links().LogEvent("Watermelon_Gamepage_Click_Hammer_Reward");
            break;
        default: break;
    }
}

void WatermelonPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    RestartGame();
    ShowInterstitialAd();
}

void WatermelonPanel::OnRestartGameEvent(int /*key*/, fw::EventParams /*args*/) {
    RestartGame();
    ShowInterstitialAd();
}

// Restarts without an interstitial, unlike the play-again and restart events.
void WatermelonPanel::OnNewPuzzleEvent(int /*key*/, fw::EventParams /*args*/) { RestartGame(); }

// Setting the state back to Gaming is what makes the reset and tool buttons respond again; the
// board is not touched.
void WatermelonPanel::OnContinueGameEvent(int /*key*/, fw::EventParams /*args*/) { gameState = hub::GameState::Gaming; }

// Only opens the hub's recovery page; nothing is restored here.
void WatermelonPanel::OnRecoveryEvent(int /*key*/, fw::EventParams /*args*/) {
    hub::GameHelper::OpenRecoverGame(hub::GameType::Watermelon);
}

void WatermelonPanel::OnReviewGameEvent(int /*key*/, fw::EventParams /*args*/) {
    if (WatermelonBoard* board = Board.Get()) board->ReviewGame();
}

void WatermelonPanel::OnGameFailedEvent(int /*key*/, fw::EventParams /*args*/) { GameFailedRoutine().Forget(); }

// Waits its own delay and passes true to GameOver, where GameOverRoutine passes false. No score is
// recorded on this path.
engine::Task<> WatermelonPanel::GameFailedRoutine() {
    co_await engine::Delay(kGameFailedDelay);
    GameOver(true);
}

// Closes the panel without saving the board, which OnBackClick does for itself.
void WatermelonPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) { CloseSelfPanel(); }

}  // namespace games::watermelon
