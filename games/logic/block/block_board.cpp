/*
 * Turns touches into moves of a BlockGame value and then brings the pictures in line with it. Init
 * builds the holders and must come before CreateGame, which either restores a save or starts
 * fresh. A press picks a holder in _select, a move or release goes through UpdateTouchMoved, and
 * an accepted release goes on to UpdateBlockItemToMap, the clear wave and the refill with its end
 * test. Timed steps carry a token from _gameSteps, so replacing that source cuts off the previous
 * game's steps. _handler closes input while a drop resolves, and the panel's state closes it
 * outside of play.
 */
#include "games/logic/block/block_board.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/ui_tools.h"
#include "framework/util/composite_format.h"
#include "games/common/engine_random_draw.h"
#include "games/logic/block/block_panel.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"
#include "hub/time_utilities.h"
#include "hub/vibrate_helper.h"

namespace games::block {
namespace {

// Null while the UI manager or its root does not exist, so callers pass on a null camera instead
// of failing here.
const engine::Camera* UICamera() {
    fw::UIMgr* mgr = fw::UIMgr::S();
    const fw::UIRoot* root = mgr ? mgr->uiRoot() : nullptr;
    return root ? root->uiCamera() : nullptr;
}

std::string Localized(fw::LanguageDefine key) { return fw::I18NMgr::S().GetCurrentLanguageStr(key); }

}  // namespace

const engine::TypeInfo& BlockBoard::StaticType() {
    // Built on the first call and shared by all boards afterwards; a new scene reference of the
    // board needs its own Field entry here.
    static const engine::TypeInfo info = engine::TypeInfo::Make<BlockBoard>("BlockBoard", &engine::Behaviour::StaticType())
                                             .Field("grid", &BlockBoard::grid)
                                             .Field("touch", &BlockBoard::touch)
                                             .Field("board", &BlockBoard::board)
                                             .Field("left", &BlockBoard::left)
                                             .Field("center", &BlockBoard::center)
                                             .Field("right", &BlockBoard::right)
                                             .Field("centerBackground", &BlockBoard::centerBackground)
                                             .Field("encourage", &BlockBoard::encourage)
                                             .Field("streaks", &BlockBoard::streaks);
    return info;
}

void BlockBoard::Awake() {
    // Without a touch pad the board still sets up and draws, but no touch handler is bound.
    BlockTouchPad* pad = touch.Get();
    if (!pad) {
        engine::log::Error("BlockBoard: no touch surface: pieces cannot be dragged");
        return;
    }
    pad->OnTouchDown.AddUnique(engine::BindDelegate<void(engine::Vector2)>(this, &BlockBoard::OnTouchDown));
    pad->OnTouchMove.AddUnique(engine::BindDelegate<void(engine::Vector2)>(this, &BlockBoard::OnTouchMove));
    pad->OnTouchUp.AddUnique(engine::BindDelegate<void(engine::Vector2)>(this, &BlockBoard::OnTouchUp));
}

void BlockBoard::Play(std::string_view sound) {
    hub::AudioHelper::S().PlaySoundShoot(sound);
    SoundPlayed.Invoke(sound);
}

void BlockBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

// The default source is made on the first draw, so one set earlier is used instead, and setting
// null brings the default back. The reference is good until the next SetRandomDraw, which destroys
// the old source.
RandomDraw& BlockBoard::Random() {
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return *_random;
}

// With the panel gone this gives None, which fails the Gaming test in the touch handlers, so
// touches are then ignored.
hub::GameState BlockBoard::PanelState() const {
    const BlockPanel* panel = _panel.Get();
    return panel ? panel->gameState : hub::GameState::None;
}

void BlockBoard::SetPanelState(hub::GameState state) {
    if (BlockPanel* panel = _panel.Get()) panel->UpdateGameState(state);
}

// Cancelling comes before replacing: the running steps hold tokens of the old source and would
// otherwise go on into the new game. The fresh source is needed because a cancelled one stays
// cancelled.
engine::CancellationToken BlockBoard::NewGameToken() {
    _gameSteps.Cancel();
    _gameSteps = engine::CancellationTokenSource();
    return _gameSteps.Token();
}

BlockTileBlockItem* BlockBoard::GetCell(int row, int column) const {
    // The bounds test must precede the casts: row -1 would turn into a huge index.
    if (!BlockMap::OnBoard({row, column})) return nullptr;
    return _map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].Get();
}

