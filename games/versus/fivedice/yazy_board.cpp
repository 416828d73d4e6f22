/*
 * Runs a dice game of red against blue on screen, where blue may be the computer. The rules live
 * in the value _game: each move asks it for the next state, gets nothing when refused, and
 * otherwise stores that state before the views are updated. ShowRedTurn and ShowBlueTurn
 * alternate: one opens a turn, DoRoll and HoldDie change the dice, and Locked ends it and starts
 * the other side's. Init must come before CreateGame, which cancels the delayed steps of the game
 * before.
 */
#include "games/versus/fivedice/yazy_board.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"

namespace games::fivedice {
namespace {

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

}  // namespace

const engine::TypeInfo& YazyBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<YazyBoard>("YazyBoard", &engine::Behaviour::StaticType())
                                             .Field("roll", &YazyBoard::roll)
                                             .Field("dices", &YazyBoard::dices)
                                             .Field("items", &YazyBoard::items)
                                             .Field("rule", &YazyBoard::rule)
                                             .Field("board", &YazyBoard::board)
                                             .Field("diceContent", &YazyBoard::diceContent)
                                             .Field("diceCanvas", &YazyBoard::diceCanvas);
    return info;
}

void YazyBoard::Awake() {
    if (YazyRoll* control = roll.Get()) control->OnRoll.Add([this] { OnRollClick(); });
    for (const engine::Ref<YazyDice>& ref : dices) {
        if (YazyDice* die = ref.Get()) die->OnDiceTouched.Add([this](YazyDice* d) { OnDiceTouched(d); });
    }
    // A row's place in the list is the index it reports in its events, so an absent entry is
    // skipped without shifting the rest.
    for (std::size_t k = 0; k < items.size(); ++k) {
        YazyItem* item = items[k].Get();
        if (!item) continue;
        item->Init(static_cast<int>(k));
        item->OnYazyRedLocked.Add([this](int index) { OnYazyRedLocked(index); });
        item->OnYazyBlueLocked.Add([this](int index) { OnYazyBlueLocked(index); });
        item->OnYazyItemRuleClick.Add([this](int index) { OnYazyItemRuleClick(index); });
    }
    if (dices.size() != kDiceCount || items.size() != kRowCount) {
        engine::log::Error("YazyBoard: the page has {} dice and {} rows, not {} and {}", dices.size(), items.size(),
                           kDiceCount, kRowCount);
    }
}

void YazyBoard::Init(hub::SubGameBasePanel& panel) {
    _panel = panel;
    _cts = panel.GetCancellationTokenSource();
    if (YazyRule* view = rule.Get()) view->Hide();
    if (YazyRoll* control = roll.Get()) control->Owner().SetActive(false);
}

void YazyBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

RandomDraw& YazyBoard::Random() {
    // Made on first need, so a source given to SetRandomDraw earlier is used instead; passing null
    // there brings this one back.
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return *_random;
}

bool YazyBoard::IsBot() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel && panel->gameModel == hub::GameModel::Bot;
}

hub::GameDifficulty YazyBoard::Difficulty() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel ? panel->difficulty : hub::GameDifficulty::None;
}

int YazyBoard::SortingOrder() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    const engine::Canvas* canvas = panel ? panel->Owner().GetComponent<engine::Canvas>() : nullptr;
    return canvas ? canvas->SortingOrder() : 0;
}

bool YazyBoard::CheckRolling() const {
    for (const engine::Ref<YazyDice>& ref : dices) {
        if (const YazyDice* die = ref.Get(); die && die->IsAniming()) return true;
    }
    return false;
}

engine::CancellationToken YazyBoard::NewGameToken() {
    // Cancel comes first: replacing the source alone would leave the old game's waiting steps with
    // a token that nothing here can cancel any more.
    _gameSteps.Cancel();
    _gameSteps = engine::CancellationTokenSource();
    return _gameSteps.Token();
}

void YazyBoard::CreateGame() {
    // The old steps must stop before Reset, or a delayed turn of the last game could open a turn
    // in the new one.
    const engine::CancellationToken token = NewGameToken();
    Reset();
    if (YazyRoll* control = roll.Get()) {
        control->Owner().SetActive(true);
        control->Init(true, 0);
    }
    ShowRedTurn(token).Forget();
    UpdateScore.Invoke(0, 0);
}

