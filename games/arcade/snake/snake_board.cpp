/*
 * Shows a running SnakeGame with pooled tiles and passes taps back to it. The game holds the
 * cells, foods, direction and combo, and the tiles only follow them. Each frame Update advances
 * the game: between steps only the head tile slides, and on a step Show plays the effects, adds
 * missing pieces and moves the tiles to their cells. Init must come before CreateGame, since it
 * fills the settings from which a game starts. Tiles return to the pool in Reset, which CreateGame
 * calls first.
 */
#include "games/arcade/snake/snake_board.h"

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/ui_tools.h"
#include "games/arcade/snake/snake_panel.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/vibrate_helper.h"

namespace games::snake {
namespace {

void Feedback() { hub::VibrateHelper::Vibrate(0.5f, 0.5f, 0.05f); }

// Null when the UI manager, its root or the camera is missing; the result goes straight to the tap
// conversion.
const engine::Camera* UICamera() {
    fw::UIMgr* ui = fw::UIMgr::S();
    fw::UIRoot* root = ui ? ui->uiRoot() : nullptr;
    return root ? root->uiCamera() : nullptr;
}

}  // namespace

const engine::TypeInfo& SnakeBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SnakeBoard>("SnakeBoard", &engine::Behaviour::StaticType())
                                             .Field("EasySize", &SnakeBoard::EasySize)
                                             .Field("HardSize", &SnakeBoard::HardSize)
                                             .Field("touch", &SnakeBoard::touch)
                                             .Field("easy", &SnakeBoard::easy)
                                             .Field("hard", &SnakeBoard::hard)
                                             .Field("snake", &SnakeBoard::snake)
                                             .Field("snakeHead", &SnakeBoard::snakeHead)
                                             .Field("foods", &SnakeBoard::foods)
                                             .Field("eatAnim", &SnakeBoard::eatAnim);
    return info;
}

// Takes ownership of both draws. Food and effects draw separately, so the number of effects played
// does not shift the sequence of food places. A null draw is replaced by the engine's own at its
// next use.
void SnakeBoard::SetRandomDraws(std::unique_ptr<RandomDraw> foodDraw, std::unique_ptr<RandomDraw> effectDraw) {
    _foodDraw = std::move(foodDraw);
    _effectDraw = std::move(effectDraw);
}

RandomDraw& SnakeBoard::FoodDraw() {
    if (!_foodDraw) _foodDraw = std::make_unique<EngineRandomDraw>();
    return *_foodDraw;
}

RandomDraw& SnakeBoard::EffectDraw() {
    if (!_effectDraw) _effectDraw = std::make_unique<EngineRandomDraw>();
    return *_effectDraw;
}

void SnakeBoard::Init(SnakePanel& panel) {
    _panel = panel;
    // InitGameParams replaces the whole settings value, so InitSpeed has to follow it; the other
    // way round the step time written there would be lost.
    InitGameParams();
    InitSpeed();
    // Init may run again for the same board; the flag keeps the tap handler from being added
    // twice, which would handle each tap twice.
    if (SnakeTouch* area = touch.Get(); area && !_subscribed) {
        area->OnPointClick.Add(engine::BindDelegate<void(const engine::PointerEventData&)>(this, &SnakeBoard::OnPointClick));
        _subscribed = true;
    }
}

void SnakeBoard::InitGameParams() {
    const hub::GameDifficulty difficulty = _panel ? _panel->difficulty : hub::GameDifficulty::Easy;
    // There are only two layouts: every difficulty other than Easy uses the hard one, and so does
    // the size below.
    const bool isEasy = difficulty == hub::GameDifficulty::Easy;
    if (easy) easy->SetActive(isEasy);
    if (hard) hard->SetActive(!isEasy);
    _settings = SettingsFor(difficulty);
    const engine::Vector2 size = isEasy ? EasySize : HardSize;
    // The size fields override the preset only when both are at least 1; otherwise the preset's
    // width and height stand. Fractions are cut off, so 9.8 becomes 9.
    if (size.x >= 1 && size.y >= 1) {
        _settings.width = static_cast<int>(size.x);
        _settings.height = static_cast<int>(size.y);
    }
}

