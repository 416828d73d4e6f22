/*
 * Shows a solitaire game as card objects and turns taps and drags into moves. SolitaireGame holds
 * the truth: an action changes it first, then Follow compares it with the card objects in _objects
 * and flies, creates or removes cards until they agree. _handlerEvents is closed at the start of
 * an action and reopened by one of the After routines, which later look for a win. CreateGame
 * resets the shared state and replaces _cts, so flights, sounds and delays of the previous game
 * end with its token.
 */
#include "games/logic/solitaire/solitaire_board.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_tools.h"
#include "games/common/process_random_draw.h"
#include "games/logic/solitaire/solitaire_panel.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::solitaire {
namespace {

constexpr std::array<int, 4> kFoundationPiles{kHeart, kDiamond, kSpade, kClub};

// Gives null for a missing parent, an index out of range or a child that is not a RectTransform,
// so callers have one test to make.
engine::RectTransform* ChildRect(const engine::RectTransform* parent, int index) {
    if (!parent || index < 0 || index >= parent->ChildCount()) return nullptr;
    return dynamic_cast<engine::RectTransform*>(parent->GetChild(index));
}

}  // namespace

const engine::TypeInfo& SolitaireBoard::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SolitaireBoard>("SolitaireBoard", &engine::Behaviour::StaticType())
            .Field("columns", &SolitaireBoard::columns)
            .Field("foundations", &SolitaireBoard::foundations)
            .Field("cards", &SolitaireBoard::cards)
            .Field("chance", &SolitaireBoard::chance)
            .Field("chanceReset", &SolitaireBoard::chanceReset)
            .Field("anim", &SolitaireBoard::anim)
            .Field("moveBg", &SolitaireBoard::moveBg)
            .Field("normalBg", &SolitaireBoard::normalBg);
    return info;
}

void SolitaireBoard::Awake() {
    if (fw::MyButton* b = chance.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SolitaireBoard::OnChanceClick));
    if (fw::MyButton* b = chanceReset.Get()) {
        b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SolitaireBoard::OnChanceResetClick));
    }
}

// The routines use this board after each wait, so they must not resume once it is destroyed.
void SolitaireBoard::OnDestroy() { _cts.Cancel(); }

void SolitaireBoard::Init(SolitairePanel& panel, hub::GameDifficulty difficulty) {
    _panel = panel;
    _difficulty = difficulty;
}

void SolitaireBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

void SolitaireBoard::SetSoundPlayer(std::function<void(std::string_view)> play) { _playSound = std::move(play); }

// A player set through SetSoundPlayer replaces the hub's audio for the whole board.
void SolitaireBoard::PlaySound(std::string_view sound) const {
    if (_playSound) {
        _playSound(sound);
    } else {
        hub::AudioHelper::S().PlaySoundShoot(sound);
    }
}

hub::GameState SolitaireBoard::PanelState() const {
    const SolitairePanel* panel = _panel.Get();
    return panel ? panel->gameState : hub::GameState::None;
}

void SolitaireBoard::SetPanelState(hub::GameState state) {
    if (SolitairePanel* panel = _panel.Get()) panel->UpdateGameState(state);
}

// The three conditions cover different spans: _handlerEvents a running action, _finished the time
// after a win, and the panel state the deal, the pause and a missing panel.
bool SolitaireBoard::TakesInput() const { return _handlerEvents && !_finished && PanelState() == hub::GameState::Gaming; }

// A delay started before the win may end after it; the test keeps such a late call from reopening
// the board.
void SolitaireBoard::EnableInput() {
    if (!_finished) _handlerEvents = true;
}

// Null means either that no object was made for the code or that the object has since been
// destroyed.
SolitaireCard* SolitaireBoard::CardOf(int code) const {
    const auto it = _objects.find(code);
    return it == _objects.end() ? nullptr : it->second.Get();
}

bool SolitaireBoard::PileMoving(int pile) const {
    for (const Card& card : _game.Pile(pile)) {
        if (const SolitaireCard* object = CardOf(card.code); object && object->IsMoving()) return true;
    }
    return false;
}

// Columns count from 1 and child indices from 0, so column 3 is child 2. Foundations count from
// kHeart in the same way. Any other pile falls through to the waste's rectangle.
engine::RectTransform* SolitaireBoard::Anchor(int pile) const {
    if (IsColumn(pile)) return ChildRect(columns.Get(), pile - 1);
    if (IsFoundation(pile)) return ChildRect(foundations.Get(), pile - kHeart);
    return cards.Get();
}

