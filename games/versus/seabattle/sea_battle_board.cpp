/*
 * Runs one side's sea, from laying out the fleet to sinking it. Dragging, turning, the random
 * button and the computer all end in PlaceShip, which gives a ship its cells; a fresh States()
 * list is then judged and the ships and grid are recoloured from it. `_handler` gates a person's
 * input while animations run, and ResetBoard cancels the `_gameSteps` token that the running
 * routines hold. In battle a click only raises OnPointClick, and OpenBoardItem carries out the
 * shot.
 */
#include "games/versus/seabattle/sea_battle_board.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/base/panel_view.h"
#include "hub/constants.h"
#include "hub/nav/hub_links.h"

namespace games::seabattle {
namespace {

using hub::Show;

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

void ShowObject(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Null while there is no UI manager or no UI root.
const engine::Camera* UICamera() {
    fw::UIMgr* mgr = fw::UIMgr::S();
    const fw::UIRoot* root = mgr ? mgr->uiRoot() : nullptr;
    return root ? root->uiCamera() : nullptr;
}

// A graphic shown at alpha 0 and faded to `alpha`.
void FadeIn(engine::Graphic* g, float alpha, float seconds) {
    if (!g) return;
    g->Owner().SetActive(true);
    engine::Color c = g->GetColor();
    c.a = 0;
    g->SetColor(c);
    fw::TweenKit::DoFade(*g, alpha, seconds);
}

}  // namespace

const engine::TypeInfo& SeaBattleBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SeaBattleBoard>("SeaBattleBoard", &engine::Behaviour::StaticType())
                                             .Field("grid", &SeaBattleBoard::grid)
                                             .Field("content", &SeaBattleBoard::content)
                                             .Field("title", &SeaBattleBoard::title)
                                             .Field("message", &SeaBattleBoard::message)
                                             .Field("random", &SeaBattleBoard::random)
                                             .Field("save", &SeaBattleBoard::save)
                                             .Field("shadow", &SeaBattleBoard::shadow)
                                             .Field("botShadow", &SeaBattleBoard::botShadow)
                                             .Field("shipsBackground", &SeaBattleBoard::shipsBackground)
                                             .Field("shipHolder", &SeaBattleBoard::shipHolder)
                                             .Field("shipHoldersRect", &SeaBattleBoard::shipHoldersRect)
                                             .Field("battleShips", &SeaBattleBoard::battleShips)
                                             .Field("shipHolders", &SeaBattleBoard::shipHolders);
    return info;
}

void SeaBattleBoard::Awake() { HookOnce(); }

// Called from both Awake and Init, because either may come first; the flag makes the second call
// do nothing.
void SeaBattleBoard::HookOnce() {
    if (_hooked) return;
    _hooked = true;
    // The template's alpha has to be read before the first FadeIn sets it to 0. Read later, it
    // would make the backdrop fade to a wrong value.
    if (const engine::Image* backdrop = shadow.Get()) _shadowAlpha = backdrop->GetColor().a;
    using ShipHandler = void(SeaBattleShip*, engine::PointerEventData&);
    for (const engine::Ref<SeaBattleShip>& ref : battleShips) {
        SeaBattleShip* ship = ref.Get();
        if (!ship) continue;
        ship->OnShipTouchDown.AddUnique(engine::BindDelegate<ShipHandler>(this, &SeaBattleBoard::OnShipTouchDown));
        ship->OnShipTouchMove.AddUnique(engine::BindDelegate<ShipHandler>(this, &SeaBattleBoard::OnShipTouchMove));
        ship->OnShipTouchEnd.AddUnique(engine::BindDelegate<ShipHandler>(this, &SeaBattleBoard::OnShipTouchEnd));
        ship->OnShipTouchClick.AddUnique(engine::BindDelegate<ShipHandler>(this, &SeaBattleBoard::OnShipTouchClick));
    }
    if (fw::MyButton* b = random.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SeaBattleBoard::OnRandomClick));
    if (fw::MyButton* b = save.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SeaBattleBoard::OnSaveClick));
    if (SeaBattleGrid* g = grid.Get()) g->OnItemClick.AddUnique(engine::BindDelegate<void(GridCell)>(this, &SeaBattleBoard::OnGridItemClick));
}

// A source that is already set is kept; otherwise the engine's is created on first use.
RandomDraw& SeaBattleBoard::Draw() {
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return *_random;
}

engine::CancellationToken SeaBattleBoard::NewGameToken() {
    // Cancelling reaches the tokens already handed out. A cancelled source stays cancelled, so the
    // next game needs a new one.
    _gameSteps.Cancel();
    _gameSteps = engine::CancellationTokenSource();
    return _gameSteps.Token();
}