void YazyBoard::Reset() {
    _game = YazyGame();
    _celebrations = 0;
    for (const engine::Ref<YazyItem>& ref : items) {
        if (YazyItem* item = ref.Get()) item->Reset();
    }
    for (const engine::Ref<YazyDice>& ref : dices) {
        if (YazyDice* die = ref.Get()) die->Reset(false);
    }
    if (YazyRule* view = rule.Get()) view->Hide();
}

engine::Task<> YazyBoard::ShowRedTurn(engine::CancellationToken token) {
    co_await engine::Delay(kTurnDelay, token);
    // Red starts, so blue fills its last row after red has filled its own; a full blue column at
    // red's turn means the game is over.
    if (_game.AllLocked(false)) {
        co_await PlayFullAnim(false, token);
        co_await engine::Delay(kResultDelay, token);
        if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(_game.Result());
        co_return;
    }
    const std::optional<YazyGame> opened = _game.Open();
    if (!opened) co_return;
    _game = *opened;
    // Reads the side to move from _game, so the opened state must be stored first.
    ResetBoardAndDices();
    YazyRoll* control = roll.Get();
    if (IsBot()) {
        if (control) control->Init(true, 0);
        PlayEnterToRedAnim();
    } else {
        if (control) control->UpdateRoll(true, 0);
        TurnBoard(true);
    }
    UpdateTurn.Invoke(true);
}

engine::Task<> YazyBoard::ShowBlueTurn(engine::CancellationToken token) {
    // One draw serves the whole computer turn: DoRoll uses the same values for each of its rolls,
    // so a die it holds keeps its value whatever is rolled later.
    _botDiceValues = YazyHelper::GetBotRollNumbers(Random());
    co_await engine::Delay(kTurnDelay, token);
    // A full red column only earns the row animation; blue still has its last turn to play.
    if (_game.AllLocked(true)) {
        co_await PlayFullAnim(true, token);
        co_await engine::Delay(kTurnDelay, token);
    }
    const std::optional<YazyGame> opened = _game.Open();
    if (!opened) co_return;
    _game = *opened;
    ResetBoardAndDices();
    YazyRoll* control = roll.Get();
    if (IsBot()) {
        if (control) control->UpdateRoll(true, 0);
        PlayEnterToBotAnim();
        DoBotTurn(_game.Turn(), _cts ? _cts->Token() : engine::CancellationToken(), token).Forget();
    } else {
        if (control) control->UpdateRoll(false, 0);
        TurnBoard(false);
    }
    UpdateTurn.Invoke(false);
}

void YazyBoard::ResetBoardAndDices() {
    const bool red = _game.IsRedTurn();
    for (const engine::Ref<YazyItem>& ref : items) {
        if (YazyItem* item = ref.Get()) item->UpdateToNormal(red);
    }
    for (const engine::Ref<YazyDice>& ref : dices) {
        if (YazyDice* die = ref.Get()) die->Reset(IsBotTurn());
    }
}

void YazyBoard::OnRollClick() {
    if (IsBotTurn()) return;  // the computer rolls for itself
    DoRoll();
}

void YazyBoard::DoRoll() {
    if (CheckRolling() || !_game.CanRoll()) return;
    const Dice request = _game.RollRequest();
    const int rollNumber = _game.RollCount() + 1;
    Dice values;
    if (IsBotTurn()) {
        values = _botDiceValues;
    } else if (IsBot()) {
        // Against the computer, the player's dice also depend on the difficulty, the roll number
        // and both totals; between two people only the request counts.
        values = YazyHelper::GetPlayerRollNumbers(Difficulty(), request, rollNumber, _game.Total(true), _game.Total(false),
                                                  Random());
    } else {
        values = YazyHelper::GetRollNumbers(request, Random());
    }
    const std::optional<YazyGame> rolled = _game.Roll(values);
    if (!rolled) return;
    _game = *rolled;
    for (int k = 0; k < kDiceCount && k < static_cast<int>(dices.size()); ++k) {
        YazyDice* die = dices[static_cast<std::size_t>(k)].Get();
        if (die && !_game.Die(k).held) die->DoDiceRoll(_game.Die(k).value);
    }
    if (YazyRoll* control = roll.Get()) control->UpdateRoll(_game.IsRedTurn(), _game.RollCount());
    // The turn and count are read after the new state is stored, so they name this very roll.
    UpdateRollResult(_game.Turn(), _game.RollCount(), _gameSteps.Token()).Forget();
    PlaySound(hub::Constants::SoundYazyRoll);
}