void SnakeBoard::InitSpeed() {
    _snakeSpeed = SpeedFor(_panel ? _panel->difficulty : hub::GameDifficulty::Easy);
    _settings.stepSeconds = _snakeSpeed;
}

// Gives the centre of a cell, measured from the middle of the board. Cell y grows downwards while
// local y grows upwards, hence the opposite signs. On a board 10 wide, column 0 lies at -4.5 cells
// and column 9 at +4.5; with 10 rows, row 0 lies at +4.5.
engine::Vector2 SnakeBoard::CellPosition(SnakeCell cell) const {
    const float w = static_cast<float>(_settings.width);
    const float h = static_cast<float>(_settings.height);
    constexpr float half = CellSize / 2.0f;
    return {-w * half + half + CellSize * static_cast<float>(cell.x), h * half - half - CellSize * static_cast<float>(cell.y)};
}

void SnakeBoard::Recycle(engine::Ref<SnakeTile>& tile) {
    if (SnakeTile* t = tile.Get()) {
        // The tile is reset before it enters the pool, so its next user does not inherit a running
        // state. Without the pool it is only reset.
        t->Reset();
        if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S(); pools && pools->HasPool(kPoolName)) {
            pools->Recycle(kPoolName, &t->Owner());
        }
    }
    // Clearing the reference makes a second call for the same slot harmless and prevents a tile
    // from being returned twice.
    tile = {};
}

void SnakeBoard::Reset() {
    for (auto* list : {&_snake, &_food}) {
        for (engine::Ref<SnakeTile>& tile : *list) Recycle(tile);
        list->clear();
    }
    Recycle(_head);
}

// Returns a placed, active tile, or null after logging an error, so callers must check the result.
// Without a content transform the tile goes under the board itself.
SnakeTile* SnakeBoard::CreateNewSnakeTile(engine::Transform* content, SnakeCell cell) {
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    if (!pools || !pools->HasPool(kPoolName)) {
        engine::log::Error("SnakeBoard cannot take tiles from the missing pool {}", kPoolName);
        return nullptr;
    }
    engine::SceneObject* object = pools->Allocate(kPoolName);
    SnakeTile* tile = object ? object->GetComponent<SnakeTile>() : nullptr;
    if (!tile) {
        engine::log::Error("SnakeBoard got no snake tile from pool {}", kPoolName);
        // An object without a SnakeTile is handed back so that the pool does not lose it.
        if (object) pools->Recycle(kPoolName, object);
        return nullptr;
    }
    engine::SceneObject* parent = content ? &content->Owner() : &Owner();
    object->SetParent(parent, false);
    fw::UITools::SetSceneObjectLayer(*object, Owner().Layer());
    object->SetActive(true);
    const engine::Vector2 p = CellPosition(cell);
    // A pooled tile may keep the scale of its last use, so scale and position are both set anew.
    // The position is local to the holder, which therefore has to share the board's centre.
    object->GetTransform().SetLocalScale({1, 1, 1});
    object->GetTransform().SetLocalPosition({p.x, p.y, 0});
    return tile;
}

// Makes two tiles on the same cell. The anchor becomes the first entry of _snake and stays on the
// cell grid, while _head is kept apart and slides between cells. Taps are measured from the
// anchor, so the slide does not affect them.
void SnakeBoard::CreateSnakeHead() {
    const SnakeCell cell = _game.Head();
    if (SnakeTile* anchor = CreateNewSnakeTile(snakeHead.Get(), cell)) {
        anchor->UpdateState(SnakeStateNormal);
        anchor->UpdateDirection(_game.Direction());
        _snake.emplace_back(anchor);
    }
    if (SnakeTile* head = CreateNewSnakeTile(snakeHead.Get(), cell)) {
        head->UpdateState(SnakeStateSnakeHead);
        head->UpdateDirection(_game.Direction());
        _head = engine::Ref<SnakeTile>(head);
    }
}