// Gives the place relative to the pile's anchor, from the current game. In a column each card
// above adds its own step, so turning one over shifts those below: a third card under one hidden
// and one open card sits at -(kFaceDownStep + kFaceUpStep).
engine::Vector3 SolitaireBoard::LocalPoint(int pile, int position) const {
    if (IsColumn(pile)) {
        const std::vector<Card>& column = _game.Pile(pile);
        float y = 0;
        for (int k = 0; k < position && k < static_cast<int>(column.size()); ++k) {
            y -= column[static_cast<std::size_t>(k)].hide ? kFaceDownStep : kFaceUpStep;
        }
        return {0, y, 0};
    }
    if (pile == kWaste) {
        // The fan shows three places. With five cards in the waste, position 4 lies at 0, position
        // 3 at -kFanStep, and positions 2, 1 and 0 together at -2 * kFanStep.
        const int fromTop = static_cast<int>(_game.Pile(kWaste).size()) - 1 - position;
        return {-kFanStep * static_cast<float>(std::min(fromTop, 2)), 0, 0};
    }
    return {0, 0, 0};
}

// A world position, unlike LocalPoint. Without a stock button the waste stands in for it, then the
// board itself.
engine::Vector3 SolitaireBoard::StockPoint() const {
    if (const fw::MyButton* stock = chance.Get()) return stock->GetTransform().Position();
    if (const engine::RectTransform* waste = cards.Get()) return waste->Position();
    return GetTransform().Position();
}

// --- card objects --------------------------------------------------------------------------------

SolitaireCard* SolitaireBoard::CreateSolitaireCard(int code, int pile, bool hide) {
    // Everything the card needs is looked up before the object is changed, so on failure it can go
    // straight back to the pool. Callers must expect null and carry on without that card.
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    engine::SceneObject* object = pools ? pools->Allocate(kPoolName) : nullptr;
    SolitaireCard* card = object ? object->GetComponent<SolitaireCard>() : nullptr;
    engine::RectTransform* anchor = Anchor(pile);
    engine::RectTransform* top = anim.Get();
    if (!card || !anchor || !top) {
        engine::log::Error("SolitaireBoard: no card {} from the pool {} (or the board lacks its anchors)", code, kPoolName);
        if (object && pools) pools->Recycle(kPoolName, object);
        return nullptr;
    }
    fw::UITools::SetSceneObjectLayer(*object, Owner().Layer());
    object->SetActive(true);
    card->Init(*this, code, *top);
    card->UpdateIndex(pile);
    card->UpdateHide(hide);
    // Pooled objects are used again, so these four handlers are taken off in RecycleSolitaireCard.
    card->OnCardClick.AddUnique(engine::BindDelegate<void(SolitaireCard*)>(this, &SolitaireBoard::HandlerCardClick));
    card->OnCardTouchStart.AddUnique(engine::BindDelegate<void(SolitaireCard*)>(this, &SolitaireBoard::HandlerCardTouchStart));
    card->OnCardTouchMove.AddUnique(engine::BindDelegate<void(SolitaireCard*)>(this, &SolitaireBoard::HandlerCardTouchMove));
    card->OnCardTouchEnd.AddUnique(engine::BindDelegate<void(SolitaireCard*)>(this, &SolitaireBoard::HandlerCardTouchEnd));
    engine::Transform& t = card->GetTransform();
    // Parent first: scale and position below are relative to the anchor.
    t.SetParent(anchor, false);
    t.SetLocalScale({1, 1, 1});
    t.SetLocalPosition({0, 0, 0});
    _objects[code] = *card;
    return card;
}

// Does not touch _objects; callers remove the entry first, so that CardOf does not hand out a card
// that is back in the pool.
void SolitaireBoard::RecycleSolitaireCard(SolitaireCard& card) {
    card.OnCardClick.Remove(engine::BindDelegate<void(SolitaireCard*)>(this, &SolitaireBoard::HandlerCardClick));
    card.OnCardTouchStart.Remove(engine::BindDelegate<void(SolitaireCard*)>(this, &SolitaireBoard::HandlerCardTouchStart));
    card.OnCardTouchMove.Remove(engine::BindDelegate<void(SolitaireCard*)>(this, &SolitaireBoard::HandlerCardTouchMove));
    card.OnCardTouchEnd.Remove(engine::BindDelegate<void(SolitaireCard*)>(this, &SolitaireBoard::HandlerCardTouchEnd));
    card.Reset();
    // Cards hanging below a dragged one go back on their own.
    if (engine::RectTransform* top = anim.Get()) {
        // Counts down because each SetParent takes a child out of the list; counting up would skip
        // the one that moves into its place.
        for (int k = card.GetTransform().ChildCount() - 1; k >= 0; --k) {
            engine::Transform* child = card.GetTransform().GetChild(k);
            if (child && child->Owner().GetComponent<SolitaireCard>()) child->SetParent(top, true);
        }
    }
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->Recycle(kPoolName, &card.Owner());
}