// Null for an index out of range and for an empty slot, so callers test the result instead of the
// index.
SeaBattleShip* SeaBattleBoard::Ship(int index) const {
    if (index < 0 || index >= ShipCount()) return nullptr;
    return battleShips[static_cast<std::size_t>(index)].Get();
}

int SeaBattleBoard::IndexOf(const SeaBattleShip& ship) const {
    for (int k = 0; k < ShipCount(); ++k) {
        if (Ship(k) == &ship) return k;
    }
    return -1;
}

// A snapshot with one entry per slot, so entry k always belongs to Ship(k); a missing ship is
// filled in with TrayShip(0) to keep the indexes aligned. It does not follow later changes, so
// take a new one after moving or recolouring a ship.
std::vector<ShipState> SeaBattleBoard::States() const {
    std::vector<ShipState> states;
    for (int k = 0; k < ShipCount(); ++k) {
        const SeaBattleShip* ship = Ship(k);
        ShipState s = ship ? ship->State() : TrayShip(0);
        // A ship that has cells counts as on the board even if its own flag is not set.
        s.inMap = s.inMap || !s.points.empty();
        states.push_back(std::move(s));
    }
    return states;
}

// ---- Set-up ----

void SeaBattleBoard::Init(hub::SubGameBasePanel& panel, bool red, bool botMode) {
    HookOnce();
    _panel = panel;
    _red = red;
    _botMode = botMode;
    _handler = false;
    if (SeaBattleGrid* g = grid.Get()) g->Init(red);
    HidePlacement();
    Show(botShadow.Get(), false);
    for (int k = 0; k < ShipCount(); ++k) Show(Ship(k), false);
    for (const engine::Ref<engine::SceneObject>& slot : shipHolders) ShowObject(slot.Get(), false);
}

int SeaBattleBoard::PanelOrder() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel ? panel->sortOrder() : 0;
}

void SeaBattleBoard::UpdateSortOrder() {
    for (int k = 0; k < ShipCount(); ++k) {
        if (SeaBattleShip* ship = Ship(k)) ship->UpdateOverrideSorting(false);
    }
}

void SeaBattleBoard::HidePlacement() {
    ShowObject(title.Get(), false);
    ShowObject(message.Get(), false);
    Show(random.Get(), false);
    Show(save.Get(), false);
    Show(shadow.Get(), false);
    Show(shipsBackground.Get(), false);
}

