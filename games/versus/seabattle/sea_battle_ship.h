#pragma once
// SeaBattleShip: one ship of a sea battle fleet. It carries its length, its cells and hits, its
// angle (0, 90, 180 or 270, set on its rotation and never read back from it) and the placement
// flags, shows one of its three sprites, and relays the pointer's down, drag, up and click (a
// click only when the pointer did not drag) to the board. In the tray it is drawn 100 units high;
// picked up it grows to its sprite's own size, its footprint on the board. Main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "games/versus/seabattle/sea_battle_fleet.h"
#include "games/versus/seabattle/sea_battle_sprites.h"

namespace games::seabattle {

class SeaBattleShip : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kTrayHeight = 100;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kShrinkSeconds = 0.1f;
    static constexpr float kEnterSeconds = 0.2f;

    SeaBattleShip() : engine::Behaviour(engine::kHookNone) {}

    int size = 2;
    // Parts of the ship's template, not owned.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::SceneObject> leftArrow;
    engine::Ref<engine::SceneObject> rightArrow;

    engine::ListenerList<SeaBattleShip*, engine::PointerEventData&> OnShipTouchDown;
    engine::ListenerList<SeaBattleShip*, engine::PointerEventData&> OnShipTouchMove;
    engine::ListenerList<SeaBattleShip*, engine::PointerEventData&> OnShipTouchEnd;
    engine::ListenerList<SeaBattleShip*, engine::PointerEventData&> OnShipTouchClick;

    // In the tray: no cells, invalid, arrows hidden, the tray size, the normal sprite.
    void Reset();
    void ShowNormalState(float alpha) { Show(ShipLook::Normal, alpha); }
    void ShowInvalidState(float alpha) { Show(ShipLook::Grey, alpha); }
    void ShowGameingState(float alpha) { Show(ShipLook::White, alpha); }
    // The flag and its sprite: normal when valid, grey when not, alpha 1.
    void UpdateShipState(bool valid);
    // The battle's dimming (`self`: the ship's side is about to fire).
    void UpdateSelfTurn(bool self, bool destroyed, bool red, bool bot);
    void UpdatePoints(const std::vector<GridCell>& cells) { _state.points = cells; }
    void SetAngle(int angle);
    void UpdateArrowState(bool left, bool right);
    // In the battle the ship draws at `order` on a canvas of its own; switched off, that canvas
    // goes, so the placement raycasts the ship with its board.
    void UpdateSortingOrder(int order);
    void UpdateOverrideSorting(bool on);
    void AddOpenPoint(GridCell cell) { _opened.push_back(cell); }
    bool CheckShipSmashed() const;
    void SetDestroyed(bool destroyed) { _destroyed = destroyed; }
    void SetMoving(bool moving) { _state.moving = moving; }
    void SetInMap() { _state.inMap = true; }
    // Refreshes Width and Height from the rectangle's world corners (a turned ship swaps them).
    void UpdateWorldCorners();
    // Grows to the sprite's own size; back to the tray size; the entry fade from 0.2 to 1.
    void PlayTouchedAnim();
    void PlayTouchEndAnim();
    void PlayEnterAnim();

    const ShipState& State() const { return _state; }
    const std::vector<GridCell>& Points() const { return _state.points; }
    int Angle() const { return _state.angle; }
    GridCell GetCenterPoint() const { return CenterOf(_state.points); }
    bool IsValid() const { return _state.valid; }
    bool IsMoving() const { return _state.moving; }
    bool IsInMap() const { return _state.inMap; }
    bool IsShipDestroyed() const { return _destroyed; }
    bool IsTouched() const { return _touched; }
    float Width() const { return _width; }
    float Height() const { return _height; }
    ShipLook Look() const { return _look; }
    float Alpha() const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void Awake() override;

private:
    void Show(ShipLook look, float alpha);
    void SizeTo(engine::Vector2 to, float seconds);
    engine::Vector2 TraySize() const;
    engine::Vector2 SpriteSize() const;

    engine::Ref<engine::Canvas> _canvas;  // added for the battle, on the ship's object
    ShipState _state;
    std::vector<GridCell> _opened;
    ShipLook _look = ShipLook::Normal;
    float _width = 0, _height = 0;
    bool _destroyed = false;
    bool _touched = false;
    bool _moved = false;
};

}  // namespace games::seabattle
