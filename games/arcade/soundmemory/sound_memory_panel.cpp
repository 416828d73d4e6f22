/*
 * Runs the page around the board: opening takes a cancellation source, fills the labels and starts
 * a delayed task that asks the board for a game. Scores enter through UpdateScore, which refreshes
 * the labels and SaveData and, above the best held in _max, plays the rings and raises the stored
 * bests. Later steps arrive as hub events for review, play again, home and failure, registered and
 * removed as a matching set. The board and labels are references that may be null, so their uses
 * are guarded. InitGame has to set _cts before CreateGame takes a token from it.
 */
#include "games/arcade/soundmemory/sound_memory_panel.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_types.h"
#include "engine/render/sprite_factory.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/app_config.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/util/text_case.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::soundmemory {
namespace {

using hub::Bus;

// Tolerates a null label, so a label without a bound node is skipped and the rest of the page
// still updates.
void SetText(fw::MyTMP* label, const std::string& text) {
    if (label) label->SetText(text);
}

// The rect is passed as the tween's target as well as captured by the accessors, which lets
// KillTweensOf on the same rect find this tween. The captures are references, so the rect must
// outlive the tween.
engine::Tween SizeTo(engine::RectTransform& rect, engine::Vector2 size, float seconds) {
    return engine::Tweens::To<engine::Vector2>(
        rect, [&rect] { return rect.SizeDelta(); }, [&rect](engine::Vector2 v) { rect.SetSizeDelta(v); }, size,
        seconds);
}

}  // namespace

// The description is built on the first call and kept in a static, so the returned reference stays
// valid. The field entry is what exposes the flash colour to the layout under the name "red".
const engine::TypeInfo& SoundMemoryPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SoundMemoryPanel>("SoundMemoryPanel", &hub::SubGameBasePanel::StaticType())
            .Field("red", &SoundMemoryPanel::red);
    return info;
}

void RegisterSoundMemory() {
    engine::RegisterPhysicsTypes();
    // The shapes the template names: the tiles, the centre disc, the buttons and the rings.
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::Circle(128);
    engine::sprites::Circle(512);
    engine::sprites::Ring(256, 12);
    // The easy tile is registered beside its base because it has a type description of its own,
    // naming SoundMemoryTile as parent.
    for (const engine::TypeInfo* t : {&SoundMemoryPanel::StaticType(), &SoundMemoryBoard::StaticType(),
                                      &SoundMemoryTile::StaticType(), &SoundMemoryEasyTile::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<SoundMemoryPanel>(hub::GameType::SoundMemory);
}

bool SoundMemoryPanel::AutoUIInit() {
    using P = SoundMemoryPanel;
    // The table is static because the paths are the same for any instance; Apply then fills the
    // members of this one. A ring's path appears twice since its Image and its CanvasGroup sit on
    // the same node and go to separate members. Renaming a node in the layout requires the same
    // change here.
    static const fw::UIBindTable<P> table = fw::UIBindTable<P>()
                                                .Bind("SafeArea/+Back", &P::Back)
                                                .Bind("SafeArea/Score/+Difficulty", &P::Difficulty)
                                                .Bind("SafeArea/Score/+Score", &P::Score)
                                                .Bind("SafeArea/AllTime/+AllTimeScore", &P::AllTimeScore)
                                                .Bind("SafeArea/AllTime/+ScoreCircle1", &P::ScoreCircle1_Image)
                                                .Bind("SafeArea/AllTime/+ScoreCircle1", &P::ScoreCircle1_CanvasGroup)
                                                .Bind("SafeArea/AllTime/+ScoreCircle2", &P::ScoreCircle2_Image)
                                                .Bind("SafeArea/AllTime/+ScoreCircle2", &P::ScoreCircle2_CanvasGroup)
                                                .Bind("SafeArea/AllTime/+ScoreCircle3", &P::ScoreCircle3_Image)
                                                .Bind("SafeArea/AllTime/+ScoreCircle3", &P::ScoreCircle3_CanvasGroup)
                                                .Bind("SafeArea/+GameBoard", &P::GameBoard_SoundMemoryBoard)
                                                .Bind("SafeArea/+GameBoard", &P::GameBoard_Image)
                                                .Bind("SafeArea/+GameBoard/Score/+CenterScoreTitle", &P::CenterScoreTitle)
                                                .Bind("SafeArea/+GameBoard/Score/+CenterScore", &P::CenterScore)
                                                .Bind("SafeArea/+Test", &P::Test);
    return table.Apply(Owner(), *this);
}

// The order matters: InitGame supplies the token source and hands the page to the board, InitView
// loads the best, and CreateGame then uses the source.
void SoundMemoryPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    gameState = hub::GameState::None;
    InitGame();
    InitView();
    CreateGame(kFirstGameDelay);
    // Clears the last score left in SaveData by an earlier game, so it matches the "0" shown by
    // InitView.
    hub::SaveData::UpdateSoundMemoryScore(0);
}

void SoundMemoryPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    if (SoundMemoryBoard* board = GameBoard_SoundMemoryBoard.Get()) board->Stop();
    // Signals the token that a pending start delay holds, so closing during the first second does
    // not leave that task waiting to build a game.
    CancelTask(_cts);
}

