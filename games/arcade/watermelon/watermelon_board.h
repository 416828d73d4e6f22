#pragma once
// WatermelonBoard: the fruit box of the fruit-merging page. It makes the held fruit (one creation
// at a time), turns touches on the box into the held fruit's slide and release, spawns merged
// fruits and adds their points, runs the hammer, the rain and the bomb, saves, restores and
// clears the game, removes the fruits above the revive marker on a revive, and reports the end
// to the page (once, while Gaming).
//
// Layout (the page's template): `fruit` is the container of the fruit pictures, its origin the
// held fruit's place; `world` is the physics space at the same place, scaled by 1/100, holding the
// ground ("Ground"), the walls and the line zone ("Line") and every fruit's body; positions of
// fruits are box units (see Fruit). `touch` covers the box and gives its bounds (28 units in from
// either side), `review` marks the revive height, `hammer` is the hammer's picture and `line` the
// aim line.
//
// Timed steps (the creation, the hammer's strike) are tasks of this board; a new game cancels
// them. Draws come from one RandomDraw (the engine's seeded source unless a test sets one).
// Seconds of scaled time; main thread only.

#include <memory>
#include <optional>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "games/arcade/watermelon/fruit.h"
#include "games/arcade/watermelon/watermelon_cache.h"
#include "games/arcade/watermelon/watermelon_dot_line.h"
#include "games/arcade/watermelon/watermelon_touch.h"
#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::watermelon {

class WatermelonPanel;

class WatermelonBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kNextFruitDelay = 0.3f;  // a release -> the next held fruit
    static constexpr float kShowLineDelay = 0.4f;   // a new held fruit -> the aim line
    static constexpr float kWallInset = 28;         // box units between the touch area's sides and the bounds
    static constexpr float kStrikeSeconds = 0.3f;   // the hammer's blow -> the fruit goes
    static constexpr float kStrikeRest = 0.2f;      // -> the hammer leaves
    static constexpr float kStrikeTurn = 40;        // degrees the hammer swings

    WatermelonBoard() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the page's layout; not owned.
    engine::Ref<engine::Transform> fruit;
    engine::Ref<engine::Transform> world;
    engine::Ref<WatermelonTouch> touch;
    engine::Ref<engine::Transform> review;
    engine::Ref<engine::Transform> hammer;
    engine::Ref<WatermelonDotLine> line;

    engine::ListenerList<int> OnScoreChanged;

    void InitBoard(WatermelonPanel& panel);
    void InitTouchEvent();

    // Makes the next held fruit after `delay` s, unless the page has closed or (without `fix`) is
    // not Gaming at the call; a creation still pending is cancelled first.
    void CreateFruit(float delay, bool fix);
    void OnMergeFruit(int level, engine::Vector2 position);
    void OnGameOver();
    // Every fruit destroyed at once, score 0, hammer mode off, no level-5 fruits owed, a new game
    // in the manager.
    void ResetGame();

    void StartGame(hub::GameDifficulty difficulty);
    void RestartGame();
    // Saves only while Gaming with points.
    void SaveGame();
    void DoSaveGame();
    bool CheckHasCache() const;
    void RecoveryGame();
    void ReviewGame() { DoReView(); }
    void DoReView();
    bool PlayedGame() const { return _score > 0; }

    void OnTouchDown(engine::Vector2 screen);
    void OnTouchMove(engine::Vector2 screen);
    void OnTouchUp(engine::Vector2 screen);

    bool CanUseHammer();
    void UseHammer();
    void OnTouchFruit(Fruit* target);
    void UseDrop();
    void UseBomb() { DoBomb(); }
    void DoBomb();

    Fruit* HeldFruit() const { return _fruit.Get(); }
    bool IsHammer() const { return _isHammer; }
    int Score() const { return _score; }
    int OwedRainFruits() const { return _drop; }
    float Left() const { return _left; }
    float Right() const { return _right; }
    hub::GameDifficulty Difficulty() const { return _difficulty; }

    // The box point (box units) under a screen position.
    engine::Vector2 ScreenToBox(engine::Vector2 screen) const;
    // The first solid surface straight below a canvas world point, as a canvas world point.
    std::optional<engine::Vector3> SurfaceBelow(engine::Vector3 canvasPoint) const;
    // A copy of the level's template in play at a box position (subscribed, not yet listed), or
    // null when the level has no template.
    Fruit* MakeFruit(int level, engine::Vector2 position);

    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

protected:
    void OnDestroy() override;

private:
    engine::Task<> CreateFruitRoutine(float delay, engine::CancellationToken token);
    engine::Task<> StrikeRoutine(engine::Ref<Fruit> target, engine::CancellationToken token);
    void ShowHammer(bool show);
    void ShowLine(bool show);
    bool Gaming() const;
    std::optional<engine::Vector2> ClampedPoint(engine::Vector2 screen) const;
    RandomDraw& Random();

    engine::Ref<WatermelonPanel> _panel;
    engine::Ref<Fruit> _fruit;
    hub::GameDifficulty _difficulty = hub::GameDifficulty::None;
    int _drop = 0;
    int _score = 0;
    float _left = -10000;
    float _right = 10000;
    bool _isHammer = false;
    bool _striking = false;
    std::unique_ptr<RandomDraw> _random;
    engine::CancellationTokenSource _creation;  // the pending creation
    engine::CancellationTokenSource _steps;     // the hammer's strike; cancelled by a new game
};

}  // namespace games::watermelon