engine::Task<> YazyBoard::UpdateRollResult(int turn, int rollCount, engine::CancellationToken token) {
    // Scoring waits for the length of the roll, so the rows do not give the result away while the
    // dice still move.
    co_await engine::Delay(YazyDice::kRollSeconds, token);
    if (_game.Turn() != turn || _game.RollCount() != rollCount) co_return;  // a later roll or turn
    const std::optional<YazyGame> scored = _game.Score();
    if (!scored) co_return;
    _game = *scored;
    UpdateBoardItems();
}

void YazyBoard::UpdateBoardItems() {
    const bool red = _game.IsRedTurn();
    for (int row = 0; row < kRowCount && row < static_cast<int>(items.size()); ++row) {
        YazyItem* item = items[static_cast<std::size_t>(row)].Get();
        const YazyCell& cell = _game.Row(row).Side(red);
        // A locked row keeps its number; the others show what these dice would score there.
        if (item && !cell.locked) item->UpdateNumber(red, cell.number);
    }
    const bool five = YazyHelper::GetRule11DicesValue(_game.Values()) > 0;
    // The computer's rolls repeat the same values, so its celebration waits for the last roll;
    // otherwise it would play after each one.
    if (five && (!IsBotTurn() || _game.RollCount() >= kMaxRolls)) PlayDiceOfKinds();
}

void YazyBoard::PlayDiceOfKinds() {
    ++_celebrations;
    for (const engine::Ref<YazyDice>& ref : dices) {
        if (YazyDice* die = ref.Get()) die->PlayFullAnim();
    }
    if (engine::Canvas* canvas = diceCanvas.Get()) {
        canvas->SetOverrideSorting(true);
        // Two above the panel's canvas, so 10 gives 12. The override stays on until the next
        // turn's board movement clears it.
        canvas->SetSortingOrder(SortingOrder() + 2);
    }
    PlaySound(hub::Constants::SoundYazyKinds);
}

void YazyBoard::OnDiceTouched(YazyDice* die) {
    if (!die || IsBotTurn() || !die->IsRolled()) return;
    for (std::size_t k = 0; k < dices.size(); ++k) {
        if (dices[k].Get() == die) HoldDie(static_cast<int>(k));
    }
}

void YazyBoard::HoldDie(int index) {
    const std::optional<YazyGame> held = _game.Hold(index);
    if (!held) return;
    _game = *held;
    if (YazyDice* die = dices[static_cast<std::size_t>(index)].Get()) die->ShowSelected(_game.Die(index).held);
    OnDiceLocked();
}

void YazyBoard::OnDiceLocked() {
    if (YazyRoll* control = roll.Get()) control->UpdateCanRoll(_game.CanRoll());
    PlaySound(hub::Constants::SoundButton);
}

void YazyBoard::OnYazyRedLocked(int index) {
    if (!_game.IsRedTurn()) return;
    Locked(true, index);
}

void YazyBoard::OnYazyBlueLocked(int index) {
    // Taps on blue's rows are ignored in a game against the computer, whose own choice goes
    // straight to DoYazyBlueLocked.
    if (IsBot() || _game.IsRedTurn()) return;
    DoYazyBlueLocked(index);
}

void YazyBoard::DoYazyBlueLocked(int index) { Locked(false, index); }

// `isRed` must be the side to move: Lock takes only the row, while isRed picks the column drawn
// and the side that plays next. A refused lock changes nothing and the turn goes on.
void YazyBoard::Locked(bool isRed, int index) {
    const std::optional<YazyGame> locked = _game.Lock(index);
    if (!locked) return;
    _game = *locked;
    // The cast turns a negative index into a huge one, so this single test covers both ends.
    if (static_cast<std::size_t>(index) < items.size()) {
        if (YazyItem* item = items[static_cast<std::size_t>(index)].Get()) item->UpdateToLock(isRed);
    }
    if (isRed) {
        ShowBlueTurn(_gameSteps.Token()).Forget();
    } else {
        ShowRedTurn(_gameSteps.Token()).Forget();
    }
    SendScore();
    PlaySound(hub::Constants::SoundYazyLock);
}

void YazyBoard::SendScore() { UpdateScore.Invoke(_game.Total(true), _game.Total(false)); }

