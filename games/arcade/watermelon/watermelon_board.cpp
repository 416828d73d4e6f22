/*
 * Runs the play field: a fruit is created and held at the container's origin, touches slide and
 * release it, and the release schedules the next one. Fruits report merges, the end and taps back
 * through the delegates bound in MakeFruit, while the manager keeps the list of fruits in play.
 * The panel's gameState gates creation, touches, saving and the end of the game, and _isHammer
 * shuts off dropping while a strike is being aimed. InitBoard comes before StartGame, since it
 * sets the panel, the bounds and the place of the physics space. The delayed steps run on
 * cancellation tokens, so a reset can stop them midway.
 */
#include "games/arcade/watermelon/watermelon_board.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_camera_locator.h"
#include "framework/ui/ui_tools.h"
#include "games/arcade/watermelon/watermelon_game_mgr.h"
#include "games/arcade/watermelon/watermelon_helper.h"
#include "games/arcade/watermelon/watermelon_panel.h"
#include "games/common/engine_random_draw.h"
#include "hub/game_event.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::watermelon {
namespace {

WatermelonGameMgr& Mgr() { return WatermelonGameMgr::S(); }

}  // namespace

const engine::TypeInfo& WatermelonBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<WatermelonBoard>("WatermelonBoard", &engine::Behaviour::StaticType())
                                             .Field("fruit", &WatermelonBoard::fruit)
                                             .Field("world", &WatermelonBoard::world)
                                             .Field("touch", &WatermelonBoard::touch)
                                             .Field("review", &WatermelonBoard::review)
                                             .Field("hammer", &WatermelonBoard::hammer)
                                             .Field("line", &WatermelonBoard::line);
    return info;
}

// Passing null brings back the engine's draw, which Random() makes on first use.
void WatermelonBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

RandomDraw& WatermelonBoard::Random() {
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return *_random;
}

// Both tasks go on to use this board after their delays, so they must not outlive it.
void WatermelonBoard::OnDestroy() {
    _creation.Cancel();
    _steps.Cancel();
}

bool WatermelonBoard::Gaming() const {
    const WatermelonPanel* panel = _panel.Get();
    return panel && panel->gameState == hub::GameState::Gaming;
}

void WatermelonBoard::InitBoard(WatermelonPanel& panel) {
    _panel = engine::Ref<WatermelonPanel>(&panel);
    if (WatermelonTouch* area = touch.Get()) area->InitTouch(panel);
    InitTouchEvent();
    engine::Transform* box = fruit.Get();
    // Fruit positions are the same numbers in both spaces only while the two origins coincide.
    if (engine::Transform* space = world.Get(); space && box) space->SetPosition(box->Position());
    if (const WatermelonTouch* area = touch.Get(); area && box) {
        // Opposite corners of the touch area are turned into box units; min and max keep left and
        // right in order even if the box is mirrored. An area from -400 to 400 gives bounds of
        // -372 and 372. Without a touch area or box the wide default bounds stay.
        const auto corners = area->GetRectTransform().WorldCorners();
        const engine::Vector3 bottomLeft = box->InverseTransformPoint(corners[0]);
        const engine::Vector3 topRight = box->InverseTransformPoint(corners[2]);
        _left = std::min(bottomLeft.x, topRight.x) + kWallInset;
        _right = std::max(bottomLeft.x, topRight.x) - kWallInset;
    }
    ShowHammer(false);
    if (WatermelonDotLine* aim = line.Get()) aim->Init(*this);
}

void WatermelonBoard::InitTouchEvent() {
    WatermelonTouch* area = touch.Get();
    if (!area) return;
    area->OnTouchDown.AddUnique(engine::BindDelegate<void(engine::Vector2)>(this, &WatermelonBoard::OnTouchDown));
    area->OnTouchMove.AddUnique(engine::BindDelegate<void(engine::Vector2)>(this, &WatermelonBoard::OnTouchMove));
    area->OnTouchUp.AddUnique(engine::BindDelegate<void(engine::Vector2)>(this, &WatermelonBoard::OnTouchUp));
}