void SolitaireBoard::Recycle() {
    std::map<int, engine::Ref<SolitaireCard>> objects;
    // Emptied before the cards go back, so CardOf finds none of them during the clean-up.
    objects.swap(_objects);
    for (auto& [code, ref] : objects) {
        if (SolitaireCard* card = ref.Get()) RecycleSolitaireCard(*card);
    }
    // With no card objects left, this affects just the empty piles, whose anchors get their normal
    // background back.
    for (const int pile : {1, 2, 3, 4, 5, 6, 7, kHeart, kDiamond, kSpade, kClub}) UpdateTouchIndexCanMoved(pile, false);
}

// Brings the screen in line with the game and is called after each change to it, whatever the
// change was. The first pass covers cards lying in a pile, the second those that have an object
// but no pile any more. With 0 seconds everything is placed at once instead of flying.
void SolitaireBoard::Follow(float seconds) {
    std::set<int> present;
    for (int pile = 1; pile <= kClub; ++pile) {
        const std::vector<Card>& cardsOfPile = _game.Pile(pile);
        for (std::size_t k = 0; k < cardsOfPile.size(); ++k) {
            const Card& state = cardsOfPile[k];
            present.insert(state.code);
            SolitaireCard* card = CardOf(state.code);
            if (!card) {
                card = CreateSolitaireCard(state.code, pile, state.hide);
                if (!card) continue;
                // A card new to the waste comes off the stock.
                if (pile == kWaste) card->GetTransform().SetPosition(StockPoint());
            }
            card->UpdateIndex(pile);
            card->UpdateHide(state.hide);
            card->UpdateHandlerTouch(state.handler);
            Fly(*card, pile, static_cast<int>(k), seconds);
        }
    }
    // Cards gone back to the stock fly onto it face down and leave.
    std::vector<int> gone;
    // Codes are collected first because the loop below erases from _objects, which would break
    // this iteration.
    for (const auto& [code, ref] : _objects) {
        if (!present.count(code)) gone.push_back(code);
    }
    for (const int code : gone) {
        SolitaireCard* card = CardOf(code);
        if (!card) {
            _objects.erase(code);
            continue;
        }
        card->UpdateHide(true);
        card->UpdateHandlerTouch(false);
        card->UpdateIndex(-1);
        engine::Transform& t = card->GetTransform();
        engine::Tweens::KillTweensOf(&t);
        // Without the entry, a card drawn again while it leaves is not taken for one already on
        // its way; Fly kills this flight and starts a new one.
        _flights.erase(code);
        if (engine::RectTransform* top = anim.Get()) t.SetParent(top, true);
        if (seconds <= 0) {
            _objects.erase(code);
            RecycleSolitaireCard(*card);
            continue;
        }
        // The card stays in _objects until it arrives, so drawing it again meanwhile reuses the
        // same object.
        LeaveRoutine(code, engine::DoMove(t, StockPoint(), seconds), _cts.Token()).Forget();
    }
}

// Ends in one of four ways: the card is already in place, a flight to the same place continues, it
// lands at once, or a new flight starts. Leaving a matching flight alone lets Follow run often
// without restarting animations.
void SolitaireBoard::Fly(SolitaireCard& card, int pile, int position, float seconds) {
    engine::RectTransform* anchor = Anchor(pile);
    if (!anchor) return;
    engine::Transform& t = card.GetTransform();
    const engine::Vector3 local = LocalPoint(pile, position);
    const bool onAnchor = t.Parent() == anchor;
    const bool flying = engine::Tweens::IsTweening(&t);
    // A card can pass through its target point in mid-tween, so a match counts only when nothing
    // moves it.
    if (onAnchor && t.LocalPosition() == local && !flying) return;
    // Already on its way there: the flight goes on as it is.
    if (const auto it = _flights.find(card.Code()); seconds > 0 && flying && it != _flights.end() && it->second == Place{pile, position}) {
        return;
    }
    engine::Tweens::KillTweensOf(&t);
    _flights.erase(card.Code());
    if (seconds <= 0) {
        Land(card.Code());
        return;
    }
    _flights[card.Code()] = {pile, position};
    // A shift within the same pile keeps its parent and so its drawing order; it is tweened in
    // local space.
    if (onAnchor) {
        FlightRoutine(card.Code(), engine::DoLocalMove(t, local, seconds), _cts.Token()).Forget();
        return;
    }
    // Between piles the card moves to the animation layer, keeping its world position, and becomes
    // the last sibling so that it is drawn over the others there. Land later puts it under its new
    // anchor.
    if (engine::RectTransform* top = anim.Get(); top && t.Parent() != top) t.SetParent(top, true);
    t.SetAsLastSibling();
    FlightRoutine(card.Code(), engine::DoMove(t, anchor->TransformPoint(local), seconds), _cts.Token()).Forget();
}

