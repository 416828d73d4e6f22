/*
 * Runs a game from opening to score page as a loop of rounds. Opening or restarting resets round
 * and score, then each round sizes the play area and hands its configuration to the board. The
 * board calls back with tips, points and finally the round's result, which starts a timed task
 * that shows the mark and either begins the next round or stores the score and ends the game. The
 * round number and score live here, while the board keeps the taps. The board must receive its
 * panel before its first round, since it reports through it.
 */
#include "games/levels/hiddenghosts/hidden_ghosts_panel.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/layout_rebuilder.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/util/text_case.h"
#include "games/levels/hiddenghosts/hidden_ghosts_how_to_play.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::hiddenghosts {
namespace {

using hub::Bus;
using hub::Show;

}  // namespace

const engine::TypeInfo& HiddenGhostsHowToPlay::StaticType() {
    // Built on the first call and kept for the life of the program, so the address that the
    // registry and derived types use stays valid.
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<HiddenGhostsHowToPlay>("HiddenGhostsHowToPlay", &hub::TimelineHowToPlay::StaticType());
    return info;
}

const engine::TypeInfo& HiddenGhostsPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<HiddenGhostsPanel>("HiddenGhostsPanel", &hub::SubGameBasePanel::StaticType());
    return info;
}

void RegisterHiddenGhosts() {
    // The shapes the templates name: rounded cards and cells, round buttons.
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::Circle(128);
    for (const engine::TypeInfo* t : {&HiddenGhostsPanel::StaticType(), &HiddenghostsGrid::StaticType(),
                                      &HiddenghostsNode::StaticType(), &HiddenGhostsHowToPlay::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<HiddenGhostsPanel>(hub::GameType::HiddenGhosts);
}

bool HiddenGhostsPanel::AutoUIInit() {
    // The table holds paths and member pointers, not the objects of one panel, so it is built once
    // and applied to each new instance. A path listed twice, such as +Desc, fills two members with
    // different components of the same object.
    static const fw::UIBindTable<HiddenGhostsPanel> table =
        fw::UIBindTable<HiddenGhostsPanel>()
            .Bind("SafeArea/+Back", &HiddenGhostsPanel::Back)
            .Bind("SafeArea/+Reset", &HiddenGhostsPanel::Reset)
            .Bind("SafeArea/Score/+Score", &HiddenGhostsPanel::Score)
            .Bind("SafeArea/Score/+AddScore", &HiddenGhostsPanel::AddScore)
            .Bind("SafeArea/Round/+Round", &HiddenGhostsPanel::Round)
            .Bind("SafeArea/+Content", &HiddenGhostsPanel::Content)
            .Bind("SafeArea/+Content/+Desc", &HiddenGhostsPanel::Desc_Image)
            .Bind("SafeArea/+Content/+Desc", &HiddenGhostsPanel::Desc_CanvasGroup)
            .Bind("SafeArea/+Content/+Desc/+DescGhost", &HiddenGhostsPanel::DescGhost_MyTMP)
            .Bind("SafeArea/+Content/+Desc/+DescGhost", &HiddenGhostsPanel::DescGhost_ContentSizeFitter)
            .Bind("SafeArea/+Content/+Desc/+DescText", &HiddenGhostsPanel::DescText)
            .Bind("SafeArea/+Content/+GameArea", &HiddenGhostsPanel::GameArea)
            .Bind("SafeArea/+Content/+GameArea/+Grid", &HiddenGhostsPanel::Grid)
            .Bind("SafeArea/+Content/+GameArea/+Correct", &HiddenGhostsPanel::Correct)
            .Bind("SafeArea/+Content/+GameArea/+Wrong", &HiddenGhostsPanel::Wrong);
    return table.Apply(Owner(), *this);
}

void HiddenGhostsPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    AddTemplatePool(HiddenghostsGrid::kPoolName, kNodeTemplate);
}

// The order matters: the board gets its panel before CreateGame makes it report tips, and the
// configurations are loaded before InitView, because the round label shows their count.
void HiddenGhostsPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    _configs = HiddenGhostsConfigs::GetGameConfigs(difficulty);
    gameState = hub::GameState::None;
    _round = 1;
    _score = 0;
    InitView();
    CreateGame();
}

void HiddenGhostsPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // Undoes the AddTemplatePool of OnUIInit. The pool manager is checked because it may already
    // be gone when the panel closes.
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->RemovePool(HiddenghostsGrid::kPoolName, false);
}

