/*
 * Keeps a ship's placement state, picture and size in step, and passes pointer events on to
 * listener lists. A change of look goes through Show, which swaps the sprite and sets the alpha; a
 * change of size runs through SizeTo, or is set at once by Reset after the running tweens are
 * stopped. The touch flags link the pointer handlers: down arms them, drag needs them, and click
 * reads what the drag left behind.
 */
#include "games/versus/seabattle/sea_battle_ship.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/tween_kit.h"

namespace games::seabattle {
namespace {

// Null when the ship's transform is not a rectangle; callers then skip their layout work.
engine::RectTransform* RectOf(engine::Component& c) { return dynamic_cast<engine::RectTransform*>(&c.GetTransform()); }

}  // namespace

const engine::TypeInfo& SeaBattleShip::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SeaBattleShip>("SeaBattleShip", &engine::Behaviour::StaticType())
                                             .Field("size", &SeaBattleShip::size)
                                             .Field("image", &SeaBattleShip::image)
                                             .Field("leftArrow", &SeaBattleShip::leftArrow)
                                             .Field("rightArrow", &SeaBattleShip::rightArrow);
    return info;
}

void SeaBattleShip::Awake() {
    // The length is held twice, in the registered size field and in the state. The state takes its
    // copy here and again in Reset.
    _state.size = size;
    UpdateArrowState(false, false);
}

engine::Vector2 SeaBattleShip::SpriteSize() const {
    // A size of 0 or less counts as one cell; size 3 gives 300 by 100.
    return {static_cast<float>(std::max(1, size) * kCellSize), static_cast<float>(kCellSize)};
}

engine::Vector2 SeaBattleShip::TraySize() const {
    const engine::Vector2 s = SpriteSize();
    return {s.x * kTrayHeight / s.y, kTrayHeight};
}

void SeaBattleShip::Reset() {
    const int keep = size;
    _state = TrayShip(keep);
    _opened.clear();
    _destroyed = _moved = _touched = false;
    UpdateArrowState(false, false);
    // Resizing is keyed on the ship and other tweens on its rectangle, so both are stopped before
    // the size is set; a tween left running would write over it.
    engine::Tweens::KillTweensOf(this, false);
    if (engine::RectTransform* rect = RectOf(*this)) {
        engine::Tweens::KillTweensOf(rect, false);
        rect->SetSizeDelta(TraySize());
    }
    ShowNormalState(1);
}

void SeaBattleShip::Show(ShipLook look, float alpha) {
    _look = look;
    if (engine::Image* img = image.Get()) {
        img->SetSprite(ShipSprite(size, look));
        // Tweens keyed on the image go before the colour is set, so that no running fade
        // overwrites the new alpha.
        engine::Tweens::KillTweensOf(img, false);
        img->SetColor({1, 1, 1, alpha});
    }
}

float SeaBattleShip::Alpha() const {
    const engine::Image* img = image.Get();
    return img ? img->GetColor().a : 0;
}

void SeaBattleShip::UpdateShipState(bool valid) {
    _state.valid = valid;
    if (valid) {
        ShowNormalState(1);
    } else {
        ShowInvalidState(1);
    }
}

void SeaBattleShip::UpdateSelfTurn(bool self, bool destroyed, bool red, bool bot) {
    const float a = self ? 0.2f : 1;
    if (destroyed) {
        ShowInvalidState(a);
    } else if (red && bot) {
        ShowGameingState(self ? 0.2f : 0.5f);
    } else {
        ShowNormalState(a);
    }
}

void SeaBattleShip::SetAngle(int angle) {
    // The normalised angle is both stored and applied, so state and rotation agree.
    _state.angle = NormalAngle(angle);
    GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(_state.angle)});
}

void SeaBattleShip::UpdateArrowState(bool left, bool right) {
    if (engine::SceneObject* l = leftArrow.Get()) l->SetActive(left);
    if (engine::SceneObject* r = rightArrow.Get()) r->SetActive(right);
}