// The result is bound to this board but has no status and is not in the manager's list: callers
// follow with InitFruitStatus and Mgr().AddFruit. Null means a missing template, container or
// space, or a template without a Fruit.
Fruit* WatermelonBoard::MakeFruit(int level, engine::Vector2 position) {
    const engine::SceneObject* original = Mgr().GetFruitTemplate(level);
    engine::Transform* box = fruit.Get();
    engine::Transform* space = world.Get();
    if (!original || !box || !space) return nullptr;
    engine::SceneObject& copy = engine::Instantiate(*original, &box->Owner(), false);
    // Merging compares names, so copies of one template must share its exact name.
    copy.SetName(original->Name());
    fw::UITools::SetSceneObjectLayer(copy, box->Owner().Layer());
    copy.SetActive(true);
    Fruit* made = copy.GetComponent<Fruit>();
    if (!made) {
        engine::log::Error("WatermelonBoard: the template {} has no Fruit", original->Name());
        engine::Destroy(&copy);
        return nullptr;
    }
    // AttachBody takes the body's place from the picture, so the picture is placed first.
    copy.GetTransform().SetLocalPosition({position.x, position.y, 0});
    made->AttachBody(*space);
    made->OnMergeFruit.AddUnique(engine::BindDelegate<void(int, engine::Vector2)>(this, &WatermelonBoard::OnMergeFruit));
    made->OnGameOver.AddUnique(engine::BindDelegate<void()>(this, &WatermelonBoard::OnGameOver));
    made->OnTouchFruit.AddUnique(engine::BindDelegate<void(Fruit*)>(this, &WatermelonBoard::OnTouchFruit));
    return made;
}

// A call that is refused leaves a pending creation running. `fix` lets RecoveryGame ask for a
// fruit before the panel is Gaming.
void WatermelonBoard::CreateFruit(float delay, bool fix) {
    if (Mgr().ClosedGame() || (!Gaming() && !fix)) return;
    _creation.Cancel();
    // A cancelled source stays cancelled, so the new task needs a fresh one.
    _creation = engine::CancellationTokenSource();
    CreateFruitRoutine(delay, _creation.Token()).Forget();
}

engine::Task<> WatermelonBoard::CreateFruitRoutine(float delay, engine::CancellationToken token) {
    co_await engine::Delay(delay, token);
    // The manager's draw is taken even when a rain fruit then replaces the level.
    int level = Mgr().GetNextFruitId(Random());
    if (_drop > 0) {
        --_drop;
        level = kRainLevel;
    }
    Fruit* made = MakeFruit(level, {0, 0});
    if (!made) {
        // Tries again after 0.3 s. The call cancels this routine's own token, so the routine has
        // to end right after it.
        CreateFruit(kNextFruitDelay, false);
        co_return;
    }
    _fruit = engine::Ref<Fruit>(made);
    made->InitFruitStatus(false);
    made->PlayEnterAnim();
    Mgr().AddFruit(*made);
    // The hammer may have been taken up while this creation was waiting; the fruit is then held
    // unseen until the strike ends.
    if (_isHammer) made->ShowPicture(false);
    if (WatermelonDotLine* aim = line.Get()) aim->UpdateLineColor(level);
    // At 0.4 s the wait outlasts the 0.3 s in which the picture grows. A release in the meantime
    // schedules the next fruit, which cancels this token, so no line appears for a fruit already
    // gone.
    co_await engine::Delay(kShowLineDelay, token);
    if (!_isHammer) ShowLine(true);
}

// `level` is already the new, higher one. The points are added even when that level has no
// template and no fruit appears.
void WatermelonBoard::OnMergeFruit(int level, engine::Vector2 position) {
    Fruit* made = MakeFruit(level, position);
    if (made) {
        made->InitFruitStatus(true);
        made->PlayEnterAnim();
        Mgr().AddFruit(*made);
    }
    _score += WatermelonGameMgr::GetMergeFruitScore(level);
    OnScoreChanged.Invoke(_score);
}

void WatermelonBoard::OnGameOver() {
    WatermelonPanel* panel = _panel.Get();
    if (!panel || panel->gameState != hub::GameState::Gaming) return;
    // The state changes before the panel is told, so a second fruit reporting the end is turned
    // away by the test above.
    panel->gameState = hub::GameState::Finished;
    panel->HandlerGameOver();
}