void SnakeBoard::CreateGame() {
    Reset();
    // The combo of the game being replaced is read before the assignment and handed to the new
    // one.
    _game = SnakeGame::Start(_settings, FoodDraw(), _game.Combo());
    CreateSnakeHead();
    UpdateFood();
    UpdateSnakeHeadAnim();
    // Set last: Update does nothing until the page is in the Gaming state, by which time the tiles
    // are in place.
    if (SnakePanel* panel = _panel.Get()) panel->UpdateGameState(hub::GameState::Gaming);
}

void SnakeBoard::Update() {
    SnakePanel* panel = _panel.Get();
    if (!panel || panel->gameState != hub::GameState::Gaming || _game.Paused()) return;
    const SnakeFrame frame = _game.Advance(engine::Time::DeltaTime(), FoodDraw());
    // No step this frame: the cells are unchanged, so only the head's offset needs showing.
    if (!frame.stepped) {
        UpdateSnakeHeadAnim();
        return;
    }
    Show(frame);
}

void SnakeBoard::Show(const SnakeFrame& frame) {
    if (frame.turned) {
        Feedback();
        hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundSnakeTurn);
    }
    // A hit ends the frame here, before any tile is moved, so the snake stays where it was when it
    // died.
    if (frame.hit) {
        PlayHintAnim();
        if (SnakePanel* panel = _panel.Get()) panel->HandlerGameOver();
        return;
    }
    // The pieces follow the game's cells: the first one added is the tail, later ones sit behind
    // the anchor, so the tail tile stays last.
    const std::size_t cells = _game.Cells().size();
    // With the anchor alone and 3 cells, the first pass appends the tail and the second inserts a
    // body piece at index 1, giving anchor, body, tail. The check for an empty list matters
    // because inserting at begin() + 1 needs the anchor to exist.
    while (!_snake.empty() && _snake.size() < cells) {
        const bool tail = _snake.size() == 1;
        SnakeTile* piece = CreateNewSnakeTile(snake.Get(), tail ? _game.Tail() : _game.Cells()[1]);
        // When no tile can be had the snake is drawn short for now; the next step tries again, as
        // the sizes still differ.
        if (!piece) break;
        piece->UpdateState(tail ? SnakeStateSnakeTail : SnakeStateSnakeBody);
        if (tail) {
            _snake.emplace_back(piece);
        } else {
            _snake.insert(_snake.begin() + 1, engine::Ref<SnakeTile>(piece));
        }
    }
    if (frame.eatenFood >= 0) {
        // Uses the cell stored in the frame, because the game's food list may already hold the new
        // place.
        PlayEatAnim(frame.eatenCell);
        UpdateFood();
        AddScore.Invoke(frame.points);
        // The sound's second argument rises by 0.1 with the combo: 0.5 at 0 and 0.8 at 3.
        hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundSnakeEat, 0.5f + 0.1f * static_cast<float>(_game.Combo()));
    }
    // Runs after the growth above, so new pieces get their final place and direction within the
    // same frame.
    UpdateSnakeBody();
    // On a machine whose frames are slower than a step every frame steps: the head follows too.
    UpdateSnakeHeadAnim();
}

// Places the head at its cell plus the game's offset along the direction of travel. Up adds to y,
// since this works in local space and not in cell rows.
void SnakeBoard::UpdateSnakeHeadAnim() {
    SnakeTile* head = _head.Get();
    if (!head || _game.Cells().empty()) return;
    const engine::Vector2 p = CellPosition(_game.Head());
    const float c = _game.HeadOffset();
    engine::Vector3 at{p.x, p.y, 0};
    switch (_game.Direction()) {
        case SnakeDirectionUp: at.y += c; break;
        case SnakeDirectionDown: at.y -= c; break;
        case SnakeDirectionRight: at.x += c; break;
        case SnakeDirectionLeft: at.x -= c; break;
        default: break;
    }
    head->GetTransform().SetLocalPosition(at);
}