// Only the height changes: kTraySize.y when open, 0 when closed. With no duration the size is set
// at once.
void SeaBattleBoard::SetTrayOpen(bool open, float seconds) {
    engine::RectTransform* tray = shipHoldersRect.Get();
    if (!tray) return;
    const engine::Vector2 to{kTraySize.x, open ? kTraySize.y : 0};
    // An earlier opening or closing is stopped first, or two tweens would write the size in the
    // same frame. The new one starts from the current height, so a half-closed tray does not jump.
    engine::Tweens::KillTweensOf(tray, false);
    if (seconds <= 0) {
        tray->SetSizeDelta(to);
        return;
    }
    const engine::Vector2 from = tray->SizeDelta();
    engine::Tweens::Float(0, 1, seconds, [tray, from, to](float t) {
        tray->SetSizeDelta({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    })
        .SetLink(*tray)
        .SetTarget(tray);
}

void SeaBattleBoard::ResetBoard() {
    // Comes first, so that routines of the previous game are cancelled before the ships are put
    // back.
    NewGameToken();
    _openedPoints.clear();
    _userMoved = false;
    _select = nullptr;
    _handler = false;
    HidePlacement();
    Show(botShadow.Get(), false);
    if (SeaBattleGrid* g = grid.Get()) g->Reset();
    SetTrayOpen(true, 0);
    if (engine::Image* bg = shipsBackground.Get()) bg->GetTransform().SetLocalScale({1, 1, 1});
    for (int k = 0; k < ShipCount(); ++k) {
        SeaBattleShip* ship = Ship(k);
        if (!ship) continue;
        // A move still running would carry the ship away from the slot it is given below.
        engine::Tweens::KillTweensOf(&ship->GetTransform(), false);
        ship->Reset();
        ship->Owner().SetActive(false);
        engine::Transform& t = ship->GetTransform();
        // Reparenting with false keeps the local values, which shifts the ship in the world, so
        // the world position of its slot is set afterwards.
        if (engine::RectTransform* holder = shipHolder.Get()) t.SetParent(holder, false);
        const std::size_t i = static_cast<std::size_t>(k);
        // There may be fewer slots than ships; a ship without one just stays where the reparenting
        // left it.
        if (i < shipHolders.size() && shipHolders[i].Get()) t.SetPosition(shipHolders[i]->GetTransform().Position());
        t.SetLocalEulerAngles({0, 0, 0});
    }
    for (const engine::Ref<engine::SceneObject>& slot : shipHolders) ShowObject(slot.Get(), false);
}

// ---- Placement by a person ----

void SeaBattleBoard::ShowReadyMode() {
    const engine::CancellationToken game = _gameSteps.Token();
    hub::SubGameBasePanel* panel = _panel.Get();
    const engine::CancellationToken source = panel ? panel->GetCancellationTokenSource()->Token() : game;
    ShowReadyModeRoutine(game, source).Forget();
}

engine::Task<> SeaBattleBoard::ShowReadyModeRoutine(engine::CancellationToken game, engine::CancellationToken panel) {
    UpdateSortOrder();
    _handler = false;
    Owner().GetTransform().SetAsLastSibling();
    ShowObject(title.Get(), true);
    ShowObject(message.Get(), true);
    Show(random.Get(), true);
    Show(save.Get(), false);
    FadeIn(shadow.Get(), _shadowAlpha, kFadeSeconds);
    FadeIn(shipsBackground.Get(), 1, kFadeSeconds);
    if (engine::Image* bg = shipsBackground.Get()) {
        // The height starts at 0 and the tween brings it to 1, so the background unfolds
        // vertically.
        bg->GetTransform().SetLocalScale({1, 0, 1});
        engine::DoScaleY(bg->GetTransform(), 1, kFadeSeconds);
    }
    // Ships enter one after another: ship 0 at once, ship 3 after three steps. A Ref is passed
    // because the ship could be gone when its delay ends.
    for (int k = 0; k < ShipCount(); ++k) DoShipEnterAnim(engine::Ref<SeaBattleShip>(Ship(k)), kEnterStep * k, game).Forget();
    // Lasts until the last ship has started, plus one fade. With 5 ships that is 4 x kEnterStep +
    // kFadeSeconds.
    co_await engine::Delay(kEnterStep * static_cast<float>(ShipCount() - 1) + kFadeSeconds, panel);
    // The wait above runs on the panel's token, so a reset does not end it. Without this test an
    // outdated routine would turn input on in the middle of the next game's entrance.
    if (game.IsCancellationRequested()) co_return;
    _handler = true;
    for (const engine::Ref<engine::SceneObject>& slot : shipHolders) ShowObject(slot.Get(), true);
    SetTrayOpen(true, 0);
}

engine::Task<> SeaBattleBoard::DoShipEnterAnim(engine::Ref<SeaBattleShip> ref, float delay, engine::CancellationToken game) {
    co_await engine::Delay(delay, game);
    // The ship is looked up only after the delay, since it may have been destroyed during it.
    SeaBattleShip* ship = ref.Get();
    if (!ship) co_return;
    ship->Owner().SetActive(true);
    ship->ShowNormalState(1);
    engine::Transform& t = ship->GetTransform();
    // The current local place is the resting place. The ship is put kEnterDistance to its left and
    // slides back to it.
    const engine::Vector3 place = t.LocalPosition();
    t.SetLocalPosition({place.x - kEnterDistance, place.y, place.z});
    engine::DoLocalMove(t, place, SeaBattleShip::kEnterSeconds);
    ship->PlayEnterAnim();
}

// Takes hold of a ship. Its world position is remembered so that BackToShipHolder can return it if
// it is let go before reaching the board.
void SeaBattleBoard::OnShipTouchDown(SeaBattleShip* ship, engine::PointerEventData& /*e*/) {
    if (!_handler || !ship) return;
    _select = ship;
    _playTouchSound = false;
    _lastPos = ship->GetTransform().Position();
    UpdateSelectToContent(*ship);
    ship->PlayTouchedAnim();
}

void SeaBattleBoard::UpdateSelectToContent(SeaBattleShip& ship) {
    // Passing true keeps the world position, so the ship does not jump when it changes parent. As
    // the last sibling it is drawn over the other ships in the content.
    if (engine::RectTransform* c = content.Get()) ship.GetTransform().SetParent(c, true);
    ship.GetTransform().SetAsLastSibling();
}

// Moves the ship chosen at touch down and ignores the one passed in.
void SeaBattleBoard::OnShipTouchMove(SeaBattleShip* /*ship*/, engine::PointerEventData& e) {
    SeaBattleShip* ship = _select.Get();
    const engine::RectTransform* area = content.Get();
    if (!_handler || !ship || !area) return;
    engine::Vector3 world;
    if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*area, e.position, UICamera(), world)) return;
    // Must run before CheckInMap: it marks a ship that has just reached the board, and from then
    // on the check answers true.
    ship->GetTransform().SetPosition(FormatShipPosition(world));
    ship->UpdateArrowState(false, false);
    if (CheckInMap(*ship)) {
        if (const SeaBattleGrid* g = grid.Get()) {
            const GridCell centre = g->CenterUnder(ship->size, ship->Angle(), ship->GetTransform().Position());
            // The cells follow the finger during the drag, so the colours show whether a drop here
            // would fit, while the ship itself snaps to the grid only on release.
            ship->UpdatePoints(GetPoints(ship->size, centre, ship->Angle()));
        }
        UpdateTouchShipState(*ship, true);
        UpdateMapState();
    }
    // Touch down clears the flag, so the sound plays once per drag, on the first move and not on a
    // mere press.
    if (!_playTouchSound) {
        _playTouchSound = true;
        PlaySound(hub::Constants::SoundSeaBattleTouch);
    }
}

