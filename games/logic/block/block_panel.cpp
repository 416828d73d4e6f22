/*
 * Drives one block puzzle screen between the hub and the board. Opening loads the saved best, sets
 * up the board and the labels, then deals a game; from there the board reports points through
 * UpdateScore, which saves the bests and starts the record rings. Buttons and hub events either
 * act on the board, start a new game, open a hub dialog or leave. The score, the best and the
 * once-a-game ring flag are the shared state, and CreateGame clears the score and the flag. Refs
 * to children are tested before use, so a child that is not there is skipped.
 */
#include "games/logic/block/block_panel.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite_factory.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::block {
namespace {

using hub::Bus;

}  // namespace

// The local static is built on the first call and reused after that. It names SubGameBasePanel's
// type info as its parent, so that one is built first.
const engine::TypeInfo& BlockPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<BlockPanel>("BlockPanel", &hub::SubGameBasePanel::StaticType());
    return info;
}

void RegisterBlock() {
    // The shapes the templates name: cells, tiles, the board, buttons, rings and the banner.
    engine::sprites::RoundedRect(96, 96, 16);
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    engine::sprites::Ring(128, 10);
    // BlockPanel is in this list and in the RegisterGamePanel call below: the list registers its
    // type info, the call ties the panel to GameType::Block.
    for (const engine::TypeInfo* t :
         {&BlockPanel::StaticType(), &BlockBoard::StaticType(), &BlockGrid::StaticType(), &BlockTile::StaticType(),
          &BlockTileBlock::StaticType(), &BlockTileBlockItem::StaticType(), &BlockTouchPad::StaticType(),
          &BlockEncourage::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<BlockPanel>(hub::GameType::Block);
}

bool BlockPanel::AutoUIInit() {
    // A path that appears twice fills two fields from one node, one for each component type. Each
    // ring needs both its Image, whose rect is resized, and its CanvasGroup, whose alpha fades.
    // The table is static, so it is built once and applied to each new panel; a renamed node in
    // the layout needs its path changed here.
    static const fw::UIBindTable<BlockPanel> table =
        fw::UIBindTable<BlockPanel>()
            .Bind("SafeArea/GameArea/+GameBoard", &BlockPanel::GameBoard_Image)
            .Bind("SafeArea/GameArea/+GameBoard", &BlockPanel::GameBoard_BlockBoard)
            .Bind("SafeArea/+Back", &BlockPanel::Back)
            .Bind("SafeArea/+Reset", &BlockPanel::Reset)
            .Bind("SafeArea/AllTime/+AllTimeScore", &BlockPanel::AllTimeScore)
            .Bind("SafeArea/AllTime/+ScoreCircle1", &BlockPanel::ScoreCircle1_Image)
            .Bind("SafeArea/AllTime/+ScoreCircle1", &BlockPanel::ScoreCircle1_Fade)
            .Bind("SafeArea/AllTime/+ScoreCircle2", &BlockPanel::ScoreCircle2_Image)
            .Bind("SafeArea/AllTime/+ScoreCircle2", &BlockPanel::ScoreCircle2_Fade)
            .Bind("SafeArea/AllTime/+ScoreCircle3", &BlockPanel::ScoreCircle3_Image)
            .Bind("SafeArea/AllTime/+ScoreCircle3", &BlockPanel::ScoreCircle3_Fade)
            .Bind("SafeArea/Score/+Difficulty", &BlockPanel::Difficulty)
            .Bind("SafeArea/Score/+Score", &BlockPanel::Score);
    return table.Apply(Owner(), *this);
}

void BlockPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    engine::GetScreen().SetMultiTouchEnabled(false);
    // BlockTileBlock::Init takes its cells from the item pool by name, so the pools have to exist
    // before a game deals pieces. OnClose removes the same two names; a pool added here needs its
    // line there.
    AddTemplatePool(BlockGrid::kPoolName, kTileTemplate);
    AddTemplatePool(BlockTileBlockItem::kPoolName, kItemTemplate);
}

void BlockPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    fw::SceneObjectPoolMgr::S()->RemovePool(BlockGrid::kPoolName, false);
    fw::SceneObjectPoolMgr::S()->RemovePool(BlockTileBlockItem::kPoolName, false);
}

// The order matters. The base call goes first because the steps after it read difficulty, which
// this class does not set itself. InitGame loads _max before InitView prints it, and InitView
// writes its "0" before CreateGame, so it cannot overwrite a score the board reports while
// restoring a game.
void BlockPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    InitView();
    CreateGame();
}

void BlockPanel::InitGame() {
    // _max is a copy of the saved best for this difficulty. UpdateScore compares against the copy,
    // so it has to be loaded before the first points arrive.
    _max = hub::SaveData::GetBlockMaxScoreInAllTime(difficulty);
    if (BlockBoard* board = GameBoard_BlockBoard.Get()) board->Init(*this);
}

