/*
 * Plays four in a row on screen: it turns touches into a column, drops discs and keeps them in
 * step with the InRowGame map that decides the outcome. A release or the bot's choice leads to
 * DropDot, which updates the map and then either hands on the turn with a new disc or goes to
 * ShowGameResult. _index carries the chosen column into DropDot, and _dropping shuts out touches
 * until the next disc is ready. All waits of a game share one token, so a new game stops what the
 * old one still had pending.
 */
#include "games/board/fourinrow/in_row_board.h"

#include <algorithm>
#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"
#include "framework/util/helper.h"
#include "framework/util/enum_table.h"
#include "framework/util/text_case.h"
#include "games/board/fourinrow/in_row_helper.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/nav/hub_links.h"

namespace games::fourinrow {
namespace {

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

// Moves `rect`'s pivot to the world point `world` through its anchored position (a rectangle fresh
// from a template keeps its loaded anchored position over the first change of its local position).
void PlaceAt(engine::RectTransform& rect, engine::Vector3 world) {
    const engine::Transform* parent = rect.Parent();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    // The gap between local and anchored position stays the same while the rectangle moves, so it
    // converts one into the other. With local (100, 50) and anchored (80, 20) the gap is (20, 30),
    // and a target at local (120, 90) is written as anchored (100, 60).
    const engine::Vector2 reference = rect.LocalPosition().xy() - rect.AnchoredPosition();
    rect.SetAnchoredPosition(local.xy() - reference);
}

engine::RectTransform* AsRect(engine::Transform& t) { return dynamic_cast<engine::RectTransform*>(&t); }

// Null while the UI manager or its root does not exist.
const engine::Camera* UICamera() {
    fw::UIMgr* mgr = fw::UIMgr::S();
    const fw::UIRoot* root = mgr ? mgr->uiRoot() : nullptr;
    return root ? root->uiCamera() : nullptr;
}

// Layout of the board's rectangle per mode.
struct BoardLayout {
    engine::Vector2 pivot, anchor, offsetMin, offsetMax;
    float rotation;
    // The local position of the container of drop points; InitBoard converts it to an anchored
    // one.
    engine::Vector3 targets;
};
// Both anchors are one point, so the offsets alone give the size: 540 + 540 = 1080 wide and 513 +
// 513 = 1026 high. The drop points at 571 lie 58 above the top edge at 513; in kFriendLayout 1084
// - 1026 gives the same 58.
constexpr BoardLayout kBotLayout{{0.5f, 0.5f}, {0.5f, 0.5f}, {-540, -513}, {540, 513}, 0, {0, 571, 0}};
// The turned board's drop points stand above its top edge as in mode Bot, now measured from the
// bottom edge where the pivot sits.
constexpr BoardLayout kFriendLayout{{0.5f, 0}, {1, 0.5f}, {-470, 0}, {610, 1026}, 90, {0, 1084, 0}};

}  // namespace

const engine::TypeInfo& InRowBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<InRowBoard>("InRowBoard", &engine::Behaviour::StaticType())
                                             .Field("touch", &InRowBoard::touch)
                                             .Field("lines", &InRowBoard::lines)
                                             .Field("targets", &InRowBoard::targets)
                                             .Field("dots", &InRowBoard::dots)
                                             .Field("line", &InRowBoard::line)
                                             .Field("floor", &InRowBoard::floor);
    return info;
}

void InRowBoard::Awake() {
    HookTouch();
    if (engine::RectTransform* l = line.Get()) l->Owner().SetActive(false);
}

// Hooks the touch relay once. The flag is set only after a relay was found, so a call made while
// the reference is still empty does not block a later one.
void InRowBoard::HookTouch() {
    InRowTouch* relay = touch.Get();
    if (!relay || _hooked) return;
    _hooked = true;
    using Handler = void(engine::PointerEventData&);
    relay->OnTouchDown.AddUnique(engine::BindDelegate<Handler>(this, &InRowBoard::OnTouchDown));
    relay->OnTouchUp.AddUnique(engine::BindDelegate<Handler>(this, &InRowBoard::OnTouchUp));
    relay->OnTouchMove.AddUnique(engine::BindDelegate<Handler>(this, &InRowBoard::OnTouchMove));
    relay->OnTouchExit.AddUnique(engine::BindDelegate<Handler>(this, &InRowBoard::OnTouchExit));
}

// Must run before CreateGame: the layout, IsBot and the game state are all read through _panel.
void InRowBoard::Init(hub::SubGameBasePanel& panel) {
    _panel = panel;
    InitBoard();
}

