/*
 * Runs the screen around the board: opening loads the stored best, sets the board up and starts a
 * game, and a play-again event starts another on the same panel. Points raised by the board reach
 * AddScore, which updates labels and records; a collision reaches HandlerGameOver, which waits,
 * saves and ends the game. These paths share _score, _maxScore and _passed, and the bus events
 * registered in InitEvents are dropped in RemoveEvents.
 */
#include "games/arcade/snake/snake_panel.h"

#include <iterator>
#include <string>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_bind_table.h"
#include "games/arcade/snake/snake_helper.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::snake {
namespace {

using hub::Bus;

// Seconds before each circle starts, so they spread one after another. The loop index picks the
// delay, so there must be one entry per circle.
constexpr float kRippleDelays[] = {0, 0.4f, 0.8f};
// The pause button's label: the pause sign while the snake runs, the play sign while it waits.
constexpr const char* kPauseSign = "II";
constexpr const char* kPlaySign = "\u25B6";

}  // namespace

const engine::TypeInfo& SnakePanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SnakePanel>("SnakePanel", &hub::SubGameBasePanel::StaticType());
    return info;
}

void RegisterSnake() {
    // The shapes the templates name: rounded cards and round buttons and ripples.
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    engine::sprites::Ring(256, 12);
    for (const engine::TypeInfo* t : {&SnakePanel::StaticType(), &SnakeBoard::StaticType(), &SnakeTile::StaticType(),
                                      &SnakeEatAnim::StaticType(), &SnakeTouch::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<SnakePanel>(hub::GameType::Snake);
}

// The table is built on the first call and reused by later ones. Each circle's path is bound
// twice, once for its Image and once for its CanvasGroup.
bool SnakePanel::AutoUIInit() {
    static const fw::UIBindTable<SnakePanel> table =
        fw::UIBindTable<SnakePanel>()
            .Bind("SafeArea/+Pause", &SnakePanel::Pause)
            .Bind("SafeArea/+Back", &SnakePanel::Back)
            .Bind("SafeArea/Score/+Difficulty", &SnakePanel::Difficulty)
            .Bind("SafeArea/Score/+Score", &SnakePanel::Score)
            .Bind("SafeArea/AllTime/+AllTimeScore", &SnakePanel::AllTimeScore)
            .Bind("SafeArea/AllTime/+ScoreCircle1", &SnakePanel::ScoreCircle1_Image)
            .Bind("SafeArea/AllTime/+ScoreCircle1", &SnakePanel::ScoreCircle1_CanvasGroup)
            .Bind("SafeArea/AllTime/+ScoreCircle2", &SnakePanel::ScoreCircle2_Image)
            .Bind("SafeArea/AllTime/+ScoreCircle2", &SnakePanel::ScoreCircle2_CanvasGroup)
            .Bind("SafeArea/AllTime/+ScoreCircle3", &SnakePanel::ScoreCircle3_Image)
            .Bind("SafeArea/AllTime/+ScoreCircle3", &SnakePanel::ScoreCircle3_CanvasGroup)
            .Bind("SafeArea/+SnakeBoard", &SnakePanel::SnakeBoard);
    return table.Apply(Owner(), *this);
}

void SnakePanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // The class name is written in full because the panel's member SnakeBoard hides it. OnClose
    // removes the pool added here.
    AddTemplatePool(games::snake::SnakeBoard::kPoolName, kTileTemplate);
}

// The order matters: Init gives the board its grid before CreateGame fills it, and the stored best
// must be loaded before UpdateScore compares against it.
void SnakePanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    InitView();
    CreateGame();
    UpdateScore();
}

void SnakePanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->RemovePool(games::snake::SnakeBoard::kPoolName, false);
}

void SnakePanel::InitGame() {
    if (games::snake::SnakeBoard* board = SnakeBoard.Get()) board->Init(*this);
    _score = 0;
    _maxScore = hub::SaveData::GetSnakeMaxScoreInAllTime(difficulty);
}

void SnakePanel::InitView() {
    if (fw::MyTMP* label = Difficulty.Get()) {
        switch (difficulty) {
            case hub::GameDifficulty::Easy: label->SetKeyValue(fw::LanguageDefine::Gamepage_EasyMode, {}); break;
            case hub::GameDifficulty::Medium: label->SetKeyValue(fw::LanguageDefine::Gamepage_MediumMode, {}); break;
            case hub::GameDifficulty::Hard: label->SetKeyValue(fw::LanguageDefine::Gamepage_HardMode, {}); break;
            default: break;
        }
    }
    const std::pair<engine::Image*, engine::CanvasGroup*> circles[] = {
        {ScoreCircle1_Image.Get(), ScoreCircle1_CanvasGroup.Get()},
        {ScoreCircle2_Image.Get(), ScoreCircle2_CanvasGroup.Get()},
        {ScoreCircle3_Image.Get(), ScoreCircle3_CanvasGroup.Get()},
    };
    for (const auto& [image, group] : circles) {
        if (image) image->GetRectTransform().SetSizeDelta({0, 0});
        if (group) group->SetAlpha(0);
    }
}