void BlockPanel::InitView() {
    if (fw::MyTMP* label = AllTimeScore.Get()) label->SetText(std::to_string(_max));
    if (fw::MyTMP* label = Score.Get()) label->SetText("0");
    fw::MyTMP* label = Difficulty.Get();
    if (!label) return;
    // The label gets a language key, not finished text. A difficulty outside the three cases
    // leaves the label as the layout has it.
    switch (difficulty) {
    case hub::GameDifficulty::Easy: label->SetKeyValue(fw::LanguageDefine::Gamepage_EasyMode, {}); break;
    case hub::GameDifficulty::Medium: label->SetKeyValue(fw::LanguageDefine::Gamepage_MediumMode, {}); break;
    case hub::GameDifficulty::Hard: label->SetKeyValue(fw::LanguageDefine::Gamepage_HardMode, {}); break;
    default: break;
    }
}

// Starts a game on a board that InitGame has already set up. The score and the ring flag are
// cleared before the board is called, so a score the board reports during its own CreateGame is
// kept. _max stays, because the best outlives a single game.
void BlockPanel::CreateGame() {
    _score = 0;
    _passed = false;
    if (BlockBoard* board = GameBoard_BlockBoard.Get()) board->CreateGame();
}

void BlockPanel::InitEvents() {
    // AddUnique keeps a second InitEvents from making one click run the handler twice.
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &BlockPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &BlockPanel::OnResetClick));
    Bus().Register(hub::GameEvent::ReviewGame, fw::OnEvent::Bind(this, &BlockPanel::OnReviewGameEvent));
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &BlockPanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &BlockPanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &BlockPanel::OnReStartEvent));
    Bus().Register(hub::GameEvent::HasCache, fw::OnEvent::Bind(this, &BlockPanel::OnHasCacheEvent));
    Bus().Register(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &BlockPanel::OnNewPuzzleEvent));
    Bus().Register(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &BlockPanel::OnContinueGameEvent));
    Bus().Register(hub::GameEvent::GameFailed, fw::OnEvent::Bind(this, &BlockPanel::OnGameFailedEvent));
}

// Mirrors InitEvents pair by pair. The delegates are built again from the same object and method,
// which is how the earlier registration is found; a handler added there but not here would stay
// registered after the panel is done with its events.
void BlockPanel::RemoveEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &BlockPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &BlockPanel::OnResetClick));
    Bus().UnRegister(hub::GameEvent::ReviewGame, fw::OnEvent::Bind(this, &BlockPanel::OnReviewGameEvent));
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &BlockPanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &BlockPanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &BlockPanel::OnReStartEvent));
    Bus().UnRegister(hub::GameEvent::HasCache, fw::OnEvent::Bind(this, &BlockPanel::OnHasCacheEvent));
    Bus().UnRegister(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &BlockPanel::OnNewPuzzleEvent));
    Bus().UnRegister(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &BlockPanel::OnContinueGameEvent));
    Bus().UnRegister(hub::GameEvent::GameFailed, fw::OnEvent::Bind(this, &BlockPanel::OnGameFailedEvent));
}

// Takes the game's total, not the points just won. With a best of 120, a total of 130 is saved,
// raises _max to 130 and plays the rings; a later 140 raises _max again, but _passed keeps the
// rings still. A total equal to the best changes nothing but the score label.
void BlockPanel::UpdateScore(int score) {
    _score = score;
    UpdateScoreCache();
    if (_score > _max) {
        _max = _score;
        PlayUpdateScoreAnim();
    }
    if (fw::MyTMP* label = AllTimeScore.Get()) label->SetText(std::to_string(_max));
    if (fw::MyTMP* label = Score.Get()) label->SetText(std::to_string(_score));
}

void BlockPanel::UpdateScoreCache() {
    // Each period is compared with its own saved value, since a score can beat today's best and
    // still be below the week's. The comparisons are strict, so a tie writes nothing.
    if (_score > hub::SaveData::GetBlockMaxScoreInToday(difficulty)) hub::SaveData::UpdateBlockMaxScoreInToday(difficulty, _score);
    if (_score > hub::SaveData::GetBlockMaxScoreInWeek(difficulty)) hub::SaveData::UpdateBlockMaxScoreInWeek(difficulty, _score);
    if (_score > hub::SaveData::GetBlockMaxScoreInAllTime(difficulty)) {
        hub::SaveData::UpdateBlockMaxScoreInAllTime(difficulty, _score);
    }
}