void InRowBoard::InitBoard() {
    const hub::SubGameBasePanel* panel = _panel.Get();
    engine::RectTransform* rect = AsRect(GetTransform());
    if (!panel || !rect) return;
    const BoardLayout* layout = panel->gameModel == hub::GameModel::Bot      ? &kBotLayout
                                : panel->gameModel == hub::GameModel::Friend ? &kFriendLayout
                                                                             : nullptr;
    if (!layout) return;
    // The pivot and the anchors go first, because the offsets are measured from the anchors;
    // moving the anchors afterwards would shift the edges just set.
    rect->SetPivot(layout->pivot);
    rect->SetAnchorMin(layout->anchor);
    rect->SetAnchorMax(layout->anchor);
    rect->SetOffsetMin(layout->offsetMin);
    rect->SetOffsetMax(layout->offsetMax);
    rect->SetLocalEulerAngles({0, 0, layout->rotation});
    if (engine::RectTransform* t = targets.Get()) {
        // The same conversion as in PlaceAt, without the world step, since the layout's value is
        // already local to the parent.
        const engine::Vector2 reference = t->LocalPosition().xy() - t->AnchoredPosition();
        t->SetAnchoredPosition(layout->targets.xy() - reference);
    }
}

bool InRowBoard::IsBot() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel && panel->gameModel == hub::GameModel::Bot;
}

void InRowBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

// Without a panel the state is None, which makes MayAct refuse every touch.
hub::GameState InRowBoard::PanelState() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel ? panel->gameState : hub::GameState::None;
}

void InRowBoard::SetPanelState(hub::GameState state) {
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->UpdateGameState(state);
}

// A cancelled source stays cancelled, so it is replaced by a new one before a token is handed out.
// Cancelling comes first, or the old game's waits would go on and act on the new board.
engine::CancellationToken InRowBoard::NewGameToken() {
    _gameSteps.Cancel();
    _gameSteps = engine::CancellationTokenSource();
    return _gameSteps.Token();
}

std::vector<InRowDot*> InRowBoard::Dots() const {
    std::vector<InRowDot*> out;
    for (const auto& ref : _dots)
        if (InRowDot* d = ref.Get()) out.push_back(d);
    return out;
}

// ---- New game ----

void InRowBoard::CreateGame() { CreateGameRoutine(NewGameToken()).Forget(); }

// The fields are cleared before CreateDot, which takes the disc's colour from _game and its place
// from _index, where -1 means the middle. The state becomes Gaming only after the delay, and
// MayAct asks for that state, so the first move waits for it. The flags must be cleared here
// because a finished game leaves _dropping set.
engine::Task<> InRowBoard::CreateGameRoutine(engine::CancellationToken token) {
    _dot = nullptr;
    _game = InRowGame();
    _index = -1;
    _handler = _exit = _needConfirm = _dropping = false;
    Reset();
    CreateDot();
    UpdateLines(-1, true);
    co_await engine::Delay(kFirstTurnDelay, token);
    SetPanelState(hub::GameState::Gaming);
    UpdateTurn.Invoke(true);
    const hub::SubGameBasePanel* panel = _panel.Get();
    if (IsBot()) {
        hub::Links().LogEvent("Row_Gamepage_Computer_Start", "difficulty",
                              fw::ToLowerText(fw::EnumToString(panel ? panel->difficulty : hub::GameDifficulty::None)));
    } else {
        hub::Links().LogEvent("Row_Gamepage_Friend_Start");
    }
}

// Also recycles the disc still waiting above the board, because CreateDot lists a disc in _dots as
// soon as it is made. References whose disc is gone are skipped.
void InRowBoard::Reset() {
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    for (const auto& ref : _dots) {
        if (InRowDot* d = ref.Get(); d && pools) pools->Recycle(kInRowItemPool, &d->Owner());
    }
    _dots.clear();
    if (engine::RectTransform* l = line.Get()) l->Owner().SetActive(false);
}

// Takes a disc from the pool and hangs it above the board as the next one to play. On failure _dot
// stays null, which MayAct treats as nothing to move.
void InRowBoard::CreateDot() {
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    engine::SceneObject* object = pools ? pools->Allocate(kInRowItemPool) : nullptr;
    InRowDot* d = object ? object->GetComponent<InRowDot>() : nullptr;
    if (!d) {
        engine::log::Error("InRowBoard: the pool \"{}\" gave no disc", kInRowItemPool);
        return;
    }
    // Moved while inactive, so its image joins this panel's canvas when it is shown again.
    object->SetActive(false);
    if (engine::RectTransform* parent = dots.Get()) object->GetTransform().SetParent(parent, false);
    // The camera that shows this panel sees its layer only; the pool's copies come from a template.
    fw::Helper::SetLayerRecursively(*object, Owner().Layer());
    object->GetTransform().SetLocalScale({1, 1, 1});
    object->GetTransform().SetAsLastSibling();
    object->SetActive(true);
    // The game has already passed the turn on when this runs after a drop, so the disc gets the
    // colour of the side about to move.
    d->InitDot(_game.IsRedTurn());
    if (engine::RectTransform* rect = AsRect(object->GetTransform())) PlaceAt(*rect, TargetPosition(_index));
    _dots.emplace_back(*d);
    _dot = *d;
}