void BlockBoard::Init(BlockPanel& panel) {
    // Set first, because InitRoutine reads the difficulty from _panel.
    _panel = panel;
    _game = BlockGame(panel.difficulty);
    InitRoutine().Forget();
}

engine::Task<> BlockBoard::InitRoutine() {
    const BlockPanel* panel = _panel.Get();
    const hub::GameDifficulty difficulty = panel ? panel->difficulty : hub::GameDifficulty::Easy;
    BlockGrid* tiles = grid.Get();
    if (tiles) tiles->InitTiles(difficulty);
    if (BlockEncourage* banner = encourage.Get()) banner->Init(0);
    engine::RectTransform* areas[] = {left.Get(), center.Get(), right.Get()};
    for (std::size_t i = 0; i < kHolders; ++i) {
        // A holder left from an earlier opening is kept, so a second Init does not stack another
        // one in the same area. A missing area leaves its holder null, which the users of Holder
        // check for.
        if (_holders[i].Get() || !areas[i]) continue;
        engine::SceneObject& object = engine::SceneObject::CreateWith<engine::RectTransform>("block", &areas[i]->Owner());
        auto* rect = dynamic_cast<engine::RectTransform*>(&object.GetTransform());
        if (rect) rect->SetSizeDelta({100, 100});
        object.GetTransform().SetLocalScale({1, 1, 1});
        object.GetTransform().SetLocalPosition({0, 0, 0});
        fw::UITools::SetSceneObjectLayer(object, areas[i]->Owner().Layer());
        _holders[i] = object.AddComponent<BlockTileBlock>();
    }
    if (engine::Image* backdrop = centerBackground.Get()) backdrop->Owner().SetActive(difficulty == hub::GameDifficulty::Hard);
    co_await engine::Delay(kCornersDelay);
    if (tiles) tiles->InitCorners();
}

// Empties the pictures but not _game, which the caller has to replace itself; otherwise the map
// shown and the map played would differ.
void BlockBoard::Reset() {
    for (const auto& ref : _holders) {
        if (BlockTileBlock* holder = ref.Get()) holder->Reset();
    }
    for (auto& line : _map) {
        for (auto& ref : line) {
            if (BlockTileBlockItem* item = ref.Get()) item->Reset();
            ref = nullptr;
        }
    }
    _highlighted.clear();
}

void BlockBoard::CreateGame() {
    // Comes first so that a wave or refill of the previous game cannot write into the state set
    // below.
    NewGameToken();
    // Set by hand, since a drop cut off by the cancelled token does not reach the lines that would
    // put these flags back.
    _animing = false;
    _refilling = false;
    _handler = true;
    _touched = false;
    _select = -1;
    _last = kNoCell;
    const BlockPanel* panel = _panel.Get();
    const hub::GameDifficulty difficulty = panel ? panel->difficulty : hub::GameDifficulty::Easy;
    Reset();
    _game = BlockGame(difficulty);
    if (const std::optional<BlockCache> cache = hub::SaveData::GetBlockGameCache<BlockCache>(difficulty)) {
        std::string fault;
        if (std::optional<BlockGame> saved = BlockGame::FromCache(difficulty, *cache, &fault)) {
            // Input waits for Continue; the panel's source also ends the waits when it closes.
            SetPanelState(hub::GameState::Pause);
            // The restore gets two tokens: the game's own, and the panel's for its waits. Without
            // a panel source a default token stands in.
            BlockPanel* owner = _panel.Get();
            const auto source = owner ? owner->GetCancellationTokenSource() : nullptr;
            RecoveryGame(std::move(*saved), _gameSteps.Token(), source ? source->Token() : engine::CancellationToken{}).Forget();
            return;
        }
        engine::log::Error("BlockBoard: the saved {} game is damaged ({}); it is deleted and a new game starts",
                           hub::DifficultyParam(difficulty), fault);
        // Deleting the damaged save keeps the next CreateGame from running into it again.
        hub::SaveData::CleanBlockGameCache(difficulty);
    }
    StartNewGame();
}