void SnakePanel::CreateGame() {
    _passed = false;
    _score = 0;
    if (games::snake::SnakeBoard* board = SnakeBoard.Get()) board->CreateGame();
    // Comes after the board's CreateGame, since that clears the pause which the label reflects.
    ShowPauseState();
}

void SnakePanel::AddScore(int score) {
    _score += score;
    UpdateScore();
}

void SnakePanel::UpdateScore() {
    // Only a strictly higher score counts: with a best of 50, reaching 50 changes nothing, while
    // 52 raises the best and asks for the ripple. _maxScore is kept between games, so a replay has
    // to beat the new best.
    if (_score > _maxScore) {
        _maxScore = _score;
        PlayUpdateScoreAnim();
    }
    if (fw::MyTMP* label = Score.Get()) label->SetText(std::to_string(_score));
    if (fw::MyTMP* label = AllTimeScore.Get()) label->SetText(std::to_string(_maxScore));
    // Written on each change rather than only at the end, so a game left halfway keeps its
    // records.
    SnakeHelper::UpdateScore(difficulty, _score);
}

void SnakePanel::PlayUpdateScoreAnim() {
    // Once the best is passed, each further food raises it again; the flag holds the ripple to
    // once a game.
    if (_passed) return;
    _passed = true;
    const std::pair<engine::Image*, engine::CanvasGroup*> circles[] = {
        {ScoreCircle1_Image.Get(), ScoreCircle1_CanvasGroup.Get()},
        {ScoreCircle2_Image.Get(), ScoreCircle2_CanvasGroup.Get()},
        {ScoreCircle3_Image.Get(), ScoreCircle3_CanvasGroup.Get()},
    };
    for (std::size_t i = 0; i < std::size(circles); ++i) {
        auto [image, group] = circles[i];
        if (image) {
            engine::RectTransform& rect = image->GetRectTransform();
            engine::Tweens::KillTweensOf(&rect);
            rect.SetSizeDelta({0, 0});
            // The callback keeps a reference to the rect, so the tween is linked to the image's
            // object and must not outlive it. The target is what lets KillTweensOf(&rect) find
            // this tween when a later game restarts the ripple.
            fw::TweenKit::DoFloat(0, kRippleSize, kRippleSeconds, [&rect](float size) { rect.SetSizeDelta({size, size}); })
                .SetLink(image->Owner())
                .SetTarget(&rect)
                .SetDelay(kRippleDelays[i]);
        }
        if (group) {
            engine::Tweens::KillTweensOf(group);
            // Opacity is full at once, but a circle still waiting for its delay has no size and
            // stays unseen.
            group->SetAlpha(1);
            fw::TweenKit::DoFade(*group, 0, kRippleSeconds).SetDelay(kRippleDelays[i]);
        }
    }
}

void SnakePanel::HandlerGameOver() {
    // Set before the wait because the board advances only while the panel is Gaming, so the snake
    // stands still during the delay.
    gameState = hub::GameState::Finished;
    GameOverRoutine().Forget();
}

engine::Task<> SnakePanel::GameOverRoutine() {
    co_await engine::Delay(kGameOverDelay);
    hub::SaveData::UpdateSnakeScore(_score);
    SnakeHelper::UpdateScore(difficulty, _score);
    GameOver(true);
}

void SnakePanel::ShowPauseState() {
    fw::MyButton* button = Pause.Get();
    fw::MyTMP* label = button ? button->Owner().GetComponentInChildren<fw::MyTMP>(true) : nullptr;
    const games::snake::SnakeBoard* board = SnakeBoard.Get();
    if (label) label->SetText(board && board->IsPause() ? kPlaySign : kPauseSign);
}

void SnakePanel::OnPauseClick() {
    games::snake::SnakeBoard* board = SnakeBoard.Get();
    if (!board) return;
    board->UpdatePause();
    ShowPauseState();
    // Read after the switch, so the event names the new state: pausing logs the stop event,
    // resuming the continue event.
    hub::Links().LogEvent(board->IsPause() ? "Snake_Game_Click_Stop" : "Snake_Game_Click_Continue");
}

void SnakePanel::OnBackClick() {
    ToHome(true);
    hub::Links().LogEvent("Snake_Game_Click_Return");
}

void SnakePanel::InitEvents() {
    if (games::snake::SnakeBoard* board = SnakeBoard.Get()) {
        // Adding uniquely, here and for the buttons, keeps a single listener if this runs again; a
        // second one would count each food's points twice.
        board->AddScore.AddUnique(engine::BindDelegate<void(int)>(this, &SnakePanel::AddScore));
    }
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SnakePanel::OnBackClick));
    if (fw::MyButton* b = Pause.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SnakePanel::OnPauseClick));
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &SnakePanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &SnakePanel::OnToHomeEvent));
}

void SnakePanel::RemoveEvents() {
    // The object and methods bound here must be those used in InitEvents, or the registrations
    // would not match.
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &SnakePanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &SnakePanel::OnToHomeEvent));
}

void SnakePanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    // Puts the score label back to 0 after CreateGame has cleared the score; the best stays as the
    // last game left it.
    UpdateScore();
    ShowInterstitialAd();
}

void SnakePanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

}  // namespace games::snake
