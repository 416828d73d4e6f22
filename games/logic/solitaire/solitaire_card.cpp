/*
 * Shows one card and turns raw pointer callbacks into a tap or a drag. A pointer down stores the
 * card's parent, local position and world position; the drag, the tap and the flight home all work
 * from that stored state, so they rely on an accepted pointer down before them. The first far
 * enough drag step raises the start event and sets `_moving`, further steps raise the move event,
 * and lifting raises either the end event or the click. `_moving` outlasts the touch, until the
 * flight home ends or another call clears it.
 */
#include "games/logic/solitaire/solitaire_card.h"

#include <cmath>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/resources/sprite_loader.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"
#include "framework/util/color_helper.h"
#include "games/logic/solitaire/solitaire_board.h"
#include "games/logic/solitaire/solitaire_game.h"

namespace games::solitaire {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kBackSettle = 0.01f;

}  // namespace

const engine::TypeInfo& SolitaireCard::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SolitaireCard>("SolitaireCard", &engine::Behaviour::StaticType())
            .Field("card", &SolitaireCard::card)
            .Field("number", &SolitaireCard::number)
            .Field("color", &SolitaireCard::color)
            .Field("icon", &SolitaireCard::icon)
            .Field("red", &SolitaireCard::red)
            .Field("black", &SolitaireCard::black);
    return info;
}

std::string SolitaireCard::RankSprite(int rank) { return "solitaire_" + std::to_string(rank); }

std::string SolitaireCard::SuitSprite(int suit) {
    switch (suit) {
    case 2: return "solitaire_diamond";
    case 3: return "solitaire_spade";
    case 4: return "solitaire_club";
    default: return "solitaire_heart";
    }
}

// The court cards have pictures of their own and any other rank shows its suit: 312 gives the
// queen, 305 gives the spade sign.
std::string SolitaireCard::CentreSprite(int code) {
    switch (Rank(code)) {
    case 11: return "solitaire_J";
    case 12: return "solitaire_Q";
    case 13: return "solitaire_K";
    default: return SuitSprite(Suit(code));
    }
}

// Clears the touch state but leaves `_hide`, `_handler` and `_index` as they were, so whoever
// deals the card sets those through UpdateHide, UpdateHandlerTouch and UpdateIndex.
void SolitaireCard::Init(SolitaireBoard& board, int code, engine::Transform& anim) {
    _type = Suit(code);
    _num = Rank(code);
    _anim = anim;
    _touched = false;
    _isDragging = false;
    _moving = false;
    _board = board;
    InitCard();
}

void SolitaireCard::InitCard() {
    const engine::Color tint = GetCardColor();
    fw::SpriteLoader& sprites = fw::SpriteLoader::S();
    if (engine::Image* image = number.Get()) {
        image->SetColor(tint);
        image->SetSprite(sprites.GetSpriteByName(RankSprite(_num)));
        image->SetNativeSize();
    }
    if (engine::Image* image = color.Get()) {
        image->SetColor(tint);
        image->SetSprite(sprites.GetSpriteByName(SuitSprite(_type)));
    }
    if (engine::Image* image = icon.Get()) {
        image->SetColor(tint);
        image->SetSprite(sprites.GetSpriteByName(CentreSprite(Code())));
        image->SetNativeSize();
        // The picture stands on the card's lower edge (its pivot there), 20 units up, 10 for the
        // jack, queen and king.
        engine::RectTransform& rect = image->GetRectTransform();
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, _num < 11 ? 20.0f : 10.0f});
    }
    UpdateCanMove(false);
}

engine::Color SolitaireCard::GetCardColor() const { return _type == 1 || _type == 2 ? red : black; }

// The flag is kept apart from the face object because the pointer methods test `_hide`, which
// holds even when the template has no face.
void SolitaireCard::UpdateHide(bool hide) {
    _hide = hide;
    if (engine::Image* face = card.Get()) face->Owner().SetActive(!hide);
}

void SolitaireCard::UpdateCanMove(bool on) {
    if (engine::Image* face = card.Get()) face->SetColor(on ? fw::ColorHelper::GetColor(kHighlight) : kWhite);
}

// A card without a board, as after Reset, answers false and therefore takes no touch.
bool SolitaireCard::CheckCanMove() const {
    const SolitaireBoard* board = _board.Get();
    return board && !board->PileMoving(_index);
}

// The flight is stopped first so that no tween keeps moving a card lying in the pool. `_hide` is
// not reset.
void SolitaireCard::Reset() {
    StopBackToSelf();
    _touched = false;
    _isDragging = false;
    _moving = false;
    _handler = false;
    _index = -1;
    _board = {};
    UpdateCanMove(false);
}