void BlockBoard::StartNewGame() {
    // The pieces arrive 0.15 s later although the state turns to Gaming at once; a press in
    // between finds empty holders and lifts nothing. As afterDrop is false, this first fill does
    // not count for IsAniming.
    UpdateHolerAreaBlocks(false, false, _gameSteps.Token()).Forget();
    if (BlockPanel* panel = _panel.Get()) panel->UpdateScore(0);
    SetPanelState(hub::GameState::Gaming);
    hub::Links().LogEvent("BLOCK_Gamepage_Start", "difficulty", hub::DifficultyParam(_game.Difficulty()));
}

engine::Task<> BlockBoard::RecoveryGame(BlockGame game, engine::CancellationToken token, engine::CancellationToken panelToken) {
    co_await engine::Delay(kRestoreDelay, panelToken);
    if (token.IsCancellationRequested()) co_return;
    _game = std::move(game);
    if (BlockPanel* panel = _panel.Get()) panel->UpdateScore(_game.Score());
    BlockGrid* tiles = grid.Get();
    engine::RectTransform* parent = board.Get();
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            if (!_game.Map().Filled({row, column}) || !parent) continue;
            engine::SceneObject* object = fw::SceneObjectPoolMgr::S()->Allocate(BlockTileBlockItem::kPoolName);
            BlockTileBlockItem* item = object ? object->GetComponent<BlockTileBlockItem>() : nullptr;
            // When the pool gives no item, the map entry stays null although the game counts the
            // cell as filled; GetCell then returns null and the wave passes over it.
            if (!item) continue;
            object->GetTransform().SetParent(&parent->GetTransform(), false);
            object->GetTransform().SetAsLastSibling();
            fw::UITools::SetSceneObjectLayer(*object, parent->Owner().Layer());
            object->SetActive(true);
            item->Init(0, 0, 0);
            if (const BlockTile* tile = tiles ? tiles->GetBlockTile(row, column) : nullptr) item->GetTransform().SetPosition(tile->Center());
            item->ShowToMapMode(true);
            item->SetTarget(row, column);
            _map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = item;
        }
    }
    for (int i = 0; i < kHolders; ++i) {
        // Holders already used up in the saved game stay empty here; the refill below decides
        // whether new pieces come.
        if (_game.HolderEmpty(i)) continue;
        if (BlockTileBlock* holder = Holder(i)) holder->Init(_game.Holder(i), 0);
    }
    // Its wait of 0.15 s lies inside the 0.5 s pause below, so the end test has run by the time
    // the panel's state is read.
    UpdateHolerAreaBlocks(false, false, token).Forget();
    co_await engine::Delay(kRestorePause, panelToken);
    if (token.IsCancellationRequested()) co_return;
    // The save is deleted after both waits, so a restore that gives way to a newer game leaves it
    // in place.
    hub::SaveData::CleanBlockGameCache(_game.Difficulty());
    // A saved board where nothing fits has ended by now: no continue prompt over its end.
    if (PanelState() == hub::GameState::Finished) co_return;
    SetPanelState(hub::GameState::Pause);
    fw::TSingleton<fw::EnumEventSystem>::S().Send(hub::GameEvent::HasCache);
}

void BlockBoard::CreateBlockItem(int index) {
    BlockTileBlock* holder = Holder(index);
    if (!holder) return;
    holder->Reset();  // empty already; back to its rest position
    holder->Init(_game.Holder(index), 0);
}

// Refills the holders, refreshes which pieces can be lifted and runs the end test. check is handed
// to the game's refill and is true for the revive alone; afterDrop makes the step count for
// IsAniming.
engine::Task<> BlockBoard::UpdateHolerAreaBlocks(bool check, bool afterDrop, engine::CancellationToken token) {
    // Raised before the wait so that IsAniming has no gap: after a drop that clears nothing,
    // _animing falls at about 0.15 s while the refill and its end test come at about 0.3 s.
    if (afterDrop) _refilling = true;
    co_await engine::Delay(kRefillDelay, token);
    for (int index : _game.Refill(Random(), check)) CreateBlockItem(index);
    // The old pieces are tested again along with the new ones, since a drop or a clear changes
    // which of them still fit.
    for (int i = 0; i < kHolders; ++i) {
        if (BlockTileBlock* holder = Holder(i)) holder->UpdateCanTouch(_game.HolderUsable(i));
    }
    if (afterDrop) _refilling = false;
    // Asked after the refill, because a fresh piece may fit where the remaining ones do not.
    if (!_game.NoSpace()) co_return;
    SetPanelState(hub::GameState::Finished);
    Play(hub::Constants::SoundBlockFailed);
    ShowGameFailed(token).Forget();
}