void SolitaireBoard::Land(int code) {
    _flights.erase(code);
    SolitaireCard* card = CardOf(code);
    // The place comes from the game, not from the flight, so a card whose pile or position changed
    // on the way still lands where it belongs. A card back in the stock has no place and is left
    // alone.
    const std::optional<Place> place = _game.Find(code);
    if (!card || !place) return;
    engine::RectTransform* anchor = Anchor(place->pile);
    if (!anchor) return;
    engine::Transform& t = card->GetTransform();
    if (t.Parent() != anchor) t.SetParent(anchor, false);
    t.SetLocalPosition(LocalPoint(place->pile, place->position));
    // The pile's cards on the anchor lie in the pile's order, the top one drawn last.
    for (const Card& state : _game.Pile(place->pile)) {
        if (SolitaireCard* other = CardOf(state.code); other && other->GetTransform().Parent() == anchor) {
            other->GetTransform().SetAsLastSibling();
        }
    }
}

// A flight that did not arrive must not land its card: another flight may have taken over, or the
// game may have been replaced.
engine::Task<> SolitaireBoard::FlightRoutine(int code, engine::Tween flight, engine::CancellationToken token) {
    const bool arrived = co_await flight.AwaitCompletion(token);
    if (arrived) Land(code);
}

engine::Task<> SolitaireBoard::LeaveRoutine(int code, engine::Tween flight, engine::CancellationToken token) {
    const bool arrived = co_await flight.AwaitCompletion(token);
    // Drawn again meanwhile: the card flies on to the waste instead.
    if (!arrived || _game.Find(code)) co_return;
    if (SolitaireCard* card = CardOf(code)) {
        _objects.erase(code);
        RecycleSolitaireCard(*card);
    }
}

// The name is taken as an owned string because the caller's text may be gone when the delay ends.
// A new game cancels the token, so sounds still waiting are dropped.
engine::Task<> SolitaireBoard::SoundLater(float seconds, std::string sound, engine::CancellationToken token) {
    co_await engine::Delay(seconds, token);
    PlaySound(sound);
}

// The two buttons exclude each other: one draws from the stock, the other turns the waste over.
void SolitaireBoard::ShowStock(bool stock) {
    if (fw::MyButton* b = chance.Get()) b->Owner().SetActive(stock);
    if (fw::MyButton* b = chanceReset.Get()) b->Owner().SetActive(!stock);
}

void SolitaireBoard::ShowStock() { ShowStock(!_game.StockEmpty()); }

void SolitaireBoard::UpdateTouchIndexCanMoved(int pile, bool on) {
    // Also filters out -1, the value of _touchIndex when no pile is marked, so callers can pass it
    // unchecked.
    if (!IsColumn(pile) && !IsFoundation(pile)) return;
    const std::vector<Card>& pileCards = _game.Pile(pile);
    // A pile with cards is marked on its last card, an empty one on its anchor's background.
    if (!pileCards.empty()) {
        if (SolitaireCard* last = CardOf(pileCards.back().code)) last->UpdateCanMove(on);
        return;
    }
    if (engine::RectTransform* anchor = Anchor(pile)) {
        if (auto* image = anchor->Owner().GetComponent<engine::Image>()) image->SetSprite(on ? moveBg : normalBg);
    }
}

// --- new games -----------------------------------------------------------------------------------