// Drops the ship. One that never reached the board returns to its slot; otherwise it snaps to the
// cells under it, and the colours, drawing order, arrows and buttons are brought up to date.
void SeaBattleBoard::OnShipTouchEnd(SeaBattleShip* /*ship*/, engine::PointerEventData& /*e*/) {
    SeaBattleShip* ship = _select.Get();
    if (!_handler || !ship) return;
    if (!CheckInMap(*ship)) {
        BackToShipHolder();
        return;
    }
    _userMoved = true;
    if (const SeaBattleGrid* g = grid.Get()) {
        const GridCell centre = g->CenterUnder(ship->size, ship->Angle(), ship->GetTransform().Position());
        PlaceShip(*ship, centre, ship->Angle());
    }
    // Validity has to be settled first, because the sibling order below reads IsValid.
    UpdateTouchShipState(*ship, false);
    UpdateMapState();
    UpdateShipSibling(*ship);
    UpdateShipsArrows();
    HandlerButtonsState();
    PlaySound(hub::Constants::SoundSeaBattleWater);
}

// Every placement ends here: it sets the angle, the on-board mark, the cells and the exact
// position together, keeping the ship's depth. Without a grid nothing changes.
void SeaBattleBoard::PlaceShip(SeaBattleShip& ship, GridCell centre, int angle) {
    const SeaBattleGrid* g = grid.Get();
    if (!g) return;
    ship.SetAngle(angle);
    ship.SetInMap();
    ship.UpdatePoints(GetPoints(ship.size, centre, angle));
    // GetCenterPoint reads the cells just stored, so UpdatePoints has to come before this;
    // otherwise the ship would be drawn at its old cells.
    ship.GetTransform().SetPosition(
        g->FormatShipPosition(ship.size, ship.GetCenterPoint(), angle, ship.GetTransform().Position().z));
}

void SeaBattleBoard::BackToShipHolder() {
    SeaBattleShip* ship = _select.Get();
    if (!ship) return;
    if (engine::RectTransform* holder = shipHolder.Get()) ship->GetTransform().SetParent(holder, true);
    engine::DoMove(ship->GetTransform(), _lastPos, kBackSeconds);
    ship->PlayTouchEndAnim();
    // Letting go of the ship makes later move and end events do nothing until another ship is
    // touched.
    _select = nullptr;
}

void SeaBattleBoard::OnShipTouchClick(SeaBattleShip* ship, engine::PointerEventData& /*e*/) {
    // Only a ship on the board with cells can be turned; a tap on one in the tray has no effect.
    if (!_handler || !ship || !CheckInMap(*ship) || ship->Points().empty()) return;
    const GridCell centre = ship->GetCenterPoint();
    const int angle = TurnedAngle(ship->Angle());
    ship->SetAngle(angle);
    // FormatShipPosition works on the selected ship, so the selection must be set before the call.
    _select = ship;
    // A turn swaps the ship's extent across and down, so one lying along an edge could stick out.
    // It is clamped again at the new angle before it is snapped.
    ship->GetTransform().SetPosition(FormatShipPosition(ship->GetTransform().Position()));
    PlaceShip(*ship, CenterOf(GetPoints(ship->size, centre, angle)), angle);
    UpdateTouchShipState(*ship, false);
    UpdateMapState();
    UpdateShipSibling(*ship);
    HandlerButtonsState();
    PlaySound(hub::Constants::SoundSeaBattleRoate);
}