engine::Task<> BlockBoard::ShowGameFailed(engine::CancellationToken token) {
    hub::GameHelper::ShowMessage(Localized(fw::LanguageDefine::Gamepage_Block_Nospace_Text), kToastSeconds);
    SetPanelState(hub::GameState::Finished);
    co_await engine::Delay(kFailedDelay, token);
    // Looked up again after the wait, as the panel may have gone in those two seconds. The final
    // score is handed over before the game-over call.
    BlockPanel* panel = _panel.Get();
    if (!panel) co_return;
    panel->HandlerGameOver(_game.Score());
    panel->GameOver(false);
}

// Cancels the timed steps of the ended game, then empties the holders both as pictures and in
// _game, so that the refill finds them free. _map is left as it is, since the placed cells stay.
void BlockBoard::ReviewGame() {
    NewGameToken();
    for (const auto& ref : _holders) {
        if (BlockTileBlock* holder = ref.Get()) holder->Reset();
    }
    _game.ClearHolders();
    _handler = true;
    _animing = false;
    _refilling = false;
    UpdateHolerAreaBlocks(true, false, _gameSteps.Token()).Forget();
    SetPanelState(hub::GameState::Gaming);
}

void BlockBoard::SaveGame() { hub::SaveData::SaveBlockGameCache(_game.Difficulty(), _game.ToCache()); }

// Touch.

bool BlockBoard::ScreenToWorld(engine::Vector2 screen, engine::Vector3& world) const {
    // The point is projected onto the board's own rectangle, which makes it comparable with the
    // areas' corners and the tiles' centres. Without a board this is false and the touch is
    // dropped.
    const engine::RectTransform* rect = board.Get();
    return rect && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screen, UICamera(), world);
}

bool BlockBoard::CheckTouchRect(const engine::RectTransform& area, engine::Vector3 world) const {
    // Corners 0 and 2 lie diagonally opposite, so they span the rectangle; min and max keep the
    // test right when an axis is mirrored. A point exactly on the edge counts as outside.
    const auto corners = area.WorldCorners();
    const float minX = std::min(corners[0].x, corners[2].x), maxX = std::max(corners[0].x, corners[2].x);
    const float minY = std::min(corners[0].y, corners[2].y), maxY = std::max(corners[0].y, corners[2].y);
    return world.x > minX && world.x < maxX && world.y > minY && world.y < maxY;
}

void BlockBoard::OnTouchDown(engine::Vector2 screen) {
    if (!_handler || PanelState() != hub::GameState::Gaming) return;
    engine::Vector3 world;
    if (!ScreenToWorld(screen, world)) return;
    _touchScreen = screen;
    // Cleared before the search, so a press that hits no usable piece also makes the following
    // moves and the release do nothing.
    _select = -1;
    _touched = false;
    // The order must match the one in InitRoutine: the index found here selects the picture in
    // _holders and the piece in _game alike.
    const engine::RectTransform* areas[] = {left.Get(), center.Get(), right.Get()};
    for (int i = 0; i < kHolders; ++i) {
        BlockTileBlock* holder = Holder(i);
        if (!areas[i] || !holder || !holder->Touch() || !holder->HasBlocks() || !CheckTouchRect(*areas[i], world)) continue;
        _select = i;
        // The lifted piece draws over the other holders.
        holder->GetTransform().Parent()->SetAsLastSibling();
        holder->ShowTouched(world);
        _touched = true;
        Play(hub::Constants::SoundBlockTouch);
        return;
    }
}

void BlockBoard::OnTouchMove(engine::Vector2 screen) {
    if (!_handler || PanelState() != hub::GameState::Gaming || !_touched) return;
    engine::Vector3 world;
    BlockTileBlock* holder = _select >= 0 ? Holder(_select) : nullptr;
    if (!holder || !ScreenToWorld(screen, world)) return;
    _touchScreen = screen;
    holder->UpdateBlockPosition(world);
    UpdateTouchMoved(false);
}

// The piece is not moved to the release point: the drop is judged where the lift or the last move
// put it. The point itself is kept for placing the banner.
void BlockBoard::OnTouchUp(engine::Vector2 screen) {
    if (!_handler || PanelState() != hub::GameState::Gaming || !_touched) return;
    _touchScreen = screen;
    UpdateTouchMoved(true);
    Play(hub::Constants::SoundBlockTouchUp);
    _touched = false;
}