void SolitaireCard::StopBackToSelf() { engine::Tweens::KillTweensOf(&GetTransform()); }

engine::Vector3 SolitaireCard::ScreenToWorld(engine::Vector2 screen) const {
    const engine::Camera* camera = nullptr;
    if (fw::UIMgr* ui = fw::UIMgr::S()) {
        if (fw::UIRoot* root = ui->uiRoot()) camera = root->uiCamera();
    }
    // The card's own position is the fallback result when the parent is not a RectTransform.
    engine::Vector3 world = GetTransform().Position();
    const engine::Transform* parent = GetTransform().Parent();
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(parent)) {
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screen, camera, world);
    }
    return world;
}

void SolitaireCard::OnPointerDown(engine::PointerEventData& e) {
    const SolitaireBoard* board = _board.Get();
    // `_touched` turns away a second finger while the first still holds the card.
    if (_hide || !CheckCanMove() || !_handler || _touched) return;
    if (!board || !board->TakesInput()) return;
    _isDragging = false;
    _touched = true;
    _pointerId = e.pointerId;
    _touchPosition = e.position;
    // Stored before any reparenting: the parent and local position put the card back exactly,
    // while the world position is the flight's goal, since the card then hangs under another
    // parent.
    _transform = GetTransform().Parent();
    _localPosition = GetTransform().LocalPosition();
    _position = GetTransform().Position();
}

void SolitaireCard::OnDrag(engine::PointerEventData& e) {
    if (e.pointerId != _pointerId || _hide || !_touched || !_handler) return;
    const engine::Vector2 d{e.position.x - _touchPosition.x, e.position.y - _touchPosition.y};
    // Measured from the point of the pointer down, not from the previous step: an offset of (6, 8)
    // is exactly 10 and is skipped, (6, 9) is about 10.8 and counts.
    if (std::sqrt(d.x * d.x + d.y * d.y) <= DragMinDistance) return;
    const engine::Vector3 pointer = ScreenToWorld(e.position);
    if (!_isDragging && !_moving) {
        // A drag begins only while the board takes input, as a pointer down does.
        const SolitaireBoard* board = _board.Get();
        if (!board || !board->TakesInput()) {
            // Dropping the touch makes the rest of this finger's drag and up events fall through
            // without raising anything.
            _touched = false;
            return;
        }
        _moving = true;
        // Listeners run while the card still hangs under its pile, with IsMoving already true.
        OnCardTouchStart.Invoke(this);
        if (engine::Transform* anim = _anim.Get()) GetTransform().SetParent(anim, true);
        const engine::Vector3 at = GetTransform().Position();
        // Keeps the grip point under the finger, so the card does not jump: a card at x 120
        // gripped at 100 has offset 20, and a pointer at 150 puts it at 170.
        _offset = {at.x - pointer.x, at.y - pointer.y, 0};
    }
    _isDragging = true;
    // The card moves first, so the board judges the drop target where the card now is.
    GetTransform().SetPosition({pointer.x + _offset.x, pointer.y + _offset.y, GetTransform().Position().z});
    OnCardTouchMove.Invoke(this);
}

void SolitaireCard::OnPointerUp(engine::PointerEventData& e) {
    if (e.pointerId != _pointerId || _hide || !_touched) return;
    // Cleared before the events, so their listeners already see the card as released.
    _touched = false;
    if (!_handler) return;
    if (_isDragging) {
        _isDragging = false;
        // `_moving` stays set here; BackToSelf or UpdateMoving has to clear it once the drop is
        // settled.
        OnCardTouchEnd.Invoke(this);
        return;
    }
    // A tap leaves the card where the pointer down found it, parent first because the local
    // position is relative to it.
    if (engine::Transform* parent = _transform.Get(); parent && parent != GetTransform().Parent()) {
        GetTransform().SetParent(parent, false);
    }
    GetTransform().SetLocalPosition(_localPosition);
    OnCardClick.Invoke(this);
}

engine::Task<> SolitaireCard::BackToSelf(float seconds, engine::CancellationToken token) {
    _touched = false;
    engine::Transform& t = GetTransform();
    // An earlier tween would pull against the new flight.
    engine::Tweens::KillTweensOf(&t);
    const engine::Tween flight = engine::DoMove(t, _position, seconds);
    const bool arrived = co_await flight.AwaitCompletion(token);
    // Only a completed flight returns the card to its old parent; one cut short leaves it under
    // the present one.
    if (arrived) {
        if (engine::Transform* parent = _transform.Get()) t.SetParent(parent, false);
        t.SetLocalPosition(_localPosition);
    }
    co_await engine::Delay(kBackSettle, token);
    _moving = false;
}

}  // namespace games::solitaire