void BlockPanel::PlayUpdateScoreAnim() {
    // UpdateScore calls this at every new best, so the flag limits the rings to one run until
    // CreateGame clears it.
    if (_passed) return;
    _passed = true;
    const std::pair<engine::Image*, engine::CanvasGroup*> rings[] = {
        {ScoreCircle1_Image.Get(), ScoreCircle1_Fade.Get()},
        {ScoreCircle2_Image.Get(), ScoreCircle2_Fade.Get()},
        {ScoreCircle3_Image.Get(), ScoreCircle3_Fade.Get()},
    };
    float delay = 0;
    // Each ring starts kRingStep after the one before: at 0, 0.4 and 0.8 s. With 0.9 s each, they
    // overlap and the last one ends at 1.7 s. The delay grows even when a ring's parts are absent,
    // so the others keep their times.
    for (const auto& [image, fade] : rings) {
        if (image) {
            auto* rect = dynamic_cast<engine::RectTransform*>(&image->GetTransform());
            if (rect) {
                // Tweens left from an earlier game would keep writing the size, so they are
                // stopped before it is set to 0. SetTarget below files the new tween under the
                // same rect, which lets this call find it next time.
                engine::Tweens::KillTweensOf(static_cast<const engine::Object*>(rect));
                rect->SetSizeDelta({0, 0});
                // The callback runs on later frames, so it holds a Ref and tests it instead of
                // keeping a bare pointer to a rect that may be destroyed by then.
                const engine::Ref<engine::RectTransform> target(rect);
                fw::TweenKit::DoFloat(0, kRingSize, kRingSeconds, [target](float size) {
                    if (engine::RectTransform* r = target.Get()) r->SetSizeDelta({size, size});
                })
                    .SetDelay(delay)
                    .SetLink(*rect)
                    .SetTarget(static_cast<const engine::Object*>(rect));
            }
        }
        if (fade) {
            engine::Tweens::KillTweensOf(static_cast<const engine::Object*>(fade));
            // Full alpha can be set before the delay has run out, because the ring still has size
            // 0 and does not show.
            fade->SetAlpha(1);
            fw::TweenKit::DoFade(*fade, 0, kRingSeconds).SetDelay(delay);
        }
        delay += kRingStep;
    }
}

// Stores just this game's score; the bests were already raised by UpdateScore while the points
// came in.
void BlockPanel::HandlerGameOver(int score) { hub::SaveData::UpdateBlockScore(score); }

void BlockPanel::OnBackClick() {
    BlockBoard* board = GameBoard_BlockBoard.Get();
    // Back does nothing while the board is animating: no save, no leaving and no log event.
    if (board && board->IsAniming()) return;
    // The save has to come before ToHome. It is limited to a game in the Gaming state with points,
    // so a lost or untouched game is not stored.
    if (board && gameState == hub::GameState::Gaming && _score > 0) board->SaveGame();
    ToHome(true);
    hub::Links().LogEvent("BLOCK_Gamepage_Click_Return");
}

void BlockPanel::OnResetClick() {
    // With no points there is nothing to lose, so the new game starts at once. Otherwise the hub
    // asks first, and the restart comes back through OnReStartEvent.
    if (_score < 1) {
        CreateGame();
        ShowInterstitialAd();
    } else {
        hub::GameHelper::OpenRestartGame(hub::GameType::Block);
    }
    hub::Links().LogEvent("BLOCK_Gamepage_Click_Restart");
}

void BlockPanel::OnReviewGameEvent(int /*key*/, fw::EventParams /*args*/) {
    if (BlockBoard* board = GameBoard_BlockBoard.Get()) board->ReviewGame();
}

void BlockPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    ShowInterstitialAd();
}

void BlockPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

void BlockPanel::OnReStartEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    ShowInterstitialAd();
}

// The prompt's answer returns as another event: NewPuzzle deals a fresh game, ContinueGame keeps
// the restored one.
void BlockPanel::OnHasCacheEvent(int /*key*/, fw::EventParams /*args*/) { hub::GameHelper::OpenRecoverGame(hub::GameType::Block); }

void BlockPanel::OnNewPuzzleEvent(int /*key*/, fw::EventParams /*args*/) { CreateGame(); }

// The restored game is already on the board, so just the state changes. OnBackClick needs Gaming
// before it will save.
void BlockPanel::OnContinueGameEvent(int /*key*/, fw::EventParams /*args*/) { UpdateGameState(hub::GameState::Gaming); }

void BlockPanel::OnGameFailedEvent(int /*key*/, fw::EventParams /*args*/) {
    // The source can be null; the wait then runs with a default token.
    const auto source = GetCancellationTokenSource();
    DelayGameOver(source ? source->Token() : engine::CancellationToken{}).Forget();
}

// The half second leaves the lost board in view before the score dialog. Cancelling the token
// during the wait keeps GameOver from running.
engine::Task<> BlockPanel::DelayGameOver(engine::CancellationToken token) {
    co_await engine::Delay(kGameFailedDelay, token);
    GameOver(true);
}

}  // namespace games::block