// Shows the highlight of one column and hides the rest; -1 matches no child and hides them all.
// With fix the column is also stored as the choice that DropDot will read, without it only the
// picture changes.
void InRowBoard::UpdateLines(int index, bool fix) {
    if (fix) _index = index;
    engine::RectTransform* parent = lines.Get();
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) parent->GetChild(i)->Owner().SetActive(i == index);
}

// A negative column means the middle one. A column past the last drop point falls back to the
// container's position, and a missing container to the board's own.
engine::Vector3 InRowBoard::TargetPosition(int column) const {
    const engine::RectTransform* parent = targets.Get();
    if (!parent) return GetTransform().Position();
    const int index = column < 0 ? kMiddleColumn : column;
    if (index >= parent->ChildCount()) return parent->Position();
    return parent->GetChild(index)->Position();
}

// Works in the board's own frame, where up is y, and converts to world space at the end, so the
// same sum serves the upright and the turned board.
engine::Vector3 InRowBoard::RestPosition(int column, int row, float radius) const {
    const engine::Transform& self = GetTransform();
    const engine::RectTransform* f = floor.Get();
    // The floor's top edge in the board's frame (its bottom edge without a floor).
    const engine::RectTransform* rect = dynamic_cast<const engine::RectTransform*>(&self);
    const float bottom = f ? self.InverseTransformPoint(f->TransformPoint({0, f->GetRect().yMax(), 0})).y
                           : (rect ? rect->GetRect().yMin() : 0.0f);
    const float x = self.InverseTransformPoint(TargetPosition(column)).x;
    // Discs stack by their diameter, so row n has its centre at 2n + 1 radii above the floor. With
    // bottom -500 and radius 50, row 0 rests at -450 and row 2 at -500 + 5 * 50 = -250.
    return self.TransformPoint({x, bottom + radius * static_cast<float>(2 * row + 1), 0});
}

void InRowBoard::ReturnDotToMiddle() {
    InRowDot* d = _dot.Get();
    if (engine::RectTransform* rect = d ? AsRect(d->GetTransform()) : nullptr) PlaceAt(*rect, TargetPosition(kMiddleColumn));
}

// ---- Touch ----

bool InRowBoard::MayAct() const {
    // In mode Bot blue belongs to the bot, so touches count on red's turn only; in mode Friend
    // both sides use them. _dot is null from the drop until the next disc is made.
    return PanelState() == hub::GameState::Gaming && (_game.IsRedTurn() || !IsBot()) && _dot && !_dropping;
}

void InRowBoard::OnTouchDown(engine::PointerEventData& e) {
    if (!MayAct()) return;
    // _handler marks a press that began on the board while moving was allowed; moves and releases
    // without it are ignored. Clearing _exit lets a new press work after an earlier one slid off.
    _handler = true;
    _exit = false;
    FollowPointer(e.position);
}

void InRowBoard::OnTouchMove(engine::PointerEventData& e) {
    if (!MayAct() || !_handler || _exit) return;
    FollowPointer(e.position);
}

void InRowBoard::OnTouchUp(engine::PointerEventData& e) {
    if (!MayAct() || !_handler || _exit) return;
    _handler = false;
    _needConfirm = true;
    // Runs before DropDot, so that _index is the column under the release point and not that of
    // the last move.
    FollowPointer(e.position);
    DropDot(_gameSteps.Token()).Forget();
    // Passing false hides the highlight but leaves _index alone, as it still holds the column
    // being dropped into.
    UpdateLines(-1, false);
}

// Sliding off the board gives up the press: the choice is forgotten and the disc goes back to the
// middle. Coming back with the same press does nothing, because a new press is needed to set
// _handler.
void InRowBoard::OnTouchExit(engine::PointerEventData& /*e*/) {
    if (!MayAct() || _exit || !_handler) return;
    _handler = false;
    _exit = true;
    UpdateLines(-1, true);
    ReturnDotToMiddle();
}