// The range in which the ship's centre may lie, from the content's world bounds and the ship's
// size. The corners are refreshed first because the size is read after a move or a turn. With no
// content the range is empty.
ValidRect SeaBattleBoard::ShipValidRect(SeaBattleShip& ship) {
    ship.UpdateWorldCorners();
    const engine::RectTransform* area = content.Get();
    if (!area) return {};
    const std::array<engine::Vector3, 4> c = area->WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Taking the minimum and maximum over the four corners makes the result independent of their
    // order.
    for (const engine::Vector3& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return GetValidRect(x0, y0, x1, y1, ship.Width(), ship.Height());
}

// Once a ship is marked as on the board this stays true wherever it is dragged, until the mark is
// removed; before that its height is compared with the board's range.
bool SeaBattleBoard::CheckInMap(SeaBattleShip& ship) {
    if (ship.IsInMap()) return true;
    return ReachedBoard(false, _red, ship.GetTransform().Position().y, ShipValidRect(ship));
}

// Turns a wished position into an allowed one. A ship that has not reached the board follows the
// finger freely; on reaching it, it is marked as on the board, and from then on it is clamped
// inside. The depth is kept in each case.
engine::Vector3 SeaBattleBoard::FormatShipPosition(engine::Vector3 point) {
    SeaBattleShip* ship = _select.Get();
    if (!ship) return point;
    const float z = ship->GetTransform().Position().z;
    const ValidRect rect = ShipValidRect(*ship);
    if (!CheckInMap(*ship)) return {point.x, point.y, z};
    ship->SetInMap();
    const Offset p = ClampInto(point.x, point.y, rect);
    return {p.x, p.y, z};
}

// Judges the touched ship alone. The others are left to UpdateMapState, which can only turn ships
// valid.
void SeaBattleBoard::UpdateTouchShipState(SeaBattleShip& ship, bool moving) {
    ship.SetMoving(moving);
    const int index = IndexOf(ship);
    ship.UpdateShipState(ValidAfterTouch(States(), index));
}

void SeaBattleBoard::UpdateMapState() {
    const std::vector<ShipState> states = States();
    for (int k = 0; k < ShipCount(); ++k) {
        const ShipState& s = states[static_cast<std::size_t>(k)];
        // Frees ships whose conflict is over: if A was invalid for lying on B and B is moved away,
        // A overlaps nothing and becomes valid again without being touched.
        if (s.inMap && !s.points.empty() && OverlapShips(states, k).empty()) {
            if (SeaBattleShip* ship = Ship(k)) ship->UpdateShipState(true);
        }
    }
    // A second snapshot is needed, since the loop may have changed some ships' validity.
    if (SeaBattleGrid* g = grid.Get()) g->UpdateGridState(States());
}

// Puts valid ships behind and invalid ones in front, so that a conflict stays visible. Each valid
// ship goes to the very front of the list, so valid ships 0, 1, 2 end up as 2, 1, 0. If the given
// ship is invalid it is moved last of all, on top.
void SeaBattleBoard::UpdateShipSibling(SeaBattleShip& given) {
    for (int k = 0; k < ShipCount(); ++k) {
        SeaBattleShip* ship = Ship(k);
        if (!ship || ship->Points().empty()) continue;
        if (ship == &given && !given.IsValid()) continue;
        if (ship->IsValid()) {
            ship->GetTransform().SetAsFirstSibling();
        } else {
            ship->GetTransform().SetAsLastSibling();
        }
    }
    if (!given.IsValid()) given.GetTransform().SetAsLastSibling();
}

void SeaBattleBoard::UpdateShipsArrows() {
    const std::vector<ShipState> states = States();
    for (int k = 0; k < ShipCount(); ++k) {
        SeaBattleShip* ship = Ship(k);
        // Ships without cells are still in the tray and have no arrows to update.
        if (!ship || ship->Points().empty()) continue;
        const Arrows arrows = ShipArrows(states, k);
        ship->UpdateArrowState(arrows.left, arrows.right);
    }
}

// Saving is offered only while the whole fleet is valid, and the emptied tray is folded away at
// that moment. If a later move breaks the layout only the save button goes; the tray stays as it
// is.
void SeaBattleBoard::HandlerButtonsState() {
    if (AllValid(States())) {
        Show(save.Get(), true);
        SetTrayOpen(false, kFadeSeconds);
        for (const engine::Ref<engine::SceneObject>& slot : shipHolders) ShowObject(slot.Get(), false);
        if (engine::Image* bg = shipsBackground.Get()) engine::DoScaleY(bg->GetTransform(), 0, kFadeSeconds);
    } else {
        Show(save.Get(), false);
    }
}

void SeaBattleBoard::OnRandomClick() {
    if (!_handler) return;
    _userMoved = true;
    DoRandomPutShips(_gameSteps.Token()).Forget();
    hub::Links().LogEvent(_botMode ? "SeaBattle_Gamepage_Click_Random" : "SeaBattle_Gamepage_Friend_Click_Random");
}

engine::Task<> SeaBattleBoard::DoRandomPutShips(engine::CancellationToken game) {
    // Input stays off until the last ship is placed, or a drag could change the layout that the
    // plan was made from.
    _handler = false;
    const RandomPlan plan = PlanRandomPut(States(), Draw());
    // With ships still waiting, the planned ones glide into place one by one. If the whole fleet
    // was already placed, this is a reshuffle: all ships jump in the same frame, with a single
    // splash at the end.
    const bool glide = !plan.allPlaced;
    for (const SeaShipInfo& info : plan.infos) {
        SeaBattleShip* ship = Ship(info.index);
        const SeaBattleGrid* g = grid.Get();
        if (!ship || !g) continue;
        UpdateSelectToContent(*ship);
        ship->UpdatePoints(info.points);
        // Read before PlaceShip, which moves the ship straight to its final position.
        const engine::Vector3 from = ship->GetTransform().Position();
        PlaceShip(*ship, info.GetCenter(), info.angle);
        ship->PlayTouchedAnim();
        if (glide) {
            const engine::Vector3 target = ship->GetTransform().Position();
            // The ship is put back at its start just for show. Its cells are already the final
            // ones, and the tween only brings the picture to them.
            ship->GetTransform().SetPosition(from);
            PlaySound(hub::Constants::SoundSeaBattleTouch);
            engine::DoMove(ship->GetTransform(), target, kGlideSeconds);
            co_await engine::Delay(kGlideSeconds, game);
        }
        UpdateTouchShipState(*ship, false);
        UpdateMapState();
        UpdateShipSibling(*ship);
        UpdateShipsArrows();
    }
    if (!glide) PlaySound(hub::Constants::SoundSeaBattleWater);
    HandlerButtonsState();
    _handler = true;
}

void SeaBattleBoard::OnSaveClick() {
    // The layout is tested again here, so the save does not depend on the button having been
    // hidden in time.
    if (!_handler || !AllValid(States())) return;
    _handler = false;
    // The fleet is hidden before the event is raised, so listeners already find the board covered.
    ShowHideMode();
    OnPlayerSaveClick.Invoke();
    hub::Links().LogEvent(_botMode ? "SeaBattle_Gamepage_Click_Save" : "SeaBattle_Gamepage_Friend_Click_Save");
}

// ---- Placement by the computer ----

void SeaBattleBoard::ShowBotReadyMode() { ShowBotReadyModeRoutine(_gameSteps.Token()).Forget(); }

// The same entrance as for a person, but without title, message and random button and with the
// computer's notice faded in. After a pause it places the fleet itself. Each wait uses the game's
// token, so a reset cancels all of it.
engine::Task<> SeaBattleBoard::ShowBotReadyModeRoutine(engine::CancellationToken game) {
    UpdateSortOrder();
    _handler = false;
    Owner().GetTransform().SetAsLastSibling();
    ShowObject(title.Get(), false);
    ShowObject(message.Get(), false);
    Show(random.Get(), false);
    FadeIn(shadow.Get(), _shadowAlpha, kFadeSeconds);
    FadeIn(shipsBackground.Get(), 1, kFadeSeconds);
    if (engine::CanvasGroup* notice = botShadow.Get()) {
        notice->Owner().SetActive(true);
        notice->SetAlpha(0);
        fw::TweenKit::DoFade(*notice, 1, kFadeSeconds);
    }
    if (engine::Image* bg = shipsBackground.Get()) {
        bg->GetTransform().SetLocalScale({1, 0, 1});
        engine::DoScaleY(bg->GetTransform(), 1, kFadeSeconds);
    }
    for (int k = 0; k < ShipCount(); ++k) DoShipEnterAnim(engine::Ref<SeaBattleShip>(Ship(k)), kEnterStep * k, game).Forget();
    co_await engine::Delay(kEnterStep * static_cast<float>(ShipCount() - 1) + kFadeSeconds, game);
    _handler = true;
    for (const engine::Ref<engine::SceneObject>& slot : shipHolders) ShowObject(slot.Get(), true);
    co_await engine::Delay(kBotWait, game);
    co_await DoBotRandomPutShips(game);
}

engine::Task<> SeaBattleBoard::DoBotRandomPutShips(engine::CancellationToken game) {
    _handler = false;
    std::vector<int> sizes;
    // A missing ship counts as size 1, which keeps the list's indexes equal to the ship indexes.
    for (int k = 0; k < ShipCount(); ++k) sizes.push_back(Ship(k) ? Ship(k)->size : 1);
    const std::vector<SeaShipInfo> infos = RandomFleet(sizes, Draw());
    static constexpr int kOrder[] = {4, 3, 1, 2, 0};
    for (int index : kOrder) {
        // The fixed order covers five ships; indexes beyond the fleet are skipped, so a fleet of
        // three is placed as 1, 2, 0.
        if (index >= static_cast<int>(infos.size())) continue;
        const SeaShipInfo& info = infos[static_cast<std::size_t>(index)];
        PlaySound(hub::Constants::SoundSeaBattleTouch);
        if (SeaBattleShip* ship = Ship(info.index)) {
            UpdateSelectToContent(*ship);
            ship->UpdateShipState(true);
            PlaceShip(*ship, info.GetCenter(), info.angle);
            ship->PlayTouchedAnim();
            // Hidden in the same step it is placed in, so the person watching never sees where the
            // computer's ship went; the sounds alone mark the progress.
            ship->Owner().SetActive(false);
        }
        co_await engine::Delay(kBotStep, game);
        PlaySound(hub::Constants::SoundSeaBattleWater);
        // Each ship takes two steps, touch then splash. Five ships take ten, and the pause after
        // the loop makes eleven before the event.
        co_await engine::Delay(kBotStep, game);
    }
    HandlerButtonsState();
    co_await engine::Delay(kBotStep, game);
    // The same event a person's save raises, so listeners handle both kinds of placement alike.
    OnPlayerSaveClick.Invoke();
}

// ---- Battle ----

void SeaBattleBoard::ShowHideMode() {
    HidePlacement();
    if (SeaBattleGrid* g = grid.Get()) g->RecoveryItem();
    for (int k = 0; k < ShipCount(); ++k) Show(Ship(k), false);
}

void SeaBattleBoard::ShowGameMode() {
    HidePlacement();
    Show(botShadow.Get(), false);
    for (const engine::Ref<engine::SceneObject>& slot : shipHolders) ShowObject(slot.Get(), false);
    const int order = PanelOrder();
    if (SeaBattleGrid* g = grid.Get()) {
        g->ShowGameMode();
        for (int x = 0; x < kRows; ++x) {
            for (int y = 0; y < kCols; ++y) {
                // The orders are offsets from the panel's own, so hit marks and ships stay in
                // front of whatever panel order is in use.
                if (SeaBattleItem* item = g->GetSeaBattleItem({x, y})) item->UpdateSortingOrder(order + kHitOrder);
            }
        }
    }
    // Only the person's fleet against the computer is shown during battle. In the other cases the
    // ships stay hidden until they are sunk or revealed at the end.
    const bool ownFleet = _red && _botMode;
    for (int k = 0; k < ShipCount(); ++k) {
        SeaBattleShip* ship = Ship(k);
        if (!ship) continue;
        ship->UpdateSortingOrder(order + kShipOrder);
        ship->Owner().SetActive(ownFleet);
        if (ownFleet) {
            ship->ShowGameingState(1);
            ship->UpdateArrowState(false, false);
        }
    }
}

void SeaBattleBoard::UpdateSelfTurn(bool self) {
    for (int k = 0; k < ShipCount(); ++k) {
        SeaBattleShip* ship = Ship(k);
        // Hidden ships are passed over; they belong to a fleet the screen must not give away.
        if (ship && ship->Owner().ActiveSelf()) ship->UpdateSelfTurn(self, ship->IsShipDestroyed(), _red, _botMode);
    }
    if (SeaBattleGrid* g = grid.Get()) g->UpdateSelfTurn(self);
}

// Filters clicks and reports the rest. A coordinate of -1 means no cell, and a cell already shot
// at is ignored. The cell stays closed until OpenBoardItem is called for it.
void SeaBattleBoard::OnGridItemClick(GridCell cell) {
    if (cell.x == -1 || cell.y == -1) return;
    if (std::find(_openedPoints.begin(), _openedPoints.end(), cell) != _openedPoints.end()) return;
    OnPointClick.Invoke(GetGridItemTransform(cell), cell);
}

// Null when there is no grid or no item for the cell; OnPointClick can therefore carry a null
// transform.
engine::Transform* SeaBattleBoard::GetGridItemTransform(GridCell cell) const {
    const SeaBattleGrid* g = grid.Get();
    SeaBattleItem* item = g ? g->GetSeaBattleItem(cell) : nullptr;
    return item ? &item->GetTransform() : nullptr;
}

// Carries out a shot and returns whether it hit. The cell is recorded for hits and misses alike.
// Repeats are not filtered here, so callers must pass a cell that is still closed.
bool SeaBattleBoard::OpenBoardItem(GridCell cell) {
    _openedPoints.push_back(cell);
    bool hit = false;
    for (int k = 0; k < ShipCount(); ++k) {
        SeaBattleShip* ship = Ship(k);
        if (ship && ship->State().Covers(cell)) {
            ship->AddOpenPoint(cell);
            hit = true;
        }
    }
    const SeaBattleGrid* g = grid.Get();
    if (SeaBattleItem* item = g ? g->GetSeaBattleItem(cell) : nullptr) item->OpenItem(hit);
    for (int k = 0; k < ShipCount(); ++k) {
        SeaBattleShip* ship = Ship(k);
        // Runs after the hit is recorded on the ships, so the last hit is already counted. The
        // destroyed flag lets each ship sink just once: with cells (2,3) and (2,4), the second hit
        // sinks it and later shots elsewhere pass it by.
        if (!ship || ship->IsShipDestroyed() || !ship->CheckShipSmashed()) continue;
        ship->Owner().SetActive(true);
        // Set before OnShipSmashed is raised, so a listener that calls CheckGameFinished finds
        // this ship already counted.
        ship->SetDestroyed(true);
        ship->ShowInvalidState(1);
        ship->UpdateSortingOrder(PanelOrder() + kSunkOrder);
        OnShipSmashed.Invoke(k);
        PlayShipSmashAnim(engine::Ref<SeaBattleShip>(ship), _gameSteps.Token()).Forget();
    }
    return hit;
}

engine::Task<> SeaBattleBoard::PlayShipSmashAnim(engine::Ref<SeaBattleShip> ref, engine::CancellationToken game) {
    const SeaBattleShip* ship = ref.Get();
    if (!ship) co_return;
    // A copy, because the loop waits between cells and the ship may be reset or destroyed
    // meanwhile.
    const std::vector<GridCell> cells = ship->Points();
    for (GridCell cell : cells) {
        // Looked up again for each cell, since the grid may disappear during a wait.
        const SeaBattleGrid* g = grid.Get();
        if (SeaBattleItem* item = g ? g->GetSeaBattleItem(cell) : nullptr) item->PlayDesotryAnim();
        co_await engine::Delay(kSinkStep, game);
    }
}

// True once every ship is sunk. A missing ship counts as still afloat, and an empty fleet is never
// finished, so a board without ships cannot end a game.
bool SeaBattleBoard::CheckGameFinished() const {
    for (int k = 0; k < ShipCount(); ++k) {
        const SeaBattleShip* ship = Ship(k);
        if (!ship || !ship->IsShipDestroyed()) return false;
    }
    return ShipCount() > 0;
}

// Builds a number per cell: -1 for an opened cell, 1 for a closed cell with a ship, and EmptyMap's
// value for the rest.
BoardMap SeaBattleBoard::GetBoardMap() const {
    BoardMap map = EmptyMap();
    const SeaBattleGrid* g = grid.Get();
    for (int x = 0; x < kRows; ++x) {
        for (int y = 0; y < kCols; ++y) {
            const GridCell c{x, y};
            const SeaBattleItem* item = g ? g->GetSeaBattleItem(c) : nullptr;
            int& v = map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (item && item->IsOpened()) {
                v = -1;
                // Opened wins over occupied: a hit ship cell reads -1, not 1, so it is not taken
                // for a target that is still hidden.
                continue;
            }
            for (int k = 0; k < ShipCount(); ++k) {
                if (Ship(k) && Ship(k)->State().Covers(c)) v = 1;
            }
        }
    }
    return map;
}

void SeaBattleBoard::PlayOpponentSucceedAnim() { ShowOpponentTrun(); }

void SeaBattleBoard::ShowAllShips() { ShowAllShipsRoutine(_gameSteps.Token()).Forget(); }

// Reveals the ships left afloat, one per step. Sunk ships are already visible and cost no wait, so
// a fleet of five with two sunk takes three steps.
engine::Task<> SeaBattleBoard::ShowAllShipsRoutine(engine::CancellationToken game) {
    ShowOpponentTrun();
    for (int k = 0; k < ShipCount(); ++k) {
        SeaBattleShip* ship = Ship(k);
        if (!ship || ship->IsShipDestroyed()) continue;
        co_await engine::Delay(kRevealStep, game);
        // Fetched again after the wait; the pointer from before it may no longer be valid.
        ship = Ship(k);
        if (!ship) continue;
        ship->Owner().SetActive(true);
        ship->ShowGameingState(1);
        ship->UpdateSortingOrder(PanelOrder() + kSunkOrder);
    }
}

}  // namespace games::seabattle
