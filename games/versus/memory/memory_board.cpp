/*
 * Plays a game as a chain of timed tasks around one rules value, _game. CreateGame deals the rules
 * value and CreateGameBoard lays out the cards and opens the panel for taps. Every turned card,
 * tapped or chosen by the computer, goes through HandlerCard, which replaces _game and ends a
 * two-card turn in PlayMergeAnim or NextTurn. Either can start DoBotTurn, which leads back to
 * HandlerCard. While _anim is set no card can be turned, and while _botTurn is set taps are
 * ignored.
 */
#include "games/versus/memory/memory_board.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/tween/transform_tweens.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_tools.h"
#include "framework/util/enum_table.h"
#include "framework/util/text_case.h"
#include "games/common/engine_random_draw.h"
#include "games/versus/memory/memory_helper.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/nav/hub_links.h"
#include "hub/vibrate_helper.h"

namespace games::memory {
namespace {

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

}  // namespace

const engine::TypeInfo& MemoryBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<MemoryBoard>("MemoryBoard", &engine::Behaviour::StaticType())
                                             .Field("cards", &MemoryBoard::cards)
                                             .Field("anim", &MemoryBoard::anim);
    return info;
}

void MemoryBoard::Init(hub::SubGameBasePanel& panel) {
    _panel = panel;
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&GetTransform())) {
        _width = rect->GetRect().width;
        _height = rect->GetRect().height;
    }
}

// Passing null is allowed: the next call of Random() then creates the engine's source.
void MemoryBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

RandomDraw& MemoryBoard::Random() {
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return *_random;
}

bool MemoryBoard::IsBot() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel && panel->gameModel == hub::GameModel::Bot;
}

// Without a panel the state is None, so OnCardTouched refuses every tap.
hub::GameState MemoryBoard::PanelState() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel ? panel->gameState : hub::GameState::None;
}

MemoryCard* MemoryBoard::CardAt(int index) const {
    if (index < 0 || index >= CardCount()) return nullptr;
    return _cards[static_cast<std::size_t>(index)].Get();
}

// Cancels the old source before replacing it: tasks of the last game hold its token and end at
// their waits, while the new source hands out a token that is not cancelled.
engine::CancellationToken MemoryBoard::NewGameToken() {
    _gameSteps.Cancel();
    _gameSteps = engine::CancellationTokenSource();
    return _gameSteps.Token();
}

void MemoryBoard::InitConfigs() {
    _botCards.reset();
    _anim = false;
    _botTurn = false;
}

void MemoryBoard::CreateGame(const std::vector<int>& map) {
    // Taken first, so that the last game's steps are cancelled before the flags, the rules value
    // and the cards they work on are replaced.
    const engine::CancellationToken token = NewGameToken();
    InitConfigs();
    const hub::SubGameBasePanel* panel = _panel.Get();
    const hub::GameDifficulty difficulty = panel ? panel->difficulty : hub::GameDifficulty::None;
    _scale = MemoryHelper::CardScale(map, _width, _height);
    // Must be set before CreateGameBoard runs, which reads the number of cards and their face ids
    // from it.
    _game = MemoryGame::Deal(map, difficulty, Random());
    Recycle();
    CreateGameBoard(token).Forget();
    if (panel && panel->gameModel == hub::GameModel::Friend) {
        hub::Links().LogEvent("Memory_Gamepage_Friend_Start");
    } else if (IsBot()) {
        hub::Links().LogEvent("Memory_Gamepage_Computer_Start", "difficulty",
                              fw::ToLowerText(fw::EnumToString(difficulty)));
    }
}

void MemoryBoard::Recycle() {
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    // Reset may run game code: walk a copy so that the list can change underneath.
    const std::vector<engine::Ref<MemoryCard>> dealt = std::move(_cards);
    _cards.clear();
    for (const engine::Ref<MemoryCard>& ref : dealt) {
        MemoryCard* card = ref.Get();
        if (!card) continue;  // destroyed while on the board
        // Reset comes before the return to the pool: it ends the card's turn and drops this
        // board's tap listener, so the pooled card no longer reports here.
        card->Reset();
        if (pools) pools->Recycle(kPoolName, &card->Owner());
    }
}