void SolitaireBoard::CreateGame() {
    // Input needs the Gaming state, so None blocks it while the cards are dealt.
    SetPanelState(hub::GameState::None);
    // Cancel before the cards are recycled: a routine of the old game could otherwise land or
    // recycle an object that the new game has taken from the pool.
    _cts.Cancel();
    _cts = engine::CancellationTokenSource();
    const engine::CancellationToken token = _cts.Token();
    _handlerEvents = true;
    _touchIndex = -1;
    _isPlayedGame = false;
    _restored = false;
    _finished = false;
    Recycle();
    // Flights are keyed by card code and the codes occur again in the next game; an old entry
    // could pass for a flight of the new one.
    _flights.clear();
    _game = SolitaireGame();

    std::optional<SolitaireGame> restored;
    if (const std::optional<SolitaireCache> saved = hub::SaveData::GetSolitaireGameCache<SolitaireCache>(_difficulty)) {
        std::string fault;
        restored = SolitaireGame::FromCache(*saved, &fault);
        if (!restored) {
            engine::log::Error("SolitaireBoard: the saved {} game is damaged ({}); it is deleted and a new one is dealt",
                               hub::DifficultyParam(_difficulty), fault);
        }
    }
    // Read once: a restore stopped by a new game does not come back, nor does a damaged record.
    hub::SaveData::ClearSolitaireGameCache(_difficulty);

    if (restored) {
        _game = std::move(*restored);
        // The whole game is known now, so Back keeps it even while its cards are still laid out.
        _restored = true;
        // Unlike CreateBoard, this routine leaves the panel state alone, so the Pause set next
        // holds until play is continued.
        RecoveryGame(token).Forget();
        SetPanelState(hub::GameState::Pause);
        fw::TSingleton<fw::EnumEventSystem>::S().Send(hub::GameEvent::HasCache);
    } else {
        std::vector<int> deck;
        if (_random) {
            deck = SolitaireGame::ShuffledDeck(*_random);
        } else {
            ProcessRandomDraw random;
            deck = SolitaireGame::ShuffledDeck(random);
        }
        _game = SolitaireGame::Deal(deck);
        CreateBoard(token).Forget();
    }
    if (SolitairePanel* panel = _panel.Get()) panel->UpdateUndoCount(_game.UndoCount());
    hub::Links().LogEvent("Solitaire_Gamepage_Start", "difficulty", hub::DifficultyParam(_difficulty));
}

engine::Task<> SolitaireBoard::CreateBoard(engine::CancellationToken token) {
    ShowStock(true);
    int counter = 0;
    for (int column = 1; column <= kColumnCount; ++column) {
        // This reference into _game lives across the waits below, so the game must not change
        // during the deal; the None state keeps input from doing so.
        const std::vector<Card>& pile = _game.Pile(column);
        for (std::size_t k = 0; k < pile.size(); ++k) {
            const Card state = pile[k];
            if (SolitaireCard* card = CreateSolitaireCard(state.code, column, state.hide)) {
                card->UpdateHandlerTouch(state.handler);
                card->GetTransform().SetLocalPosition(LocalPoint(column, static_cast<int>(k)));
            }
            co_await engine::Delay(kDealStep, token);
        }
        // The counter starts at 0, so columns 1, 3, 5 and so on make the sound, at the end of the
        // column.
        if (counter % 2 == 0) PlaySound(hub::Constants::SoundSolitaireCard);
        ++counter;
    }
    co_await engine::Delay(kDealSettle, token);
    // Input opens here, after the last card has settled.
    SetPanelState(hub::GameState::Gaming);
}

engine::Task<> SolitaireBoard::RecoveryGame(engine::CancellationToken token) {
    // The player may choose to continue while cards are still being laid out, which makes the
    // panel Gaming; this flag then still blocks input until the routine ends.
    _handlerEvents = false;
    ShowStock(true);
    for (const int pile : kFoundationPiles) {
        for (const Card& state : _game.Pile(pile)) {
            if (SolitaireCard* card = CreateSolitaireCard(state.code, pile, state.hide)) card->UpdateHandlerTouch(state.handler);
        }
    }
    int counter = 0;
    for (int column = 1; column <= kColumnCount; ++column) {
        const std::vector<Card>& pile = _game.Pile(column);
        for (std::size_t k = 0; k < pile.size(); ++k) {
            const Card state = pile[k];
            if (SolitaireCard* card = CreateSolitaireCard(state.code, column, state.hide)) {
                card->UpdateHandlerTouch(state.handler);
                card->GetTransform().SetLocalPosition(LocalPoint(column, static_cast<int>(k)));
            }
            co_await engine::Delay(kDealStep, token);
        }
        if (counter % 2 == 0) PlaySound(hub::Constants::SoundSolitaireCard);
        ++counter;
    }
    // The waste comes off the stock and fans out.
    Follow(kMoveSeconds);
    // The stock button was shown for the deal whatever the saved game held; now the right one of
    // the two is chosen.
    ShowStock();
    _handlerEvents = true;
}