void SnakeBoard::UpdateSnakeBody() {
    if (_snake.empty()) return;
    if (SnakeTile* head = _head.Get()) head->UpdateDirection(_game.Direction());
    const std::vector<SnakeCell>& cells = _game.Cells();
    int direction = _game.Direction();
    for (std::size_t i = 0; i < _snake.size() && i < cells.size(); ++i) {
        SnakeTile* tile = _snake[i].Get();
        // Each piece's direction comes from its cell and the one ahead, with the previous
        // direction passed along. It is worked out before the null check, so a missing tile does
        // not break the chain for those behind it.
        if (i > 0) direction = GetDirection(cells[i - 1], cells[i], direction);
        if (!tile) continue;
        const engine::Vector2 p = CellPosition(cells[i]);
        tile->GetTransform().SetLocalPosition({p.x, p.y, 0});
        tile->UpdateDirection(direction);
    }
}

// Tops the tiles up to the number of foods in the settings, then matches tile i with food i. The
// tiles are kept from step to step and only moved, so eating does not go through the pool.
void SnakeBoard::UpdateFood() {
    const std::vector<SnakeCell>& places = _game.Foods();
    while (static_cast<int>(_food.size()) < _settings.foods) {
        SnakeTile* tile = CreateNewSnakeTile(foods.Get(), {0, 0});
        if (!tile) break;
        tile->GetTransform().SetLocalPosition({0, 0, 0});
        tile->UpdateState(SnakeStateFood);
        tile->UpdateDirection(SnakeDirectionRight);
        _food.emplace_back(tile);
    }
    for (std::size_t i = 0; i < _food.size(); ++i) {
        SnakeTile* tile = _food[i].Get();
        if (!tile) continue;
        // With 3 tiles and only 1 place left, tiles 1 and 2 take the normal state and stay listed
        // for later.
        if (i >= places.size()) {
            // No free cell is left for this food.
            tile->UpdateState(SnakeStateNormal);
            continue;
        }
        const engine::Vector2 p = CellPosition(places[i]);
        tile->GetTransform().SetLocalPosition({p.x, p.y, 0});
        // Sets the food state again, because this tile may have lost it while there was no place
        // for it.
        tile->UpdateState(SnakeStateFood);
    }
}

void SnakeBoard::PlayHintAnim() {
    if (SnakeTile* head = _head.Get()) head->DoHitAnim(EffectDraw());
    Feedback();
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundSnakeDie);
}

// The vibration comes first and does not depend on the burst, which a board may lack.
void SnakeBoard::PlayEatAnim(SnakeCell cell) {
    Feedback();
    SnakeEatAnim* burst = eatAnim.Get();
    if (!burst) return;
    engine::SceneObject* parent = foods ? &foods->Owner() : &Owner();
    // Each bite plays on its own copy, so a quick second bite does not cut off the first burst and
    // the template stays unchanged.
    engine::SceneObject& copy = engine::Instantiate(burst->Owner(), parent, false);
    fw::UITools::SetSceneObjectLayer(copy, Owner().Layer());
    const engine::Vector2 p = CellPosition(cell);
    copy.GetTransform().SetLocalPosition({p.x, p.y, 0});
    copy.GetTransform().SetLocalScale({1, 1, 1});
    copy.SetActive(true);
    // The animation is looked up on the copy and started only once the copy is placed and active.
    if (SnakeEatAnim* anim = copy.GetComponent<SnakeEatAnim>()) anim->DoAnim(EffectDraw());
}

// Converts the tap to a world point on the board's plane and hands the game its offset from the
// anchor. With the anchor at (2, 3), a tap at (5, 3) gives (3, 0), which is to the right; positive
// y is upwards. Before the first game there is no anchor and the tap is ignored, as is one that
// cannot be projected onto the plane.
void SnakeBoard::OnPointClick(const engine::PointerEventData& eventData) {
    if (_snake.empty()) return;
    SnakeTile* anchor = _snake.front().Get();
    if (!anchor) return;
    const auto* plane = dynamic_cast<const engine::RectTransform*>(&Owner().GetTransform());
    if (!plane) return;
    engine::Vector3 world{};
    if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*plane, eventData.position, UICamera(), world)) return;
    const engine::Vector3 at = anchor->GetTransform().Position();
    _game.Tap(world.x - at.x, world.y - at.y);
}

}  // namespace games::snake