void SoundMemoryPanel::InitGame() {
    _cts = GetCancellationTokenSource();
    if (SoundMemoryBoard* board = GameBoard_SoundMemoryBoard.Get()) board->Init(*this);
}

void SoundMemoryPanel::InitView() {
    // The best is read once per opening; afterwards _max is the page's own copy, which UpdateScore
    // compares against and raises.
    _max = hub::SaveData::GetSoundMemoryMaxScoreInAllTime(difficulty);
    SetText(AllTimeScore.Get(), std::to_string(_max));
    SetText(Score.Get(), "0");
    SetText(CenterScoreTitle.Get(),
            fw::ToUpperText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_HiddenGhosts_Text_4)) + ":");
    fw::LanguageDefine mode = fw::LanguageDefine::None;
    switch (difficulty) {
        case hub::GameDifficulty::Easy: mode = fw::LanguageDefine::Gamepage_EasyMode; break;
        case hub::GameDifficulty::Medium: mode = fw::LanguageDefine::Gamepage_MediumMode; break;
        case hub::GameDifficulty::Hard: mode = fw::LanguageDefine::Gamepage_HardMode; break;
        default: break;
    }
    // For a difficulty outside the three cases, mode stays None and the label keeps the text it
    // already has.
    if (mode != fw::LanguageDefine::None) SetText(Difficulty.Get(), fw::I18NMgr::S().GetCurrentLanguageStr(mode));
}

// Reads _cts without a null test, so InitGame must have run. Forget lets the task continue without
// the caller awaiting it.
void SoundMemoryPanel::CreateGame(float delay) { CreateGameRoutine(delay, _cts->Token()).Forget(); }

// The token is a by-value parameter and so lives in the coroutine frame, beyond the call that
// started it. The start event is logged after the delay, at the moment the board is asked for a
// game, not when the page opens.
engine::Task<> SoundMemoryPanel::CreateGameRoutine(float delay, engine::CancellationToken token) {
    co_await engine::Delay(delay, token);
    if (SoundMemoryBoard* board = GameBoard_SoundMemoryBoard.Get()) board->CreateGame();
    hub::Links().LogEvent("Sound_Gamepage_Game_Start", "difficulty", DifficultyName());
}

void SoundMemoryPanel::UpdateScore(int score) {
    SetText(Score.Get(), std::to_string(score));
    SetText(CenterScore.Get(), std::to_string(score));
    // Must come before the helper's UpdateScore below, which raises the bests from this stored
    // score.
    hub::SaveData::UpdateSoundMemoryScore(score);
    // Equalling the best is not a new best: with _max 5, a score of 5 stops here, while 6 goes on
    // to the rings, the label and the stored bests.
    if (score <= _max) return;
    if (!_playedUpdateScoreAnim) PlayUpdateScoreAnim();
    _max = score;
    SetText(AllTimeScore.Get(), std::to_string(score));
    SoundMemoryHelper::UpdateScore(difficulty);
}