void InRowBoard::FollowPointer(engine::Vector2 screen) {
    const engine::RectTransform* rect = AsRect(GetTransform());
    engine::Vector3 world;
    if (!rect || !engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screen, UICamera(), world)) return;
    UpdateLines(GetColumnAt(world), true);
    InRowDot* d = _dot.Get();
    engine::RectTransform* dotRect = d ? AsRect(d->GetTransform()) : nullptr;
    const hub::SubGameBasePanel* panel = _panel.Get();
    if (!dotRect || !panel) return;
    // The columns run along world x on the upright board and along world y on the turned one, so
    // only that coordinate follows the pointer. It is held between the first and last drop points:
    // with these at -3 and 3, a pointer at 4.2 leaves the disc at 3. Taking min and max makes
    // either order of the ends work for clamp, which needs low <= high.
    const engine::Vector3 first = TargetPosition(0), last = TargetPosition(kColumns - 1);
    engine::Vector3 at = dotRect->Position();
    if (panel->gameModel == hub::GameModel::Bot) {
        at.x = std::clamp(world.x, std::min(first.x, last.x), std::max(first.x, last.x));
    } else if (panel->gameModel == hub::GameModel::Friend) {
        at.y = std::clamp(world.y, std::min(first.y, last.y), std::max(first.y, last.y));
    } else {
        return;
    }
    PlaceAt(*dotRect, at);
}

// Returns the column whose highlight covers the point along the axis of the columns, or -1 for a
// gap between two highlights, an unknown mode or no highlights. DropDot answers -1 by putting the
// disc back.
int InRowBoard::GetColumnAt(engine::Vector3 world) const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    const engine::RectTransform* parent = lines.Get();
    if (!panel || !parent || parent->ChildCount() == 0) return -1;
    const bool bot = panel->gameModel == hub::GameModel::Bot;
    if (!bot && panel->gameModel != hub::GameModel::Friend) return -1;
    const float at = bot ? world.x : world.y;
    const int count = parent->ChildCount();
    for (int i = 0; i < count; ++i) {
        const engine::RectTransform* highlight = AsRect(*parent->GetChild(i));
        if (!highlight) continue;
        // Corners 0 and 2 are opposite ones, so their min and max give the extent along either
        // axis, also when the board is turned.
        const auto corners = highlight->WorldCorners();
        const float a = bot ? corners[0].x : corners[0].y, b = bot ? corners[2].x : corners[2].y;
        const float low = std::min(a, b), high = std::max(a, b);
        if (at >= low && at <= high) return i;
        // A point before the first highlight counts as the first column and one beyond the last as
        // the last. This relies on the children standing in rising order along the axis.
        if (i == 0 && at < low) return 0;
        if (i == count - 1 && at > high) return count - 1;
    }
    return -1;
}

// ---- Drop and turn ----

engine::Task<> InRowBoard::DropDot(engine::CancellationToken token) {
    // Set before the first wait, so no touch can start a second drop while this one is under way.
    _dropping = true;
    const int column = _index;
    const int row = InRowHelper::GetDropIndex(_game.GetMap(), column);
    // With no free row or no chosen column the disc goes back to the middle and the turn does not
    // change.
    if (row < 0 || column < 0) {
        ReturnDotToMiddle();
        _dropping = false;
        co_return;
    }
    if (InRowDot* d = _dot.Get()) {
        // The disc followed the pointer and may hang beside the column's centre, so it is put
        // exactly over the drop point before it falls.
        if (engine::RectTransform* rect = AsRect(d->GetTransform())) PlaceAt(*rect, TargetPosition(column));
    }
    PlaySound(hub::Constants::SoundRowDrop);
    co_await engine::NextFrame(token);
    // _dot is looked up again because the disc may have gone during the waited frame.
    if (InRowDot* d = _dot.Get()) d->Drop(column, row, IsBot(), RestPosition(column, row, d->radius));
    _dot = nullptr;
    // The disc takes the row found before the frame: nothing could touch the map since.
    if (std::optional<InRowGame> next = _game.Drop(column)) _game = *next;
    if (_game.IsOver()) {
        SetPanelState(hub::GameState::Finished);
        // Uses the game's token, so starting a new game also drops a result not yet shown.
        // _dropping stays set, which keeps touches out until CreateGameRoutine clears it.
        ShowGameResult(token).Forget();
        co_return;
    }
    co_await engine::Delay(kTurnDelay, token);
    UpdateTurn.Invoke(_game.IsRedTurn());
    // Resets _index to -1 before CreateDot, which places the new disc by it; otherwise the disc
    // would start over the column just played.
    UpdateLines(-1, true);
    CreateDot();
    _dropping = false;
    // MayAct already refuses touches here, as it is blue's turn in mode Bot, so clearing _dropping
    // first opens no gap for the player.
    if (IsBot() && !_game.IsRedTurn()) DoBotTurn(token).Forget();
}