engine::Task<> MemoryBoard::CreateGameBoard(engine::CancellationToken token) {
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    engine::RectTransform* parent = cards.Get();
    if (!pools || !pools->HasPool(kPoolName) || !parent) {
        engine::log::Error("MemoryBoard: no pool {} or no card parent: the game cannot be dealt", kPoolName);
        co_return;
    }
    for (int k = 0; k < _game.Count(); ++k) {
        engine::SceneObject* obj = pools->Allocate(kPoolName);
        MemoryCard* card = obj ? obj->GetComponent<MemoryCard>() : nullptr;
        if (!card) {
            engine::log::Error("MemoryBoard: the pool {} gave no card for index {}", kPoolName, k);
            // An object without a MemoryCard is handed back, since _cards would not hold it and
            // Recycle could not return it later.
            if (obj) pools->Recycle(kPoolName, obj);
            continue;
        }
        obj->SetParent(&parent->Owner(), false);
        obj->SetName("Card" + std::to_string(k));
        fw::UITools::SetSceneObjectLayer(*obj, parent->Owner().Layer());
        obj->SetActive(true);
        engine::Transform& t = card->GetTransform();
        // Reset leaves the transform alone, so a reused card can still have the 1.7 scale, the
        // half turn or the far position of a pair's flight. All three are set anew, and every card
        // starts at the parent's origin.
        t.SetLocalScale({_scale, _scale, 1});
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalEulerAngles({0, 0, 0});
        card->OnTouchCard.AddUnique(engine::BindDelegate<void(MemoryCard*)>(this, &MemoryBoard::OnCardTouched));
        card->InitCard(k, _game.Id(k));
        _cards.emplace_back(*card);
    }
    co_await engine::Delay(kDealDelay, token);
    PlaySound(hub::Constants::SoundMemoryStart);
    const std::vector<int>& map = _game.Map();
    for (int k = 0; k < CardCount(); ++k) {
        if (MemoryCard* card = CardAt(k)) {
            const CardPlace place = MemoryHelper::CardPosition(map, card->Index(), _scale);
            card->PlayCardEnterAnim({place.x, place.y, 0}, Random());
        }
        co_await engine::Delay(kDealStep, token);
    }
    // The loop also waits 0.05 s after the last card, so with this 0.1 s the wait matches the 0.15
    // s of that card's entry move.
    co_await engine::Delay(kDealEndDelay, token);
    // The turn and the 0-0 score go out before the state becomes Gaming, so the display is set
    // before taps count.
    UpdateTurn.Invoke(true);
    UpdateScore.Invoke(0, 0);
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->UpdateGameState(hub::GameState::Gaming);
}

void MemoryBoard::OnCardTouched(MemoryCard* card) {
    if (!card || PanelState() != hub::GameState::Gaming || _botTurn) return;
    HandlerCard(card, _gameSteps.Token()).Forget();
    PlaySound(hub::Constants::SoundMemoryTurn);
}

// Turns one card for either side. It takes the _anim lock only once the rules accept the card, so
// a refused card changes nothing.
engine::Task<> MemoryBoard::HandlerCard(MemoryCard* card, engine::CancellationToken token) {
    if (_anim || !card) co_return;
    std::optional<MemoryGame> opened = _game.Open(card->Index());
    if (!opened) co_return;
    _anim = true;
    _game = *opened;
    card->UpdateCardOpend();
    if (!_game.SecondCard()) {
        co_await engine::Delay(kFirstCardDelay, token);
        // The lock must be released before DoBotTurn goes on to the second card, because
        // HandlerCard returns at once while _anim is set.
        _anim = false;
        if (_botTurn) DoBotTurn(token).Forget();
        co_return;
    }
    // Both halves of the second card's turn take 0.4 s together, so its tweens are done before the
    // pair's flight or the closing turn moves it again.
    co_await engine::Delay(kSecondCardDelay, token);
    std::optional<MemoryGame> settled = _game.Settle();
    if (!settled) co_return;  // unreachable: two cards are open
    _game = *settled;
    // Settle has already cleared the open cards, so they are read from the settled pair. A missing
    // index becomes -1, for which CardAt gives null.
    MemoryCard* first = CardAt(_game.SettledFirst().value_or(-1));
    MemoryCard* second = CardAt(_game.SettledSecond().value_or(-1));
    if (_game.LastOutcome() == MemoryGame::Outcome::Pair) {
        // _anim stays set here: PlayMergeAnim now holds the lock and releases it after the flight.
        PlayMergeAnim(engine::Ref<MemoryCard>(first), engine::Ref<MemoryCard>(second), token).Forget();
        PlaySound(hub::Constants::SoundMemoryMatch);
        co_return;
    }
    if (first) first->UpdateCardToClose();
    if (second) second->UpdateCardToClose();
    // A closing card becomes tappable at the middle of its turn, after 0.2 s, so both are ready
    // when the lock opens at 0.25 s.
    co_await engine::Delay(kMissDelay, token);
    _anim = false;
    UpdateTurn.Invoke(_game.IsRedTurn());
    NextTurn(token);
}