// The flag is set up front, so later bests in the same game update the numbers without replaying
// the rings.
void SoundMemoryPanel::PlayUpdateScoreAnim() {
    _playedUpdateScoreAnim = true;
    const engine::Image* rings[] = {ScoreCircle1_Image.Get(), ScoreCircle2_Image.Get(), ScoreCircle3_Image.Get()};
    engine::CanvasGroup* groups[] = {ScoreCircle1_CanvasGroup.Get(), ScoreCircle2_CanvasGroup.Get(),
                                     ScoreCircle3_CanvasGroup.Get()};
    for (int i = 0; i < 3; ++i) {
        // The rings start at 0, 0.4 and 0.8 s; with 0.9 s for each, they overlap and the last ends
        // at 1.7 s.
        const float delay = kRingSpacing * static_cast<float>(i);
        if (rings[i]) {
            auto& rect = static_cast<engine::RectTransform&>(rings[i]->GetTransform());
            engine::Tweens::KillTweensOf(&rect);
            // Size zero hides a ring that is still waiting for its delay, even though its alpha is
            // set to 1 straight away.
            rect.SetSizeDelta({0, 0});
            SizeTo(rect, {kRingSize, kRingSize}, kRingSeconds).SetDelay(delay);
        }
        if (groups[i]) {
            engine::Tweens::KillTweensOf(groups[i]);
            groups[i]->SetAlpha(1);
            fw::TweenKit::DoFade(*groups[i], 0, kRingSeconds).SetDelay(delay);
        }
    }
}

void SoundMemoryPanel::PlayFailedAnim() {
    for (fw::MyTMP* label : {CenterScore.Get(), CenterScoreTitle.Get()}) {
        if (!label) continue;
        // Ends a flash still running, so its delayed return to white cannot cut into the new one.
        engine::Tweens::KillTweensOf(label);
        fw::TweenKit::DoColor(*label, red, kFlashSeconds);
        // Red is reached at 0.1 s and held until 0.5 s, and white is back at 0.6 s.
        fw::TweenKit::DoColor(*label, engine::Color::White(), kFlashSeconds).SetDelay(kFlashSeconds + kFlashHoldSeconds);
    }
    hub::Links().LogEvent("Sound_Gamepage_Game_Finish", "difficulty", DifficultyName());
}

void SoundMemoryPanel::PrintSoundOrder(const SoundOrder& order) {
    // Tested before formatting, so the sequence text is not built outside DebugMode.
    if (fw::AppConfig::S().appMode != fw::APP_MODE::DebugMode) return;
    SetText(Test.Get(), SoundMemoryHelper::FormatSoundOrder(order));
}

// Any Bus registration added here needs its counterpart in RemoveEvents, with the same event and
// method.
void SoundMemoryPanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SoundMemoryPanel::OnBackClick));
    Bus().Register(hub::GameEvent::ReviewGame, fw::OnEvent::Bind(this, &SoundMemoryPanel::OnReviewGameEvent));
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &SoundMemoryPanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &SoundMemoryPanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::GameFailed, fw::OnEvent::Bind(this, &SoundMemoryPanel::OnGameFailedEvent));
}

// Builds the same object and method bindings as InitEvents, since a binding is what identifies the
// handler to remove.
void SoundMemoryPanel::RemoveEvents() {
    Bus().UnRegister(hub::GameEvent::ReviewGame, fw::OnEvent::Bind(this, &SoundMemoryPanel::OnReviewGameEvent));
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &SoundMemoryPanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &SoundMemoryPanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::GameFailed, fw::OnEvent::Bind(this, &SoundMemoryPanel::OnGameFailedEvent));
}

// Asks the hub to go home; the page itself is closed in the ToHome event handler.
void SoundMemoryPanel::OnBackClick() {
    ToHome(true);
    hub::Links().LogEvent("Sound_Gamepage_Click_Return");
}

void SoundMemoryPanel::OnReviewGameEvent(int /*key*/, fw::EventParams /*args*/) {
    if (SoundMemoryBoard* board = GameBoard_SoundMemoryBoard.Get()) board->Review();
}

void SoundMemoryPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    // Zero cannot exceed a best of zero or more, so this resets the labels and the stored last
    // score and leaves the bests alone.
    UpdateScore(0);
    CreateGame(kFirstGameDelay);
    ShowInterstitialAd();
}

void SoundMemoryPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) { CloseSelfPanel(); }

void SoundMemoryPanel::OnGameFailedEvent(int /*key*/, fw::EventParams /*args*/) { GameFailedRoutine().Forget(); }

engine::Task<> SoundMemoryPanel::GameFailedRoutine() {
    co_await engine::Delay(kGameFailedDelay);
    GameOver(true);
}

// Shared by the start and finish events, so both report a difficulty in the same spelling.
std::string SoundMemoryPanel::DifficultyName() const { return fw::ToLowerText(fw::EnumToString(difficulty)); }

}  // namespace games::soundmemory