void SeaBattleShip::UpdateSortingOrder(int order) {
    engine::Canvas* canvas = _canvas.Get();
    // Added on first use and remembered, so later calls only change its order.
    if (!canvas) {
        canvas = &Owner().AddComponent<engine::Canvas>();
        _canvas = engine::Ref<engine::Canvas>(canvas);
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
}

// Switching on without a canvas does nothing, since only UpdateSortingOrder adds one.
void SeaBattleShip::UpdateOverrideSorting(bool on) {
    if (engine::Canvas* canvas = _canvas.Get()) {
        if (on) {
            canvas->SetOverrideSorting(true);
            return;
        }
        // Without a canvas of its own the ship is raycast with its board again.
        engine::DestroyImmediate(canvas);
        // With the reference empty, the next UpdateSortingOrder adds a new canvas.
        _canvas.Reset();
    }
}

bool SeaBattleShip::CheckShipSmashed() const {
    // Only a quick way out: a cell opened twice counts twice here, so each point is still looked
    // up below. A ship without cells passes both tests and reads as smashed, so set its points
    // first.
    if (_opened.size() < _state.points.size()) return false;
    return std::all_of(_state.points.begin(), _state.points.end(),
                       [&](GridCell c) { return std::find(_opened.begin(), _opened.end(), c) != _opened.end(); });
}

void SeaBattleShip::UpdateWorldCorners() {
    const engine::RectTransform* rect = RectOf(*this);
    if (!rect) return;
    const std::array<engine::Vector3, 4> c = rect->WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Taking extremes over all four corners works at any angle: 300 by 100 turned by 90 degrees
    // reads 100 by 300 at unit scale.
    for (const engine::Vector3& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    _width = x1 - x0;
    _height = y1 - y0;
}

void SeaBattleShip::SizeTo(engine::Vector2 to, float seconds) {
    engine::RectTransform* rect = RectOf(*this);
    if (!rect) return;
    // Keyed on the ship, not its transform, so that a move of the ship runs on beside it.
    engine::Tweens::KillTweensOf(this, false);
    // Starting from the present size lets a resize that interrupts another go on without a jump.
    const engine::Vector2 from = rect->SizeDelta();
    // Linear in t: from width 200 to 300, t = 0.5 gives 250. The lambda holds a bare pointer to
    // the rectangle, which is why the tween is linked to it.
    engine::Tweens::Float(0, 1, seconds, [rect, from, to](float t) {
        rect->SetSizeDelta({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    })
        .SetLink(*rect)
        .SetTarget(this);
}

void SeaBattleShip::PlayTouchedAnim() { SizeTo(SpriteSize(), kGrowSeconds); }
void SeaBattleShip::PlayTouchEndAnim() { SizeTo(TraySize(), kShrinkSeconds); }

void SeaBattleShip::PlayEnterAnim() {
    if (engine::Image* img = image.Get()) {
        engine::Color c = img->GetColor();
        c.a = 0.2f;
        img->SetColor(c);
        fw::TweenKit::DoFade(*img, 1, kEnterSeconds);
    }
}

void SeaBattleShip::OnPointerDown(engine::PointerEventData& e) {
    _touched = true;
    // Cleared here and not on pointer up, so that a click arriving after the up can still tell a
    // drag from a tap.
    _moved = false;
    OnShipTouchDown.Invoke(this, e);
}

void SeaBattleShip::OnPointerUp(engine::PointerEventData& e) {
    _touched = false;
    OnShipTouchEnd.Invoke(this, e);
}

void SeaBattleShip::OnDrag(engine::PointerEventData& e) {
    // Drags count only between a down and an up; Reset also clears the flag, which ends the
    // relaying of a drag in progress.
    if (!_touched) return;
    _moved = true;
    OnShipTouchMove.Invoke(this, e);
}

void SeaBattleShip::OnPointerClick(engine::PointerEventData& e) {
    if (!_moved) OnShipTouchClick.Invoke(this, e);
}

}  // namespace games::seabattle