void WatermelonBoard::ResetGame() {
    _creation.Cancel();
    _creation = engine::CancellationTokenSource();
    _steps.Cancel();
    _steps = engine::CancellationTokenSource();
    // Walks a copy, so that a change to the manager's list during the loop cannot upset it.
    for (const engine::Ref<Fruit>& f : std::vector<engine::Ref<Fruit>>(Mgr().GetFruits())) {
        if (f) engine::Destroy(&f->Owner());
    }
    _fruit = {};
    _score = 0;
    _drop = 0;
    // A strike cancelled above never reaches its own last lines, so the hammer flags are cleared
    // here; otherwise touches would stay blocked in the new game.
    _isHammer = false;
    _striking = false;
    ShowHammer(false);
    ShowLine(false);
    Mgr().StartGame(_difficulty);
}

// Takes up a saved game if there is a sound one and leaves the panel paused with HasCache sent;
// otherwise play starts at once. The difficulty is stored first because the reset and the lookup
// of the save both use it.
void WatermelonBoard::StartGame(hub::GameDifficulty difficulty) {
    _difficulty = difficulty;
    ResetGame();
    WatermelonPanel* panel = _panel.Get();
    if (CheckHasCache()) {
        RecoveryGame();
        OnScoreChanged.Invoke(_score);
        if (panel) panel->gameState = hub::GameState::Pause;
        fw::TSingleton<fw::EnumEventSystem>::S().Send(hub::GameEvent::HasCache);
    } else {
        // Must come before CreateFruit, which refuses to work without `fix` unless the panel is
        // Gaming.
        if (panel) panel->gameState = hub::GameState::Gaming;
        CreateFruit(0, false);
        OnScoreChanged.Invoke(0);
    }
    hub::Links().LogEvent("Watermelon_Gamepage_Start");
}

void WatermelonBoard::RestartGame() {
    ResetGame();
    StartGame(_difficulty);
}

void WatermelonBoard::SaveGame() {
    if (!Gaming() || !PlayedGame()) return;
    DoSaveGame();
}

void WatermelonBoard::DoSaveGame() {
    hub::SaveData::SaveWatermelonGameCache(_difficulty, WatermelonHelper::CreateWatermelonCache(_score, Mgr().GetFruits()));
}

// A damaged save is logged and treated as none, and so is a save without fruits.
bool WatermelonBoard::CheckHasCache() const {
    const std::optional<WatermelonCache> cache = hub::SaveData::GetWatermelonGameCache<WatermelonCache>(_difficulty);
    if (!cache) return false;
    std::string fault;
    if (!CheckCache(*cache, fault)) {
        engine::log::Error("WatermelonBoard: the saved game is damaged ({}); a new game starts", fault);
        return false;
    }
    return !cache->fruits.empty();
}

// Rebuilds the pile from the save, which is read and checked again here, and then deletes the save
// so that it is taken up once.
void WatermelonBoard::RecoveryGame() {
    const std::optional<WatermelonCache> cache = hub::SaveData::GetWatermelonGameCache<WatermelonCache>(_difficulty);
    std::string fault;
    if (!cache || !CheckCache(*cache, fault)) return;
    _score = cache->score;
    _fruit = {};
    for (const FruitCache& saved : cache->fruits) {
        Fruit* made = MakeFruit(saved.level, {static_cast<float>(saved.x), static_cast<float>(saved.y)});
        if (!made) continue;
        made->InitFruitStatus(saved.drop);
        made->PlayEnterAnim();
        // InitFruitStatus has just cleared these flags; without the saved values a fruit already
        // at rest would count as not yet landed in the line test.
        made->SetCollisionGround(saved.isCollisionGround);
        made->SetCollisionEnter(saved.isCollisionEnter);
        Mgr().AddFruit(*made);
        if (!saved.drop) {
            // With several saved as held, the last one is held; the others go.
            if (Fruit* before = _fruit.Get()) {
                Mgr().RemoveFruit(*before);
                engine::Destroy(&before->Owner());
            }
            _fruit = engine::Ref<Fruit>(made);
            if (WatermelonDotLine* aim = line.Get()) aim->UpdateLineColor(saved.level);
            ShowLine(true);
        }
    }
    // No held fruit was saved, for instance when the save fell between a release and the next
    // creation.
    if (!_fruit) CreateFruit(kNextFruitDelay, true);
    hub::SaveData::CleanWatermelonGameCache(_difficulty);
}