engine::Task<> InRowBoard::DoBotTurn(engine::CancellationToken token) {
    // Made on first use, so a source given through SetRandomDraw beforehand is kept.
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    co_await engine::Delay(_random->Range(kBotMinDelay, kBotMaxDelay), token);
    const hub::SubGameBasePanel* panel = _panel.Get();
    // The bot stores its column where a touch would and then takes the same DropDot path, so both
    // kinds of move follow the same rules.
    _index = InRowHelper::GetBotStepIndex(panel ? panel->difficulty : hub::GameDifficulty::None, _game.GetMap(), *_random);
    co_await DropDot(token);
}

// ---- End of game ----

InRowDot* InRowBoard::FindDot(InRowCell cell) const {
    // Null means that no live disc reports this cell; callers then go on without the wait or the
    // line.
    for (const auto& ref : _dots) {
        InRowDot* d = ref.Get();
        if (d && d->X() == cell.column && d->Y() == cell.row) return d;
    }
    return nullptr;
}

engine::Task<> InRowBoard::WaitForDotStop(InRowCell first, InRowCell last, engine::CancellationToken token) {
    // Bounded: a disc that never settles below the stop speed must not hold the result back.
    const float until = engine::Time::TimeSinceStart() + kStopWaitLimit;
    // The discs are searched for at each check instead of being captured, so one that disappears
    // meanwhile ends the wait and is not read after it is gone.
    co_await engine::WaitUntil(
        [this, first, last, until] {
            const InRowDot* a = FindDot(first);
            const InRowDot* b = FindDot(last);
            return !a || !b || (a->IsStop() && b->IsStop()) || engine::Time::TimeSinceStart() >= until;
        },
        token);
}

// Waits for the discs to rest before the line is drawn, since PlayLineAnim places it by their real
// positions. Without exactly two end points, both steps are skipped and the result follows after
// the two fixed delays.
engine::Task<> InRowBoard::ShowGameResult(engine::CancellationToken token) {
    co_await engine::Delay(kResultDelay, token);
    const std::vector<InRowCell> points = _game.GetPoints();
    if (points.size() == 2 && FindDot(points[0]) && FindDot(points[1])) co_await WaitForDotStop(points[0], points[1], token);
    co_await engine::Delay(kLineDelay, token);
    // The extra delay gives the line time to be seen and applies only when one was started.
    if (PlayLineAnim()) co_await engine::Delay(kLineDialogDelay, token);
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(_game.GetResult());
}

// Draws a growing line through the two end discs and returns whether it did. It starts at the
// midpoint of the discs with zero length.
bool InRowBoard::PlayLineAnim() {
    const std::vector<InRowCell>& points = _game.GetPoints();
    engine::RectTransform* rect = line.Get();
    if (points.size() != 2 || !rect) return false;
    const InRowDot* a = FindDot(points[0]);
    const InRowDot* b = FindDot(points[1]);
    if (!a || !b) return false;
    const engine::Vector3 pa = a->GetTransform().Position(), pb = b->GetTransform().Position();
    rect->Owner().SetActive(true);
    rect->SetAsLastSibling();
    const float depth = rect->Position().z;
    PlaceAt(*rect, {(pa.x + pb.x) / 2, (pa.y + pb.y) / 2, depth});
    rect->SetSizeDelta({kLineWidth, 0});
    float rotation = 0, length = 480;
    if (points[0].column == points[1].column) {
        rotation = 0;
    } else if (points[0].row == points[1].row) {
        rotation = 90;
    } else {
        // A diagonal step over square cells is longer by the square root of 2, and 480 times that
        // is about 679, close to this length.
        length = 680;
        // At 0 the line is upright, and a positive angle leans its top to the left. From column 0,
        // row 3 to column 3, row 0 it must fall to the right, which is 45. This needs points[0] to
        // be the end with the lower column.
        rotation = points[0].row > points[1].row ? 45.0f : -45.0f;
    }
    // A local angle, so the line turns along with the board in mode Friend.
    rect->SetLocalEulerAngles({0, 0, rotation});
    auto getter = [rect] { return rect->SizeDelta(); };
    auto setter = [rect](engine::Vector2 v) { rect->SetSizeDelta(v); };
    engine::Tweens::To<engine::Vector2>(*rect, getter, setter, {kLineWidth, length}, kLineSeconds);
    PlaySound(hub::Constants::SoundRowLine);
    return true;
}

}  // namespace games::fourinrow