// Judges the held piece where it now hangs and, on a release, drops it. The tests run in order:
// cells inside the board's outline, piece fits at the target, cells on tiles. Failing one of the
// first two on a release costs the streak, failing the last does not.
void BlockBoard::UpdateTouchMoved(bool drop) {
    BlockTileBlock* holder = _select >= 0 ? Holder(_select) : nullptr;
    BlockGrid* tiles = grid.Get();
    if (!holder || !tiles) return;
    const std::vector<BlockTileBlockItem*> items = holder->GetBlockItems();
    // Three corner tiles give the outline: left and top from the first, right from the second,
    // bottom from the third. Y grows upward, so row 0 holds the largest y. A cell centre exactly
    // on the outline still counts as inside.
    const BlockTile* topLeft = tiles->GetBlockTile(0, 0);
    const BlockTile* topRight = tiles->GetBlockTile(0, kSize - 1);
    const BlockTile* bottomLeft = tiles->GetBlockTile(kSize - 1, 0);
    if (items.empty() || !topLeft || !topRight || !bottomLeft) return;
    // Off the board: refused, the streak restarts.
    const float minX = topLeft->MinX(), maxX = topRight->MaxX(), minY = bottomLeft->MinY(), maxY = topLeft->MaxY();
    for (const BlockTileBlockItem* item : items) {
        const engine::Vector3 at = item->GetTransform().Position();
        if (at.x < minX || at.x > maxX || at.y < minY || at.y > maxY) {
            Refuse(drop, true);
            return;
        }
    }
    // The first cell alone picks the target; Fits works out the others from the piece's shape.
    const Cell target = tiles->GetTileAt(items.front()->GetTransform().Position());
    if (!_game.Fits(_select, target)) {
        Refuse(drop, true);
        return;
    }
    // Over the same target the clears are not worked out again, just the ghosts refreshed.
    // PreviewFits is asked first so that no half set of ghosts appears. A release takes the long
    // way, because the drop is at its end.
    if (target == _last && !drop) {
        if (PreviewFits()) {
            ShowBlockShadow();  // the ghosts stay on their tiles while the piece moves
        } else {
            RemoveBlockShadow();
            RemoveBlockFullState();
        }
        return;
    }
    _last = target;
    RemoveBlockShadow();
    RemoveBlockFullState();
    if (!ShowBlockShadow()) {
        // A cell between tiles: refused, the streak kept.
        RemoveBlockShadow();
        RemoveBlockFullState();
        if (drop) {
            holder->CancelTouch();
            ShowBlockCancel();
        }
        // Forgetting the target makes the next move run the full check, even over the same cell.
        _last = kNoCell;
        return;
    }
    // Must follow the ghosts: ShowBlockShadow hands each held cell its row and column, and the
    // highlight finds held cells by their target.
    if (const std::optional<ClearSet> clears = _game.Preview(_select, target)) ShowBlockFullState(*clears);
    if (drop) UpdateBlockItemToMap(target);
}

// Takes the preview down and, on a release, sends the piece back. While dragging the streak is
// left alone, so passing over taken cells costs nothing.
void BlockBoard::Refuse(bool drop, bool resetStreak) {
    RemoveBlockShadow();
    RemoveBlockFullState();
    if (drop) {
        if (resetStreak) _game.ResetStreak();
        if (BlockTileBlock* holder = _select >= 0 ? Holder(_select) : nullptr) holder->CancelTouch();
        ShowBlockCancel();
    }
    _last = kNoCell;
}

// Answers the same question as ShowBlockShadow without showing anything. A piece without cells
// would pass; UpdateTouchMoved rules that out beforehand.
bool BlockBoard::PreviewFits() const {
    const BlockTileBlock* holder = _select >= 0 ? Holder(_select) : nullptr;
    const BlockGrid* tiles = grid.Get();
    if (!holder || !tiles) return false;
    for (const BlockTileBlockItem* item : holder->GetBlockItems()) {
        if (tiles->GetTileAt(item->GetTransform().Position()).IsNone()) return false;
    }
    return true;
}