// Clears released fruits strictly above the marker: with the marker at y -200, a fruit at -150
// goes and one at -200 stays. The held fruit is spared by IsDrop. Play resumes even if the marker
// is missing.
void WatermelonBoard::DoReView() {
    const engine::Transform* marker = review.Get();
    const engine::Transform* box = fruit.Get();
    if (marker && box) {
        const float height = box->InverseTransformPoint(marker->Position()).y;
        // RemoveFruit changes the manager's list, so the loop runs over a copy.
        for (const engine::Ref<Fruit>& f : std::vector<engine::Ref<Fruit>>(Mgr().GetFruits())) {
            if (!f || !f->IsDrop() || f->BoxPosition().y <= height) continue;
            Mgr().RemoveFruit(*f);
            f->DoDestroyFruit();
        }
    }
    if (WatermelonPanel* panel = _panel.Get()) panel->gameState = hub::GameState::Gaming;
}

engine::Vector2 WatermelonBoard::ScreenToBox(engine::Vector2 screen) const {
    const engine::Camera* camera = fw::UICameraLocator::UICamera();
    const engine::Transform* box = fruit.Get();
    if (!camera || !box) return screen;
    const engine::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const engine::Vector3 local = box->InverseTransformPoint(w);
    return {local.x, local.y};
}

// The common gate of the three touch handlers. A value means that a fruit is held, which is why
// they use _fruit without testing it.
std::optional<engine::Vector2> WatermelonBoard::ClampedPoint(engine::Vector2 screen) const {
    const Fruit* held = _fruit.Get();
    if (!held || !Gaming() || _isHammer) return std::nullopt;
    engine::Vector2 p = ScreenToBox(screen);
    WatermelonHelper::FormatWorldPosition(*held, _left, _right, p);
    return p;
}

void WatermelonBoard::OnTouchDown(engine::Vector2 screen) {
    if (const auto p = ClampedPoint(screen)) _fruit->TouchMove(*p);
}

void WatermelonBoard::OnTouchMove(engine::Vector2 screen) {
    if (const auto p = ClampedPoint(screen)) _fruit->MoveToPosition(*p);
}

// The fruit slides to the point and then falls. Letting go of _fruit here makes touches do nothing
// until the next fruit arrives 0.3 s later.
void WatermelonBoard::OnTouchUp(engine::Vector2 screen) {
    const auto p = ClampedPoint(screen);
    if (!p) return;
    _fruit->MoveAndFalling(*p);
    _fruit = {};
    ShowLine(false);
    CreateFruit(kNextFruitDelay, false);
}

// The canvas and the physics space differ in scale, so the point goes from canvas to box units to
// physics world and the hit takes the same way back. With the 1/100 scale, box point (150, -200)
// lies 1.5 right of and 2 below the space's origin.
std::optional<engine::Vector3> WatermelonBoard::SurfaceBelow(engine::Vector3 canvasPoint) const {
    const engine::Transform* box = fruit.Get();
    const engine::Transform* space = world.Get();
    if (!box || !space) return std::nullopt;
    const engine::Vector3 origin = space->TransformPoint(box->InverseTransformPoint(canvasPoint));
    // Skipping triggers keeps the held fruit's own collider, a trigger until release, from
    // stopping the ray. The ray is flat, so the starting z is put back for the return.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({origin.x, origin.y}, {0, -1}, -1, engine::kAllLayers,
                                                                engine::QueryTriggers::Skip);
    if (!hit) return std::nullopt;
    return box->TransformPoint(space->InverseTransformPoint({hit.point.x, hit.point.y, origin.z}));
}

