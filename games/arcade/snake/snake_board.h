#pragma once
// SnakeBoard: the snake board component. It keeps one SnakeGame (the rules), feeds it the frame
// time while the panel is Gaming and the game is not paused, turns taps on its touch area into
// turns (the side of the head a tap falls on), and shows the game with pooled SnakeTiles: an
// invisible anchor on the head's cell and the body pieces in the game's order, the visible head
// gliding between steps, and the foods. It plays the turn, eat and collision feedback and tells
// the panel the points of each food (AddScore) and the collision (HandlerGameOver).
//
// Tiles come from the pool "SnakeItemPool" (the panel adds it) and go back on every new game.
// Cell (x, y)'s centre in the board's local space is (-W*32 + 32 + 64x, H*32 - 32 - 64y) for a
// grid of W columns and H rows; `snake`, `snakeHead` and `foods` share that space. Food places
// are drawn from one RandomDraw, the effects' draws from another (both the engine's seeded source
// unless a test sets them). The effects are tasks of the tiles and bursts, so a closed panel ends
// them. Seconds of scaled time; main thread only.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_event_data.h"
#include "games/arcade/snake/snake_eat_anim.h"
#include "games/arcade/snake/snake_game.h"
#include "games/arcade/snake/snake_tile.h"
#include "games/arcade/snake/snake_touch.h"
#include "games/common/random_draw.h"

namespace games::snake {

class SnakePanel;

class SnakeBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPoolName = "SnakeItemPool";

    SnakeBoard() : engine::Behaviour(engine::kHookUpdate) {}

    engine::Vector2 EasySize{13, 21};
    engine::Vector2 HardSize{15, 23};
    // Raised with the points of each food eaten.
    engine::ListenerList<int> AddScore;
    // Parts of the panel's template, not owned.
    engine::Ref<SnakeTouch> touch;
    engine::Ref<engine::SceneObject> easy;
    engine::Ref<engine::SceneObject> hard;
    engine::Ref<engine::Transform> snake;
    engine::Ref<engine::Transform> snakeHead;
    engine::Ref<engine::Transform> foods;
    engine::Ref<SnakeEatAnim> eatAnim;  // the burst's template, a dormant copy

    // Once per panel opening: the grid of the panel's difficulty, the step time, the taps.
    void Init(SnakePanel& panel);
    void InitGameParams();
    void InitSpeed();
    // A new game: every tile back to the pool, the snake restarted, the foods placed, the pause
    // cleared and the panel Gaming.
    void CreateGame();
    // Every tile back to the pool.
    void Reset();

    void OnPointClick(const engine::PointerEventData& eventData);
    bool IsPause() const { return _game.Paused(); }
    void UpdatePause() { _game.SetPaused(!_game.Paused()); }

    // The cell's centre in the board's local space.
    engine::Vector2 CellPosition(SnakeCell cell) const;
    const SnakeGame& Game() const { return _game; }
    const std::vector<engine::Ref<SnakeTile>>& SnakeTiles() const { return _snake; }
    const std::vector<engine::Ref<SnakeTile>>& FoodTiles() const { return _food; }
    SnakeTile* HeadTile() const { return _head.Get(); }
    float StepSeconds() const { return _snakeSpeed; }

    // Tests script the food places and the effects' draws.
    void SetRandomDraws(std::unique_ptr<RandomDraw> foodDraw, std::unique_ptr<RandomDraw> effectDraw);

protected:
    void Update() override;

private:
    void Show(const SnakeFrame& frame);
    void UpdateSnakeHeadAnim();
    void UpdateSnakeBody();
    void UpdateFood();
    void PlayHintAnim();
    void PlayEatAnim(SnakeCell cell);
    void CreateSnakeHead();
    SnakeTile* CreateNewSnakeTile(engine::Transform* content, SnakeCell cell);
    void Recycle(engine::Ref<SnakeTile>& tile);
    RandomDraw& FoodDraw();
    RandomDraw& EffectDraw();

    engine::Ref<SnakePanel> _panel;
    SnakeSettings _settings;
    float _snakeSpeed = 0.25f;
    SnakeGame _game;
    std::vector<engine::Ref<SnakeTile>> _snake;  // the anchor, then the pieces to the tail
    std::vector<engine::Ref<SnakeTile>> _food;
    engine::Ref<SnakeTile> _head;
    bool _subscribed = false;
    std::unique_ptr<RandomDraw> _foodDraw;
    std::unique_ptr<RandomDraw> _effectDraw;
};

}  // namespace games::snake
