#pragma once
// SeaBattleGameMgr: runs one sea battle between red and blue (the computer in mode Bot): the
// placement handed from red to blue or to the computer, the turns, the shots with their cannon,
// bullet and impact, the scores, the computer's aim, and the end reported to the panel base. The
// rules are a SeaBattleGame value replaced on every shot; the boards show it.
//
// Timings (seconds of scaled time): red's save -> 0.2 s -> blue's placement; a turn change lets a
// person fire 0.5 s after it (and 1 s after the first, when the panel turns Gaming); a shot lands
// 1.35 s after firing and the next step begins 0.2 s after the impact; the computer fires 1 s
// after its turn begins and 1 s after each of its hits; the result 2.5 s after the last impact.
// Every timed step is a task of the controller tied to the game's own source: a new game or a
// closed panel ends it. Main thread only.

#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "games/common/random_draw.h"
#include "games/versus/seabattle/sea_battle_board.h"
#include "games/versus/seabattle/sea_battle_game.h"
#include "games/versus/seabattle/sea_battle_small_ship.h"

namespace games::seabattle {

class SeaBattlePanel;

class SeaBattleGameMgr : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kHandOver = 0.2f;
    static constexpr float kCannonSlide = 600;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kAimSeconds = 0.1f;
    static constexpr float kBeforeSound = 0.1f, kAfterSound = 0.15f;
    static constexpr float kFlightSeconds = 1.1f;
    static constexpr float kAfterImpact = 0.2f;
    static constexpr float kBotDelay = 1;
    static constexpr float kEndFirst = 0.8f, kEndSecond = 1.5f;
    static constexpr int kShotOrder = 5;  // above the panel's own order

    SeaBattleGameMgr() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the panel's layout, not owned.
    engine::Ref<engine::Transform> boardContent;
    engine::Ref<SeaBattleBoard> redBoard;
    engine::Ref<SeaBattleBoard> blueBoard;
    engine::Ref<SeaBattleBoard> botBoard;
    engine::Ref<engine::Transform> redCannon;
    engine::Ref<engine::Transform> blueCannon;
    engine::Ref<engine::Transform> redBoom;
    engine::Ref<engine::Transform> blueBoom;
    engine::Ref<engine::Transform> redBoomTarget;
    engine::Ref<engine::Transform> blueBoomTarget;
    engine::Ref<engine::Transform> bulletAnim;
    engine::Ref<engine::Image> bullet;
    engine::Ref<engine::Transform> mark;
    std::vector<engine::Ref<SeaBattleSmallShip>> redSmallShips;
    std::vector<engine::Ref<SeaBattleSmallShip>> blueSmallShips;

    // Once per opening of the panel.
    void Init(SeaBattlePanel& panel);
    // A new game: scores 0, boards reset, icons, cannons and marker hidden.
    void InitGame();
    void ResetGame() { InitGame(); }
    // Red's placement.
    void CreateGame();
    // Red's placement in mode Friend, after red's ready screen, and blue's after blue's.
    void ShowRedRedyMode() { CreateGame(); }
    void ShowBlueReadyMode();
    bool UserMoved() const;

    // The computer's aim draws (the engine's seeded source unless a test sets another).
    void SetRandomDraw(std::unique_ptr<RandomDraw> draw) { _random = std::move(draw); }

    const SeaBattleGame& Game() const { return _game; }
    SeaBattleBoard* RedSide() const { return _redBoard.Get(); }
    SeaBattleBoard* BlueSide() const { return _blueBoard.Get(); }
    bool IsRedTurn() const { return _redTurn; }
    bool MayFire() const { return _handlerTouch; }
    int RedScore() const { return _game.RedScore(); }
    int BlueScore() const { return _game.BlueScore(); }
    bool InFlight() const { return _inFlight; }

private:
    void OnRedPlayerSave();
    void OnBluePlayerSave();
    void OnClickRedBoardItem(engine::Transform* target, GridCell cell);
    void OnClickBlueBoardItem(engine::Transform* target, GridCell cell);
    void DoClickRedBoardItem(engine::Transform* target, GridCell cell);
    void OnRedShipSmashed(int index);
    void OnBlueShipSmashed(int index);
    void UpdateAllSmallShips();
    void ShowSmallShips(bool on);
    void UpdateScores();
    bool IsBot() const;
    hub::GameState PanelState() const;
    RandomDraw& Draw();
    engine::CancellationToken Token() const { return _gameSteps.Token(); }

    engine::Task<> HandOverRoutine(engine::CancellationToken token);
    engine::Task<> UpdateTurn(engine::CancellationToken token);
    engine::Task<> PlayBoomAnim(engine::Ref<engine::Transform> target, GridCell cell, engine::CancellationToken token);
    void PlayCannonAnim(engine::Transform& cannon, engine::Transform* muzzle, float angle);
    engine::Task<> PlayBotTurn(engine::CancellationToken token);

    engine::Ref<SeaBattlePanel> _panel;
    engine::Ref<SeaBattleBoard> _redBoard;
    engine::Ref<SeaBattleBoard> _blueBoard;
    SeaBattleGame _game;
    engine::Ref<engine::SceneObject> _shot;  // the flying bullet's copy, destroyed with its shot
    SideCounts _counts;  // shots since the panel opened
    bool _redTurn = true;
    bool _handlerTouch = false;
    bool _inFlight = false;
    engine::Vector3 _redCannonPlace{}, _blueCannonPlace{};
    bool _placesTaken = false;
    std::unique_ptr<RandomDraw> _random;
    engine::CancellationTokenSource _gameSteps;  // cancelled by the next game
};

}  // namespace games::seabattle