bool WatermelonBoard::CanUseHammer() {
    const auto& fruits = Mgr().GetFruits();
    return std::any_of(fruits.begin(), fruits.end(), [](const engine::Ref<Fruit>& f) { return f && f->IsDrop(); });
}

void WatermelonBoard::ShowHammer(bool show) {
    if (engine::Transform* h = hammer.Get()) {
        // A strike cut short would leave its swing running and the hammer tilted at its next
        // showing.
        engine::Tweens::KillTweensOf(h);
        h->SetLocalEulerAngles({0, 0, 0});
        h->Owner().SetActive(show);
    }
}

void WatermelonBoard::ShowLine(bool show) {
    if (WatermelonDotLine* aim = line.Get()) aim->UpdateShowLine(show);
}

void WatermelonBoard::UseHammer() {
    if (engine::Transform* h = hammer.Get()) {
        ShowHammer(true);
        h->SetLocalPosition({0, 0, 0});
    }
    if (Fruit* held = _fruit.Get()) held->ShowPicture(false);
    Mgr().UpdateFruitClick();
    // From here on ClampedPoint gives nothing, so touches cannot move or drop the held fruit until
    // the strike ends or the game is reset.
    _isHammer = true;
    ShowLine(false);
}

void WatermelonBoard::OnTouchFruit(Fruit* target) {
    // _striking refuses a second tap during the 0.5 s from blow to rest.
    if (!_isHammer || _striking || !target || !target->IsDrop() || target->Removed()) return;
    _striking = true;
    StrikeRoutine(engine::Ref<Fruit>(target), _steps.Token()).Forget();
}

// Swings the hammer from 40 to -40 degrees in 0.3 s, removes the fruit, rests 0.2 s and ends
// hammer mode. The target is held as a Ref because it may be gone before the blow lands; the mode
// then ends all the same.
engine::Task<> WatermelonBoard::StrikeRoutine(engine::Ref<Fruit> target, engine::CancellationToken token) {
    if (engine::Transform* h = hammer.Get()) {
        ShowHammer(true);
        if (const Fruit* f = target.Get()) h->SetPosition(f->GetTransform().Position());
        h->SetLocalEulerAngles({0, 0, kStrikeTurn});
        engine::DoLocalRotate(*h, {0, 0, -kStrikeTurn}, kStrikeSeconds);
    }
    co_await engine::Delay(kStrikeSeconds, token);
    if (Fruit* f = target.Get()) {
        Mgr().RemoveFruit(*f);
        f->DoDestroyFruit();
    }
    Mgr().RemoveAllFruitClick();
    co_await engine::Delay(kStrikeRest, token);
    ShowHammer(false);
    // Undoes the hiding done by UseHammer, or by CreateFruitRoutine for a fruit that arrived in
    // hammer mode.
    if (Fruit* held = _fruit.Get()) held->ShowPicture(true);
    _isHammer = false;
    _striking = false;
    ShowLine(true);
}

// The rain adds to what is still owed. The held fruit goes without burst or points, and its
// replacement is the first of the owed fruits. Merged fruits are made by OnMergeFruit and do not
// use up the count.
void WatermelonBoard::UseDrop() {
    _drop += kRainCount;
    if (Fruit* held = _fruit.Get()) {
        Mgr().RemoveFruit(*held);
        engine::Destroy(&held->Owner());
    }
    _fruit = {};
    ShowLine(false);
    CreateFruit(0, false);
}

void WatermelonBoard::DoBomb() {
    // The two vectors run in step: BombPicks sees the levels and returns indexes that are used on
    // `released`. Gathering first also means the manager's list is not changed while it is being
    // walked.
    std::vector<engine::Ref<Fruit>> released;
    std::vector<int> levels;
    for (const engine::Ref<Fruit>& f : Mgr().GetFruits()) {
        if (!f || !f->IsDrop()) continue;
        released.push_back(f);
        levels.push_back(f->level);
    }
    for (const std::size_t i : BombPicks(levels, Random())) {
        if (Fruit* f = released[i].Get()) {
            Mgr().RemoveFruit(*f);
            f->DoDestroyFruit();
        }
    }
}

}  // namespace games::watermelon