// Stops at the first cell without a tile and leaves the ghosts shown so far, so a caller that gets
// false has to remove them.
bool BlockBoard::ShowBlockShadow() {
    BlockTileBlock* holder = _select >= 0 ? Holder(_select) : nullptr;
    const BlockGrid* tiles = grid.Get();
    if (!holder || !tiles) return false;
    for (BlockTileBlockItem* item : holder->GetBlockItems()) {
        const Cell at = tiles->GetTileAt(item->GetTransform().Position());
        const BlockTile* tile = tiles->GetBlockTile(at.row, at.column);
        if (!tile) return false;
        item->ShowBlockShadow(tile->Center(), at.row, at.column);
    }
    return true;
}

void BlockBoard::RemoveBlockShadow() {
    const BlockTileBlock* holder = _select >= 0 ? Holder(_select) : nullptr;
    if (!holder) return;
    for (BlockTileBlockItem* item : holder->GetBlockItems()) item->HideBlockShadow();
}

void BlockBoard::ShowBlockFullState(const ClearSet& clears) {
    const BlockTileBlock* holder = _select >= 0 ? Holder(_select) : nullptr;
    const std::vector<BlockTileBlockItem*> piece = holder ? holder->GetBlockItems() : std::vector<BlockTileBlockItem*>{};
    for (Cell cell : clears.removes) {
        BlockTileBlockItem* item = GetCell(cell.row, cell.column);
        // The held piece is not in _map yet, so its cells are looked up by target. With eight
        // cells of a row placed and a single held over the ninth, eight come from the map and the
        // last from the piece.
        if (!item) {
            const auto it = std::find_if(piece.begin(), piece.end(), [cell](const BlockTileBlockItem* p) {
                return p->TargetRow() == cell.row && p->TargetColumn() == cell.column;
            });
            if (it != piece.end()) item = *it;
        }
        // Skipping lit cells keeps a cell from entering _highlighted twice.
        if (!item || item->Highlighted()) continue;
        item->ShowTouchHighlight();
        _highlighted.emplace_back(item);
    }
}

void BlockBoard::RemoveBlockFullState() {
    for (const auto& ref : _highlighted) {
        if (BlockTileBlockItem* item = ref.Get()) item->HideTouchHighlight();
    }
    _highlighted.clear();
}

void BlockBoard::ShowBlockCancel() {
    // The game counts refusals against the clock and decides when the hint is due; other refusals
    // pass without a toast.
    if (!_game.CountRefusal(hub::TimeUtilities::CurrentTimeMillis())) return;
    hub::GameHelper::ShowMessage(Localized(fw::LanguageDefine::Gamepage_Block_Drag_Text), kToastSeconds);
}

// Makes the drop final. The item list is taken before the game and the holder change, and items[i]
// belongs to placed[i], so both must keep the same cell order. If the game refuses, nothing has
// been altered.
void BlockBoard::UpdateBlockItemToMap(Cell target) {
    BlockTileBlock* holder = Holder(_select);
    const std::vector<BlockTileBlockItem*> items = holder->GetBlockItems();
    std::optional<DropResult> drop = _game.Drop(_select, target);
    if (!drop) return;
    _last = kNoCell;
    _highlighted.clear();  // the highlighted cells are all cleared by this drop
    engine::RectTransform* parent = board.Get();
    const BlockGrid* tiles = grid.Get();
    for (std::size_t i = 0; i < items.size() && i < drop->placed.size(); ++i) {
        BlockTileBlockItem* item = items[i];
        const Cell cell = drop->placed[i];
        _map[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] = item;
        item->SetTarget(cell.row, cell.column);
        item->ShowToMapMode(false);
        if (parent) {
            // Keeps the world position, so the glide starts where the piece was let go.
            item->GetTransform().SetParent(&parent->GetTransform(), true);
            item->GetTransform().SetAsLastSibling();
        }
        engine::Transform& t = item->GetTransform();
        // A tween still running from the drag would fight the new scale and the glide.
        engine::Tweens::KillTweensOf(&t);
        t.SetLocalScale({1, 1, 1});
        if (const BlockTile* tile = tiles ? tiles->GetBlockTile(cell.row, cell.column) : nullptr) {
            engine::DoMove(t, tile->Center(), kGlideSeconds);
        }
    }
    // Comes after the cells have moved under the board and into _map, which now refer to them; the
    // emptied holder then returns to its rest position for the next piece.
    holder->CleanItems();
    holder->GetTransform().SetLocalPosition({0, 0, 0});
    // The score shown moves in two steps: the placement now, the full score when the wave starts.
    if (BlockPanel* panel = _panel.Get()) panel->UpdateScore(drop->placedScore);
    const engine::CancellationToken token = _gameSteps.Token();
    // The banner takes a copy of the result and must be started before the next line moves it
    // away.
    if (drop->Cleared()) ShowEncourage(_touchScreen, *drop, token).Forget();
    PlayBlockFullAnim(std::move(*drop), token).Forget();
}

