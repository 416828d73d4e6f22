/*
 * Plays one game on pooled boxes and lines: a press or a computer pick becomes a line number, the
 * rules value answers with the next state, and the pictures, scores and turn follow from that
 * state. InitGame has to build the board before CreateGame opens it for input. A press closes the
 * input flag, and the timed step that follows either reopens it, hands over to the computer or
 * leaves it closed at the end of the game. The steps of one game share its cancellation token, so
 * starting another game stops them before they can touch the new state.
 */
#include "games/board/dotsandboxes/dots_and_boxs_board.h"

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_tools.h"
#include "framework/util/enum_table.h"
#include "framework/util/text_case.h"
#include "games/board/dotsandboxes/dots_and_boxs_bot.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/nav/hub_links.h"
#include "hub/vibrate_helper.h"

namespace games::dotsandboxes {
namespace {

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

// Takes an object of `pool` with its component T, parented under `parent` on the parent's layer;
// null (the object given back) when the pool has none or it lacks T.
template <class T>
T* TakeFromPool(std::string_view pool, engine::RectTransform& parent) {
    // A non-null object proves that the pool manager exists, which is why Recycle below needs no
    // check of its own.
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    engine::SceneObject* object = pools ? pools->Allocate(pool) : nullptr;
    T* item = object ? object->GetComponent<T>() : nullptr;
    if (!item) {
        if (object) pools->Recycle(pool, object);
        return nullptr;
    }
    // Moved while inactive, so its images join the board's canvas when it is shown again.
    object->SetActive(false);
    object->SetParent(&parent.Owner(), false);
    fw::UITools::SetSceneObjectLayer(*object, parent.Owner().Layer());
    engine::Transform& t = object->GetTransform();
    // Clears whatever offset, turn or scale the object had in its earlier use; MakeLine then sets
    // the place and angle of a line.
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalEulerAngles({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    object->SetActive(true);
    return item;
}

}  // namespace

const engine::TypeInfo& DotsAndBoxsBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<DotsAndBoxsBoard>("DotsAndBoxsBoard", &engine::Behaviour::StaticType())
                                             .Field("dots", &DotsAndBoxsBoard::dots)
                                             .Field("cards", &DotsAndBoxsBoard::cards)
                                             .Field("lines", &DotsAndBoxsBoard::lines)
                                             .Field("lineRed", &DotsAndBoxsBoard::lineRed)
                                             .Field("lineBlue", &DotsAndBoxsBoard::lineBlue)
                                             .Field("lineGray", &DotsAndBoxsBoard::lineGray)
                                             .Field("cardRed", &DotsAndBoxsBoard::cardRed)
                                             .Field("cardBlue", &DotsAndBoxsBoard::cardBlue);
    return info;
}

// A repeated call takes over the new panel but keeps the boxes and lines already built.
void DotsAndBoxsBoard::InitGame(hub::SubGameBasePanel& panel) {
    _panel = panel;
    if (!_built) InitGameBoard();
}

void DotsAndBoxsBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

bool DotsAndBoxsBoard::IsBot() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel && panel->gameModel == hub::GameModel::Bot;
}

// Without a panel the state is None, so AcceptsLines refuses input.
hub::GameState DotsAndBoxsBoard::PanelState() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel ? panel->gameState : hub::GameState::None;
}

void DotsAndBoxsBoard::SetPanelState(hub::GameState state) {
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->UpdateGameState(state);
}

// The old source is cancelled before it is replaced: running steps hold tokens of that source, and
// the fresh one starts uncancelled for the next game.
engine::CancellationToken DotsAndBoxsBoard::NewGameToken() {
    _gameSteps.Cancel();
    _gameSteps = engine::CancellationTokenSource();
    return _gameSteps.Token();
}

DotsAndBoxsLine* DotsAndBoxsBoard::GetLine(std::string_view key) const {
    const engine::Ref<DotsAndBoxsLine>* line = _lines.Find(key);
    return line ? line->Get() : nullptr;
}

DotsAndBoxsCard* DotsAndBoxsBoard::GetCard(int box) const {
    if (box < 0 || box >= static_cast<int>(_cards.size())) return nullptr;
    return _cards[static_cast<std::size_t>(box)].Get();
}

// In Bot mode blue's turn is refused here whatever the input flag says, so a person cannot draw
// for the computer.
bool DotsAndBoxsBoard::AcceptsLines() const {
    return PanelState() == hub::GameState::Gaming && _handler && (_game.IsRedTurn() || !IsBot());
}