// --- taps and drags ------------------------------------------------------------------------------

void SolitaireBoard::MoveCard(int code, int target, bool tapped) {
    _isPlayedGame = true;
    if (!_game.MoveCard(code, target)) return;
    // A tap on a column sounds at once, one to a foundation when the card gets there. Drops are
    // left out here because HandlerCardTouchEnd plays their sound.
    if (tapped) {
        if (IsColumn(target)) {
            PlaySound(hub::Constants::SoundSolitaireCard);
        } else {
            SoundLater(kMoveSeconds, std::string(hub::Constants::SoundSolitaireReturn), _cts.Token()).Forget();
        }
    }
    Follow(kMoveSeconds);
}

void SolitaireBoard::HandlerCardClick(SolitaireCard* card) {
    if (!card || !TakesInput()) return;
    const int code = card->Code();
    const int target = _game.TapTarget(code);
    // Without a target that accepts the card the tap ends here, before input is closed, so no
    // routine is needed to reopen it.
    if (target < 0 || !_game.Accepts(code, target)) return;
    _handlerEvents = false;
    MoveCard(code, target, true);
    AfterAction(true, _cts.Token()).Forget();
}

// Hangs the cards below the touched one on it, so that a run follows the finger as one. Picking up
// position 2 in a column of five takes positions 3 and 4 along, at -kFanStep and -2 * kFanStep.
// The game is not changed yet.
void SolitaireBoard::HandlerCardTouchStart(SolitaireCard* card) {
    if (!card) return;
    const std::optional<Place> place = _game.Find(card->Code());
    if (!place || !IsColumn(place->pile)) return;
    const std::vector<Card>& column = _game.Pile(place->pile);
    float y = 0;
    for (auto k = static_cast<std::size_t>(place->position) + 1; k < column.size(); ++k) {
        SolitaireCard* below = CardOf(column[k].code);
        if (!below) continue;
        // A card still gliding back from an earlier drop would otherwise pull away from its new
        // parent.
        below->StopBackToSelf();
        y -= kFanStep;
        below->GetTransform().SetParent(&card->GetTransform(), false);
        below->GetTransform().SetLocalPosition({0, y, 0});
    }
}

// A foundation under the card wins over a column. The marking changes just when the target does,
// the old pile being cleared before the new one is lit; _touchIndex then tells HandlerCardTouchEnd
// where to drop.
void SolitaireBoard::HandlerCardTouchMove(SolitaireCard* card) {
    if (!card) return;
    const int top = CheckCanMoveToTop(*card);
    if (top != -1) {
        if (top != _touchIndex) {
            UpdateTouchIndexCanMoved(_touchIndex, false);
            _touchIndex = top;
            UpdateTouchIndexCanMoved(_touchIndex, true);
        }
        return;
    }
    const int bottom = CheckCanMoveToBottom(*card);
    if (bottom == _touchIndex) return;
    UpdateTouchIndexCanMoved(_touchIndex, false);
    _touchIndex = bottom;
    UpdateTouchIndexCanMoved(_touchIndex, true);
}

void SolitaireBoard::HandlerCardTouchEnd(SolitaireCard* card) {
    if (!card) return;
    const int target = _touchIndex;
    // The mark is cleared before the move: it sits on the pile's last card, and after MoveCard
    // that would be the dropped card, leaving the marked one lit.
    UpdateTouchIndexCanMoved(target, false);
    _touchIndex = -1;
    const int code = card->Code();
    // A drop is taken like a tap: only while the game takes input.
    if (target != -1 && TakesInput() && _game.Accepts(code, target)) {
        _handlerEvents = false;
        MoveCard(code, target, false);
        PlaySound(IsColumn(target) ? hub::Constants::SoundSolitaireOpen : hub::Constants::SoundSolitaireReturn);
        AfterDrop(*card, _cts.Token()).Forget();
        return;
    }
    if (TakesInput()) _handlerEvents = false;
    PlaySound(hub::Constants::SoundSolitaireCard);
    AfterMissedDrop(*card, _cts.Token()).Forget();
}

engine::Task<> SolitaireBoard::AfterAction(bool checkWin, engine::CancellationToken token) {
    co_await engine::Delay(kMoveSeconds, token);
    EnableInput();
    OnUpdateView.Invoke();
    if (!checkWin) co_return;
    // The first wait is subtracted so that the check comes kWinCheckDelay after the action. Input
    // is already open by then, so another action may start in between; CheckWin copes with being
    // called more than once.
    co_await engine::Delay(kWinCheckDelay - kMoveSeconds, token);
    CheckWin();
}