// Runs after a miss, when Settle has already switched the side. For a person's turn it drops the
// computer's used choice, so that its next turn chooses afresh.
void MemoryBoard::NextTurn(engine::CancellationToken token) {
    if (IsBot() && !_game.IsRedTurn()) {
        DoBotTurn(std::move(token)).Forget();
    } else {
        _botCards.reset();
        _botTurn = false;
    }
}

engine::Task<> MemoryBoard::PlayMergeAnim(engine::Ref<MemoryCard> card1, engine::Ref<MemoryCard> card2,
                                          engine::CancellationToken token) {
    const bool red = _game.IsRedTurn();  // the scorer: a pair keeps the turn
    engine::RectTransform* flight = anim.Get();
    // The first card goes to x = -160 and the second to x = 160; the sign flips only after a card
    // that is still there.
    int side = -1;
    for (MemoryCard* card : {card1.Get(), card2.Get()}) {
        if (!card) continue;
        engine::Transform& t = card->GetTransform();
        if (flight) card->Owner().SetParent(&flight->Owner(), true);
        engine::DoLocalMove(t, {side * kPairOffset, 0, 0}, kPairMoveSeconds);
        engine::DoScale(t, kPairScale, kPairMoveSeconds);
        // Red's pair ends upright and later leaves towards negative y; blue's ends upside down and
        // leaves towards positive y. Either way the entry tilt is gone.
        engine::DoLocalRotate(t, {0, 0, red ? 0.0f : 180.0f}, kPairMoveSeconds);
        side = -side;
    }
    hub::VibrateHelper::Vibrate();
    co_await engine::Delay(kPairMoveSeconds, token);
    const engine::Screen& screen = engine::GetScreen();
    const float d = MemoryHelper::PairExitDistance(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    // The references are read again after the wait, since a card may have been destroyed
    // meanwhile.
    for (MemoryCard* card : {card1.Get(), card2.Get()}) {
        if (card) engine::DoLocalMove(card->GetTransform(), {0, red ? -d : d, 0}, kPairExitSeconds);
    }
    co_await engine::Delay(kPairExitSeconds, token);
    UpdateScore.Invoke(_game.Red(), _game.Blue());
    co_await engine::Delay(kPairEndDelay, token);
    // At the end _anim stays set, so no further card can be turned until CreateGame clears it
    // through InitConfigs.
    if (_game.IsOver()) {
        if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(_game.RedWins());
        co_return;
    }
    // Cleared before the computer plays again after its own pair: HandlerBotCards keeps an
    // existing choice, which would now name two found cards.
    _botCards.reset();
    _anim = false;
    _botTurn = false;
    if (IsBot() && !_game.IsRedTurn()) DoBotTurn(token).Forget();
}

// Runs once for each card the computer turns. The first run turns the first card, and HandlerCard
// then starts the second run.
engine::Task<> MemoryBoard::DoBotTurn(engine::CancellationToken token) {
    _botTurn = true;
    HandlerBotCards();
    co_await engine::Delay(Random().Range(kBotWaitMin, kBotWaitMax), token);
    if (!_botCards) co_return;
    // With a choice of 7 and 2, no card is open on the first run, so 7 is turned; on the second
    // run 7 is open, so 2 follows.
    const int index = _game.FirstCard() ? _botCards->second : _botCards->first;
    co_await HandlerCard(CardAt(index), token);
}

void MemoryBoard::HandlerBotCards() {
    // The choice is kept for the second card. Choosing again would skip the first card, now face
    // up, and lose its partner.
    if (_botCards) return;
    _botCards = MemoryBot::Choose(_game, Random());
    if (!_botCards) engine::log::Error("MemoryBoard: the computer found fewer than two face-down cards");
}

}  // namespace games::memory