// ---- Building ----

engine::Vector3 DotsAndBoxsBoard::DotPosition(int x, int y) const {
    // Dot (2, 1) is child 2 + 6 * 1 = 8. With no dot container or too few children, the board's
    // own position stands in.
    const engine::RectTransform* parent = dots.Get();
    const int index = DotIndex(x, y);
    if (!parent || index >= parent->ChildCount()) return GetTransform().Position();
    return parent->GetChild(index)->Position();
}

void DotsAndBoxsBoard::InitGameBoard() {
    engine::RectTransform* cardParent = cards.Get();
    engine::RectTransform* lineParent = lines.Get();
    // Returning before the built flag is set lets a later InitGame try again.
    if (!cardParent || !lineParent) {
        engine::log::Error("DotsAndBoxsBoard: no box or line container: the board cannot be built");
        return;
    }
    _built = true;
    for (int y = 0; y < kBoxesPerSide; ++y) {
        for (int x = 0; x < kBoxesPerSide; ++x) {
            DotsAndBoxsCard* card = TakeFromPool<DotsAndBoxsCard>(kCardPool, *cardParent);
            if (!card) {
                engine::log::Error("DotsAndBoxsBoard: the pool {} gave no box for ({}, {})", kCardPool, x, y);
                continue;
            }
            card->Owner().SetName("Box" + std::to_string(BoxIndex(x, y)));
            card->InitCard(x, y);
            _cards.emplace_back(*card);
            for (const LineEnds& ends : BoxLineEnds(x, y)) {
                // A neighbour may have made this line already: the right side of box (0, 0) and
                // the left side of box (1, 0) are both 1_0_1_1. Looking it up first keeps one
                // object per line, held by both boxes.
                DotsAndBoxsLine* line = GetLine(LineKey(ends));
                if (!line) line = MakeLine(ends);
                if (line) card->AddLine(*line);
            }
        }
    }
}

DotsAndBoxsLine* DotsAndBoxsBoard::MakeLine(const LineEnds& ends) {
    engine::RectTransform& parent = *lines.Get();
    DotsAndBoxsLine* line = TakeFromPool<DotsAndBoxsLine>(kLinePool, parent);
    if (!line) {
        engine::log::Error("DotsAndBoxsBoard: the pool {} gave no line for {}", kLinePool, LineKey(ends));
        return nullptr;
    }
    // At the mid-point of its two dots, in the line container's frame; horizontal ones turned.
    const engine::Vector3 mid = (DotPosition(ends.x1, ends.y1) + DotPosition(ends.x2, ends.y2)) * 0.5f;
    engine::Vector3 local = parent.InverseTransformPoint(mid);
    local.z = 0;
    engine::RectTransform* rect = dynamic_cast<engine::RectTransform*>(&line->GetTransform());
    if (rect) {
        // Through the anchored position, which a rectangle fresh from a template keeps.
        const engine::Vector2 reference = rect->LocalPosition().xy() - rect->AnchoredPosition();
        rect->SetAnchoredPosition(local.xy() - reference);
    } else {
        line->GetTransform().SetLocalPosition(local);
    }
    line->GetTransform().SetLocalEulerAngles({0, 0, ends.Horizontal() ? 90.0f : 0.0f});
    const std::string key = LineKey(ends);
    line->Owner().SetName(key);
    // OnLineClicked turns this key back into a line number through LineIndex, so it must keep the
    // LineKey spelling.
    line->InitLine(key);
    line->OnLineClick.AddUnique(engine::BindDelegate<void(DotsAndBoxsLine*)>(this, &DotsAndBoxsBoard::OnLineClicked));
    _lines.Add(key, engine::Ref<DotsAndBoxsLine>(*line));
    return line;
}

// ---- A game ----

void DotsAndBoxsBoard::CreateGame() {
    // Comes first so that no delayed step of the previous game acts on the reset board. The
    // returned token is not needed here, as OnLineClicked asks the source for it.
    NewGameToken();
    for (const auto& ref : _cards)
        if (DotsAndBoxsCard* card = ref.Get()) card->Reset();
    for (auto& [key, ref] : _lines)
        if (DotsAndBoxsLine* line = ref.Get()) line->Reset();
    _game = DotsAndBoxsGame();
    _handler = true;
    _needConfirm = false;
    UpdateScore.Invoke(0, 0);
    UpdateTurn.Invoke(true);
    SetPanelState(hub::GameState::Gaming);
    const hub::SubGameBasePanel* panel = _panel.Get();
    if (IsBot()) {
        hub::Links().LogEvent("DotsAndBoxes_Gamepage_Computer_Start", "difficulty",
                              fw::ToLowerText(fw::EnumToString(panel ? panel->difficulty : hub::GameDifficulty::None)));
    } else {
        hub::Links().LogEvent("DotsAndBoxes_Gamepage_Friend_Start");
    }
}