// Holds a Ref, not a plain reference, because the card may be destroyed or gone during the wait.
engine::Task<> SolitaireBoard::AfterDrop(engine::Ref<SolitaireCard> card, engine::CancellationToken token) {
    co_await engine::Delay(kMoveSeconds, token);
    if (SolitaireCard* c = card.Get()) c->UpdateMoving();
    EnableInput();
    OnUpdateView.Invoke();
    co_await engine::Delay(kWinCheckDelay - kMoveSeconds, token);
    CheckWin();
}

engine::Task<> SolitaireBoard::AfterMissedDrop(engine::Ref<SolitaireCard> card, engine::CancellationToken token) {
    if (SolitaireCard* c = card.Get()) co_await c->BackToSelf(kMoveSeconds, token);
    // The column is laid out again, the cards that hung below the dragged one included.
    Follow(0);
    if (SolitaireCard* c = card.Get()) c->UpdateMoving();
    EnableInput();
    OnUpdateView.Invoke();
}

// Converts two opposite corners into board space so that rectangles with different parents can be
// compared. Minimum and absolute value keep the size positive when an axis is flipped: corners
// (40, 10) and (10, 60) give x 10, y 10, width 30 and height 50.
engine::Rect SolitaireBoard::BoardRect(const engine::RectTransform& rect) const {
    const engine::Rect r = rect.GetRect();
    const engine::Transform& board = GetTransform();
    const engine::Vector3 a = board.InverseTransformPoint(rect.TransformPoint({r.xMin(), r.yMin(), 0}));
    const engine::Vector3 b = board.InverseTransformPoint(rect.TransformPoint({r.xMax(), r.yMax(), 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

int SolitaireBoard::CheckCanMoveToTop(const SolitaireCard& card) const {
    const int code = card.Code();
    const std::optional<Place> place = _game.Find(code);
    if (!place) return -1;
    // A column card with others on it cannot go to a foundation; in a column of six, position 5
    // passes.
    if (IsColumn(place->pile) && place->position + 1 != static_cast<int>(_game.Pile(place->pile).size())) return -1;
    const int target = _game.FoundationTarget(code);
    const auto* cardRect = dynamic_cast<const engine::RectTransform*>(&card.GetTransform());
    const engine::RectTransform* heart = Anchor(kHeart);
    const engine::RectTransform* club = Anchor(kClub);
    if (target < 0 || !cardRect || !heart || !club) return -1;
    const engine::Rect c = BoardRect(*cardRect);
    const engine::Rect h = BoardRect(*heart);
    const engine::Rect k = BoardRect(*club);
    // The card has to touch the strip from the heart to the club foundation, not its own slot; the
    // game has already chosen which one takes it.
    const bool overlaps = c.xMax() >= h.xMin() && c.xMin() <= k.xMax() && c.yMax() >= h.yMin() && c.yMin() <= h.yMax();
    return overlaps ? target : -1;
}

// Picks the column for a dragged card from those the game accepts. Columns whose centre lies
// within one column spacing are near. A single near column is taken as it is; among several, the
// closest one under kColumnDropLimit wins.
int SolitaireBoard::CheckCanMoveToBottom(const SolitaireCard& card) const {
    const auto* cardRect = dynamic_cast<const engine::RectTransform*>(&card.GetTransform());
    const engine::RectTransform* first = Anchor(1);
    const engine::RectTransform* second = Anchor(2);
    if (!cardRect || !first || !second) return -1;
    const engine::Rect c = BoardRect(*cardRect);
    // The card is still entirely above the upper edge of the column anchors.
    if (c.yMin() > BoardRect(*first).yMax()) return -1;
    const std::vector<int> candidates = _game.ColumnTargets(card.Code());
    if (candidates.empty() || !_game.CanPickUp(card.Code())) return -1;
    // With centres 100 apart and the card at 230, the columns at 200 and 300 are near, at
    // distances 30 and 70, while the one at 100 is not.
    const float spacing = std::abs(BoardRect(*second).center().x - BoardRect(*first).center().x);
    const float x = c.center().x;
    std::vector<std::pair<float, int>> near;
    for (const int column : candidates) {
        const engine::RectTransform* anchor = Anchor(column);
        if (!anchor) continue;
        const float distance = std::abs(BoardRect(*anchor).center().x - x);
        if (distance < spacing) near.emplace_back(distance, column);
    }
    if (near.size() == 1) return near.front().second;
    int best = -1;
    float bestDistance = 0;
    for (const auto& [distance, column] : near) {
        if (distance >= kColumnDropLimit) continue;
        // On equal distances the earlier candidate stays.
        if (best < 0 || distance < bestDistance) {
            best = column;
            bestDistance = distance;
        }
    }
    return best;
}

// --- the stock, undo and the win ----------------------------------------------------------------

void SolitaireBoard::OnChanceClick() {
    if (!TakesInput() || _game.StockEmpty()) return;
    PlaySound(hub::Constants::SoundSolitaireOpen);
    _handlerEvents = false;
    _game.Draw(SolitaireGame::DrawCount(_difficulty));
    // The drawn cards have no objects yet; Follow makes them at the stock and flies them to the
    // waste.
    Follow(kMoveSeconds);
    ShowStock();
    AfterAction(false, _cts.Token()).Forget();
}

void SolitaireBoard::OnChanceResetClick() {
    if (!TakesInput() || _game.List().empty()) return;
    if (!_game.Redeal()) return;
    PlaySound(hub::Constants::SoundSolitaireOpen);
    _handlerEvents = false;
    // The waste's cards are in no pile now, so Follow turns them face down, flies them to the
    // stock and recycles them.
    Follow(kMoveSeconds);
    ShowStock(true);
    // The undo button greys: a redeal leaves nothing to undo.
    AfterAction(false, _cts.Token()).Forget();
}

// Returns true when a step was taken back. Follow does not need to know which kind it was, as it
// works from the resulting game; the kind decides the sound and whether a win is looked for
// afterwards.
bool SolitaireBoard::Undo() {
    if (!TakesInput()) return false;
    const std::optional<Undone> undone = _game.Undo();
    if (!undone) return false;
    _handlerEvents = false;
    if (undone->kind == Undone::Kind::Move) {
        if (IsColumn(undone->to)) {
            PlaySound(hub::Constants::SoundSolitaireCard);
        } else {
            SoundLater(kMoveSeconds, std::string(hub::Constants::SoundSolitaireReturn), _cts.Token()).Forget();
        }
    }
    Follow(kMoveSeconds);
    // Undoing a draw can refill an empty stock, so the buttons are chosen again.
    ShowStock();
    OnUpdateView.Invoke();
    AfterAction(undone->kind == Undone::Kind::Move, _cts.Token()).Forget();
    return true;
}

void SolitaireBoard::CheckWin() {
    // _finished makes the win count once even when the checks of several actions come due.
    if (_finished || !_game.IsWin()) return;
    _finished = true;
    _handlerEvents = false;
    SetPanelState(hub::GameState::Finished);
    OnUpdateView.Invoke();  // nothing is undone once the game is won
    PlayWinAnim(_cts.Token()).Forget();
}

// A win can be declared with cards still in the columns, so this plays them off pass by pass: the
// game moves first, then Follow shows it.
engine::Task<> SolitaireBoard::PlayWinAnim(engine::CancellationToken token) {
    while (true) {
        const std::vector<Move> moves = _game.AutoCompletePass();
        if (!moves.empty()) {
            Follow(kMoveSeconds);
            for (std::size_t k = 0; k < moves.size(); ++k) {
                SoundLater(kMoveSeconds, std::string(hub::Constants::SoundSolitaireReturn), token).Forget();
            }
        }
        co_await engine::Delay(kPassSeconds, token);
        // Tested before the empty pass below, because columns that were clear from the start also
        // give a pass without moves and are no error.
        if (_game.ColumnsEmpty()) break;
        if (moves.empty()) {
            engine::log::Error("SolitaireBoard: the auto-complete found no card to play with cards left in the columns");
            // Leaves the loop but not the routine, so the result still appears instead of the game
            // hanging.
            break;
        }
    }
    co_await engine::Delay(kResultDelay, token);
    if (SolitairePanel* panel = _panel.Get()) panel->GameOver(true);
}

void SolitaireBoard::SaveGame() {
    // The Gaming test leaves out a deal in progress and a restored game still on Pause. A restored
    // game needs no new move to be stored, since its record was cleared when it was read.
    if (PanelState() != hub::GameState::Gaming || _finished || !(_isPlayedGame || _restored)) return;
    hub::SaveData::UpdateSolitaireGameCache(_difficulty, _game.ToCache());
}

}  // namespace games::solitaire