void YazyBoard::OnYazyItemRuleClick(int index) {
    if (IsBotTurn() || index < 0 || index >= kRowCount) return;
    if (YazyRule* view = rule.Get()) view->ShowRule(index);
}

engine::Task<> YazyBoard::DoBotTurn(int turn, engine::CancellationToken cts, engine::CancellationToken game) {
    // The turn number alone is not enough, since a new game can reach the same number; the game's
    // token tells them apart. It is checked by hand after each wait because the waits listen only
    // to the panel's token.
    auto current = [this, turn, game] { return !game.IsCancellationRequested() && IsBotTurn() && _game.Turn() == turn; };
    co_await engine::Delay(kBotStartDelay, cts);
    for (int k = 0; k < kMaxRolls; ++k) {
        if (!current()) co_return;
        DoRoll();
        co_await engine::Delay(kBotStepDelay, cts);
        if (!current()) co_return;
        // Holds up to kBotHolds more dice at random: after die 2 is held, drawing 2 again is
        // skipped and not counted. AllHeld ends the loop when no free die is left, where it would
        // otherwise draw for ever.
        for (int held = 0; held < kBotHolds && !_game.AllHeld();) {
            const int index = Random().Range(0, kDiceCount);
            if (_game.Die(index).held) continue;
            HoldDie(index);
            ++held;
        }
        co_await engine::Delay(kBotStepDelay, cts);
    }
    if (!current()) co_return;
    DoYazyBlueLocked(_game.BestBlueRow());
}

// Plays the rows one after another, kFullStep apart, so the caller resumes only after the last; an
// absent row still takes its step.
engine::Task<> YazyBoard::PlayFullAnim(bool isRed, engine::CancellationToken token) {
    for (const engine::Ref<YazyItem>& ref : items) {
        if (YazyItem* item = ref.Get()) item->PlayTouchAnim(isRed);
        co_await engine::Delay(kFullStep, token);
    }
}

void YazyBoard::PlayEnterToRedAnim() {
    if (engine::RectTransform* b = board.Get()) engine::DoLocalMoveY(*b, kRedBoardY, kMoveSeconds);
    if (YazyRoll* control = roll.Get()) {
        control->Owner().SetActive(true);
        // Growing from 0 also undoes the zero scale left by PlayEnterToBotAnim.
        fw::TweenKit::DoScaleFromTo(control->GetTransform(), 0, 1, kMoveSeconds).SetDelay(kRollShowDelay);
    }
    if (engine::RectTransform* dice = diceContent.Get()) dice->SetLocalPosition({0, kRedDiceY, 0});
    if (engine::Canvas* canvas = diceCanvas.Get()) canvas->SetOverrideSorting(false);
}

void YazyBoard::PlayEnterToBotAnim() {
    if (engine::Canvas* canvas = diceCanvas.Get()) canvas->SetOverrideSorting(false);
    if (YazyRoll* control = roll.Get()) {
        // The growth started in red's turn may still be waiting or running, and would bring the
        // control back after the zero scale set next.
        engine::Tweens::KillTweensOf(&control->GetTransform());
        control->GetTransform().SetLocalScale({0, 0, 1});
    }
    if (engine::RectTransform* b = board.Get()) engine::DoLocalMoveY(*b, kBotBoardY, kMoveSeconds);
    if (engine::RectTransform* dice = diceContent.Get()) dice->SetLocalPosition({0, kBotDiceY, 0});
}

void YazyBoard::TurnBoard(bool isRed) {
    // Half a turn makes the board and the rule view upright for a player at the opposite edge of
    // the screen.
    const engine::Vector3 angle{0, 0, isRed ? 0.0f : 180.0f};
    if (engine::RectTransform* b = board.Get()) engine::DoLocalRotate(*b, angle, isRed ? kRotateRedSeconds : kRotateBlueSeconds);
    if (YazyRule* view = rule.Get()) engine::DoLocalRotate(view->GetTransform(), angle, kRotateBlueSeconds);
    if (YazyRoll* control = roll.Get()) {
        control->UpdateTurn(isRed);
        control->Owner().SetActive(true);
        // Set outright, because a turn of the computer leaves the control scaled to 0.
        control->GetTransform().SetLocalScale({1, 1, 1});
    }
    if (engine::Canvas* canvas = diceCanvas.Get()) canvas->SetOverrideSorting(false);
}

}  // namespace games::fivedice