engine::Task<> BlockBoard::ShowEncourage(engine::Vector2 screen, DropResult drop, engine::CancellationToken token) {
    co_await engine::Delay(kBannerDelay, token);
    hub::VibrateHelper::Vibrate();
    std::string text;
    // A combo wins over the streak text. Otherwise a streak of 1 gets its sound but no banner, and
    // a streak of 3 reads "3x Streak".
    if (drop.combo) {
        Play(hub::Constants::SoundBlockMulti);
        text = "Combo";
    } else if (drop.streak == 1) {
        Play(hub::Constants::SoundBlockSingle);
        co_return;
    } else {
        Play(hub::Constants::SoundBlockCombo);
        text = fw::Format("{0}x Streak", drop.streak);
    }
    BlockEncourage* banner = encourage.Get();
    if (!banner) co_return;
    // The colours repeat: with five of them, streak 3 takes index 2 and streak 6 takes 5 % 5 = 0.
    // The max keeps a streak of 0 from giving a negative index.
    const engine::Color color = streaks.empty()
                                    ? engine::Color{1, 0.62f, 0.11f, 1}
                                    : streaks[static_cast<std::size_t>(std::max(drop.streak - 1, 0)) % streaks.size()];
    const float width = banner->GetPreferredWidth(text);
    const float screenWidth = static_cast<float>(engine::GetScreen().Width());
    // Half the text plus 40 keeps the banner on the screen: a width of 300 on a screen of 1080
    // gives 190, so x stays within 190 to 890. For text too wide to fit, the upper bound is raised
    // to the lower one, because std::clamp needs them in order.
    const float margin = width / 2 + kBannerMargin;
    const engine::Vector2 at{std::clamp(screen.x, margin, std::max(margin, screenWidth - margin)), screen.y + kBannerRise};
    engine::Vector3 world;
    const auto* parent = dynamic_cast<const engine::RectTransform*>(banner->GetTransform().Parent());
    if (parent && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*parent, at, UICamera(), world)) {
        engine::Transform& t = banner->GetTransform();
        t.SetPosition({world.x, world.y, t.Position().z});
    }
    banner->ShowEncourage(text, color);
}

// Closes input at the drop, waits 0.15 s, then runs refill and wave side by side. Input opens
// again when the wave's final delay is over, or right after the first wait when nothing clears.
engine::Task<> BlockBoard::PlayBlockFullAnim(DropResult drop, engine::CancellationToken token) {
    _handler = false;
    _animing = true;
    co_await engine::Delay(kClearDelay, token);
    // Started without waiting for it, so a long wave does not hold back the new pieces.
    UpdateHolerAreaBlocks(false, true, token).Forget();
    if (drop.Cleared()) {
        if (BlockPanel* panel = _panel.Get()) panel->UpdateScore(_game.Score());
        // The cells as they stand now: a cell with two entries is found twice.
        std::array<std::array<engine::Ref<BlockTileBlockItem>, kSize>, kSize> cells = _map;
        for (const WaveHit& hit : drop.wave.hits) {
            auto& entry = _map[static_cast<std::size_t>(hit.cell.row)][static_cast<std::size_t>(hit.cell.column)];
            // Emptied as the wave starts, so GetCell no longer returns cells that are still
            // playing their animation.
            entry = nullptr;
            if (BlockTileBlockItem* item = cells[static_cast<std::size_t>(hit.cell.row)][static_cast<std::size_t>(hit.cell.column)].Get()) {
                item->PlayFullAnimAfter(hit.delay);
            }
        }
        co_await engine::Delay(drop.wave.finalDelay, token);
    }
    _animing = false;
    // The end test may have finished the game by now; the panel's state then keeps touches out
    // although _handler is true.
    _handler = true;
}

}  // namespace games::block