bool DotsAndBoxsBoard::Draw(int index, bool anim) {
    // Read before the state is replaced, because a line that scores nothing already passes the
    // turn in the new state.
    const bool red = _game.IsRedTurn();
    const std::optional<DotsAndBoxsGame> next = _game.Draw(index);
    if (!next) return false;
    _game = *next;
    // The index is within range here, since the rules refused any other. A line without an object
    // still counts in the game and merely has no picture.
    if (DotsAndBoxsLine* line = GetLine(LineKey(AllLines()[static_cast<std::size_t>(index)]))) {
        line->UpdateColor(red ? lineRed : lineBlue, anim, red);
    }
    return true;
}

void DotsAndBoxsBoard::OnLineClicked(DotsAndBoxsLine* line) {
    if (!line || !AcceptsLines()) return;
    const std::optional<int> index = LineIndex(line->Key());
    if (!index || !Draw(*index, true)) return;
    // Closed until UpdateToNextStep has waited kStepDelay, so a second quick press cannot draw
    // another line.
    _handler = false;
    _needConfirm = true;
    UpdateToNextStep(*index, _gameSteps.Token()).Forget();
}

engine::Task<> DotsAndBoxsBoard::UpdateToNextStep(int index, engine::CancellationToken token) {
    // Only the latest line keeps its player's colour.
    bool older = false;
    for (int other = 0; other < kLineCount; ++other) {
        if (other == index || !_game.IsDrawn(other)) continue;
        older = true;
        if (DotsAndBoxsLine* line = GetLine(LineKey(AllLines()[static_cast<std::size_t>(other)]))) line->UpdateColor(lineGray, false, false);
    }
    if (older) _needConfirm = true;

    // The mover comes from the last line and not from the turn, which has already changed if
    // nothing was scored.
    const bool red = _game.LastMover() == Side::Red;
    // A line can close two boxes: each gets its colour and sound, while the vibration below comes
    // once.
    for (int box : _game.LastScored()) {
        if (DotsAndBoxsCard* card = GetCard(box)) card->ShowCard(red ? cardRed : cardBlue);
        PlaySound(red ? hub::Constants::SoundDotBoxCardRed : hub::Constants::SoundDotBoxCardBlue);
    }
    if (!_game.LastScored().empty()) hub::VibrateHelper::Vibrate();
    UpdateScore.Invoke(_game.RedScore(), _game.BlueScore());

    if (_game.IsOver()) {
        SetPanelState(hub::GameState::Finished);
        ShowResult(token).Forget();
    }
    co_await engine::Delay(kStepDelay, token);
    // After the last box the state is already Finished, so the step ends here with input still
    // closed, and ShowResult runs on its own delay.
    if (PanelState() != hub::GameState::Gaming) co_return;
    // A scoring side moves again, so listeners hear nothing. If that side is the computer, the
    // check below starts another turn for it.
    if (_game.LastScored().empty()) UpdateTurn.Invoke(_game.IsRedTurn());
    _handler = true;
    if (IsBot() && !_game.IsRedTurn()) DoBotTurn(token).Forget();
}

engine::Task<> DotsAndBoxsBoard::DoBotTurn(engine::CancellationToken token) {
    _handler = false;
    co_await engine::Delay(kBotDelay, token);
    // Created on first need, so a source given through SetRandomDraw earlier is the one used.
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    const hub::SubGameBasePanel* panel = _panel.Get();
    const std::optional<int> index =
        DotsAndBoxsBot::ChooseLine(_game, panel ? panel->difficulty : hub::GameDifficulty::None, *_random);
    if (!index || !Draw(*index, true)) co_return;
    // Passing the same token on keeps the whole chain of computer turns tied to this game.
    UpdateToNextStep(*index, token).Forget();
}

engine::Task<> DotsAndBoxsBoard::ShowResult(engine::CancellationToken token) {
    co_await engine::Delay(kResultDelay, token);
    // The winner is read after the delay, which is sound because a new game would have cancelled
    // this task first.
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(_game.RedWins());
}

}  // namespace games::dotsandboxes