void HiddenGhostsPanel::InitGame() {
    if (HiddenghostsGrid* grid = Grid.Get()) grid->Init(*this);
}

// Writes the labels from _round and _score, so callers reset those two first. It also hides both
// marks, one of which is still up when a finished game is played again.
void HiddenGhostsPanel::InitView() {
    if (fw::MyTMP* score = Score.Get()) score->SetText(std::to_string(_score));
    ShowRound();
    Show(Correct.Get(), false);
    Show(Wrong.Get(), false);
}

void HiddenGhostsPanel::ShowRound() {
    if (fw::MyTMP* round = Round.Get()) round->SetText(std::to_string(_round) + "/" + std::to_string(RoundCount()));
}

void HiddenGhostsPanel::CreateGame() {
    const auto it = _configs.find(_round);
    // A round number outside the table leaves the board as it is.
    if (it == _configs.end()) return;
    UpdateGameArea(it->second);
    if (HiddenghostsGrid* grid = Grid.Get()) grid->CreateGame(it->second);
    hub::Links().LogEvent("HiddenGhost_Gamepage_Start", "difficulty", DifficultyName());
}

// Keeps cells square: the width stays and the height becomes width / col × row, so an area 600
// wide with 3 columns and 4 rows becomes 800 high. CreateGame calls this before the board is
// built, so the cells are made for the new size. A column count of zero or less is refused, as it
// would divide by zero.
void HiddenGhostsPanel::UpdateGameArea(const HiddenGhostsConfig& config) {
    engine::RectTransform* area = GameArea.Get();
    if (!area || config.col <= 0) return;
    const float width = area->GetRect().width;
    area->SetSizeDelta({area->SizeDelta().x, width / static_cast<float>(config.col) * static_cast<float>(config.row)});
    if (engine::VerticalLayoutGroup* content = Content.Get()) {
        // Rebuilt at once instead of in the next layout pass, so the new height has taken effect
        // before the board is generated.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<engine::RectTransform&>(content->GetTransform()));
    }
}

// `find` counts taps, misses included, so the number shown is taps left rather than ghosts left.
// With max 3 in a later round, find 1 shows the text for 2, find 2 the singular text, and find 3
// makes the box transparent. The first round shows the ghost tip instead until its first tap.
void HiddenGhostsPanel::UpdateTips(int max, int find) {
    engine::CanvasGroup* box = Desc_CanvasGroup.Get();
    if (_round == 1 && find == 0) {
        Show(DescGhost_MyTMP.Get(), true);
        Show(DescText.Get(), false);
        if (box) box->SetAlpha(1);
        return;
    }
    Show(DescGhost_MyTMP.Get(), false);
    Show(DescText.Get(), true);
    const int left = max - find;
    fw::MyTMP* text = DescText.Get();
    if (left <= 0) {
        // Alpha hides the box without deactivating it, so it keeps its place in the layout and the
        // play area below does not jump.
        if (box) box->SetAlpha(0);
        return;
    }
    if (text) {
        text->SetText(left == 1 ? fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_HiddenGhosts_Text_1)
                                : fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_HiddenGhosts_Text_2, left));
    }
    if (box) box->SetAlpha(1);
}

void HiddenGhostsPanel::UpdateScore(int score) { UpdateScoreRoutine(score).Forget(); }

engine::Task<> HiddenGhostsPanel::UpdateScoreRoutine(int score) {
    // The total is updated before the check for the rising label, so a layout without that label
    // still counts the points.
    _score += score;
    if (fw::MyTMP* label = Score.Get()) label->SetText(std::to_string(_score));
    fw::MyTMP* add = AddScore.Get();
    if (!add) co_return;
    add->SetText(std::to_string(score));
    engine::Color color = add->GetColor();
    // The previous hit left the label at alpha 0, so it must be made opaque again before the new
    // fade.
    color.a = 1;
    add->SetColor(color);
    fw::TweenKit::DoFade(*add, 0, kAddScoreSeconds);
    fw::TweenKit::DoLocalMoveFromTo(add->GetTransform(), {0, -100, 0}, {0, -50, 0}, kAddScoreSeconds);
    co_await engine::Delay(kAddScoreSeconds);
    color = add->GetColor();
    color.a = 0;
    add->SetColor(color);
}

void HiddenGhostsPanel::HandlerRoundOver(bool win) {
    // One source serves all rounds of a game. Restart cancels and drops it, so the next game makes
    // its own here.
    if (!_roundSteps) _roundSteps = GetCancellationTokenSource();
    RoundOverRoutine(win, _roundSteps->Token()).Forget();
}

// Takes the game from the last tap to what follows. A lost round does not end the game: win only
// chooses the mark, and both results lead to the next round.
engine::Task<> HiddenGhostsPanel::RoundOverRoutine(bool win, engine::CancellationToken token) {
    co_await engine::Delay(kRoundOverDelay, token);
    // Visits both marks, so the one that does not apply is hidden even if it was showing.
    for (engine::Image* mark : {Correct.Get(), Wrong.Get()}) {
        if (!mark) continue;
        const bool shown = mark == (win ? Correct.Get() : Wrong.Get());
        Show(mark, shown);
        if (shown) fw::TweenKit::DoScaleFromTo(mark->GetTransform(), 0, 1, kMarkSeconds);
    }
    // Counted from the moment the mark starts to grow, so its 0.3 seconds of growth are part of
    // this one second. The next round thus starts about 1.3 seconds after the last tap.
    co_await engine::Delay(kMarkHoldSeconds, token);
    if (_round >= RoundCount()) {
        // Stored before GameOver, so the score page that follows finds the bests already updated.
        RecordScore();
        GameOver(true);
        co_return;
    }
    // Raised before ShowRound and CreateGame, which both read it. The game state is left alone
    // here: it stays Finished, and so blocks taps, until the board has shown its ghosts.
    ++_round;
    Show(Correct.Get(), false);
    Show(Wrong.Get(), false);
    ShowRound();
    CreateGame();
}

void HiddenGhostsPanel::RecordScore() {
    // Each update writes only a score greater than the stored best.
    hub::SaveData::UpdateHiddenGhostsScore(_score);
    hub::SaveData::UpdateHiddenGhostsMaxScoreInAllTime(difficulty, _score);
    hub::SaveData::UpdateHiddenGhostsMaxScoreInWeek(difficulty, _score);
    hub::SaveData::UpdateHiddenGhostsMaxScoreInToday(difficulty, _score);
}

// Repeats the opening without reloading the configurations, since the difficulty is unchanged.
// State None makes the board ignore taps until the new ghosts have been shown, and CreateGame
// cancels a board build still in progress.
void HiddenGhostsPanel::Restart() {
    // A round-over pause still running belongs to the game left behind.
    CancelTask(_roundSteps);
    // A cancelled source stays cancelled, so keeping it would stop the first round-over step of
    // the new game.
    _roundSteps.reset();
    gameState = hub::GameState::None;
    _round = 1;
    _score = 0;
    InitView();
    CreateGame();
    ShowInterstitialAd();
}

// AddUnique keeps a button from calling its handler twice if this runs again. Each event
// registered here needs its match in RemoveEvents, bound to the same object and method.
void HiddenGhostsPanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &HiddenGhostsPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &HiddenGhostsPanel::OnResetClick));
    Bus().Register(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &HiddenGhostsPanel::OnRestartGameEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &HiddenGhostsPanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &HiddenGhostsPanel::OnPlayAgainEvent));
}

void HiddenGhostsPanel::RemoveEvents() {
    Bus().UnRegister(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &HiddenGhostsPanel::OnRestartGameEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &HiddenGhostsPanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &HiddenGhostsPanel::OnPlayAgainEvent));
}

void HiddenGhostsPanel::OnBackClick() {
    ToHome(true);
    hub::Links().LogEvent("HiddenGhost_Gamepage_Click_Return");
}

// Ignored while a board is being built or shown and during the round-over pause, because the state
// is not Gaming then. The board's flag covers the current round alone: in round 3 with no tap yet,
// Reset goes straight back to round 1 without asking.
void HiddenGhostsPanel::OnResetClick() {
    if (gameState != hub::GameState::Gaming) return;
    const HiddenghostsGrid* grid = Grid.Get();
    if (grid && grid->PlayedGame()) {
        // Nothing is reset here; Restart runs when the ReStart event arrives.
        hub::GameHelper::OpenRestartGame(hub::GameType::HiddenGhosts);
    } else {
        Restart();
    }
    hub::Links().LogEvent("HiddenGhost_Gamepage_Click_Restart");
}

void HiddenGhostsPanel::OnRestartGameEvent(int /*key*/, fw::EventParams /*args*/) { Restart(); }

void HiddenGhostsPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) { Restart(); }

void HiddenGhostsPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

// Lower-case name of the difficulty, used as the value in the start event's log entry.
std::string HiddenGhostsPanel::DifficultyName() const { return fw::ToLowerText(fw::EnumToString(difficulty)); }

}  // namespace games::hiddenghosts
