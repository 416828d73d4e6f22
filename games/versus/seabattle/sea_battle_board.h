#pragma once
// SeaBattleBoard: one side's sea battle board: its grid, its fleet of five ships, the tray the
// ships are placed from and the placement's title, message, Random and Save buttons. It runs the
// fleet's placement by a person (drag from the tray, snap to cells, turn with a tap, grey when
// overlapping, Random, Save) or by the computer, and in the battle opens the cells shot on it,
// reports sunk ships once, dims itself by turn and reveals its fleet at the end. Red's board is
// drawn upright, the others turned by half a turn (their tray lies below their grid in their own
// frame, which is above it on red's screen side).
//
// The rules are the engine-free functions of sea_battle_geometry.h and sea_battle_fleet.h; the
// board keeps each ship's state on its ship. Timed steps are tasks of the board tied to the game's
// own source: a new game or a closed panel ends them; the entry wait of a person's placement also
// keeps a cancellation source of the panel. Seconds of scaled time; main thread only.

#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/widgets/my_button.h"
#include "games/common/random_draw.h"
#include "games/versus/seabattle/sea_battle_fleet.h"
#include "games/versus/seabattle/sea_battle_grid.h"
#include "games/versus/seabattle/sea_battle_ship.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::seabattle {

class SeaBattleBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr engine::Vector2 kTraySize{1050, 332};
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kEnterStep = 0.1f;     // between two ships' entries
    static constexpr float kEnterDistance = 100;  // a ship enters from this far left of its slot
    static constexpr float kBackSeconds = 0.1f;   // a released ship back to its slot
    static constexpr float kGlideSeconds = 0.3f;  // a ship placed by Random
    static constexpr float kBotWait = 0.5f;       // the computer's notice -> its placement
    static constexpr float kBotStep = 0.3f;       // between the computer's ships
    static constexpr float kSinkStep = 0.2f;      // between a sunk ship's cells
    static constexpr float kRevealStep = 0.1f;    // between revealed ships
    // Drawing orders above the panel's own in the battle: ships, sunk and revealed ships, hit marks.
    static constexpr int kShipOrder = 1, kSunkOrder = 3, kHitOrder = 4;

    SeaBattleBoard() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the board's layout, not owned (botShadow may be absent).
    engine::Ref<SeaBattleGrid> grid;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::SceneObject> title;
    engine::Ref<engine::SceneObject> message;
    engine::Ref<fw::MyButton> random;
    engine::Ref<fw::MyButton> save;
    engine::Ref<engine::Image> shadow;
    engine::Ref<engine::CanvasGroup> botShadow;
    engine::Ref<engine::Image> shipsBackground;
    engine::Ref<engine::RectTransform> shipHolder;
    engine::Ref<engine::RectTransform> shipHoldersRect;
    std::vector<engine::Ref<SeaBattleShip>> battleShips;
    std::vector<engine::Ref<engine::SceneObject>> shipHolders;

    // This side's placement is complete.
    engine::ListenerList<> OnPlayerSaveClick;
    // The fleet index of a ship just sunk, raised inside OpenBoardItem.
    engine::ListenerList<int> OnShipSmashed;
    // A tap on an unshot cell: its transform and the cell.
    engine::ListenerList<engine::Transform*, GridCell> OnPointClick;

    void Init(hub::SubGameBasePanel& panel, bool red, bool botMode);
    void ResetBoard();

    // Battle.
    void ShowHideMode();
    void ShowGameMode();
    void ShowSelfTrun() { UpdateSelfTurn(true); }
    void ShowOpponentTrun() { UpdateSelfTurn(false); }
    // A shot on this board; true for a hit. Sunk ships are reported before it returns.
    bool OpenBoardItem(GridCell cell);
    bool CheckGameFinished() const;
    BoardMap GetBoardMap() const;
    engine::Transform* GetGridItemTransform(GridCell cell) const;
    void PlayOpponentSucceedAnim();
    void ShowAllShips();

    // Placement.
    void ShowReadyMode();
    void ShowBotReadyMode();
    void OnRandomClick();
    void OnSaveClick();
    bool UseMoved() const { return _userMoved; }
    bool AcceptsInput() const { return _handler; }
    bool IsRed() const { return _red; }

    // The placement's view of the fleet, in index order.
    std::vector<ShipState> States() const;
    SeaBattleShip* Ship(int index) const;
    int ShipCount() const { return static_cast<int>(battleShips.size()); }
    SeaBattleShip* Selected() const { return _select.Get(); }
    const std::vector<GridCell>& OpenedPoints() const { return _openedPoints; }

    // The source of the random placement's draws (the engine's seeded source unless set).
    void SetRandomDraw(std::unique_ptr<RandomDraw> draw) { _random = std::move(draw); }

protected:
    void Awake() override;

private:
    void HookOnce();
    void HidePlacement();
    int PanelOrder() const;
    // The placement: ships draw with the board again.
    void UpdateSortOrder();
    void UpdateSelfTurn(bool self);
    engine::CancellationToken NewGameToken();
    RandomDraw& Draw();

    void OnShipTouchDown(SeaBattleShip* ship, engine::PointerEventData& e);
    void OnShipTouchMove(SeaBattleShip* ship, engine::PointerEventData& e);
    void OnShipTouchEnd(SeaBattleShip* ship, engine::PointerEventData& e);
    void OnShipTouchClick(SeaBattleShip* ship, engine::PointerEventData& e);
    void OnGridItemClick(GridCell cell);

    bool CheckInMap(SeaBattleShip& ship);
    ValidRect ShipValidRect(SeaBattleShip& ship);
    // The drag clamp of a world point for the selected ship.
    engine::Vector3 FormatShipPosition(engine::Vector3 point);
    void UpdateSelectToContent(SeaBattleShip& ship);
    void BackToShipHolder();
    void UpdateTouchShipState(SeaBattleShip& ship, bool moving);
    void UpdateMapState();
    void UpdateShipSibling(SeaBattleShip& ship);
    void UpdateShipsArrows();
    void HandlerButtonsState();
    int IndexOf(const SeaBattleShip& ship) const;
    // Puts a ship on the cells of a centre and an angle, snapped to them.
    void PlaceShip(SeaBattleShip& ship, GridCell centre, int angle);
    void SetTrayOpen(bool open, float seconds);

    engine::Task<> ShowReadyModeRoutine(engine::CancellationToken game, engine::CancellationToken panel);
    engine::Task<> ShowBotReadyModeRoutine(engine::CancellationToken game);
    engine::Task<> DoShipEnterAnim(engine::Ref<SeaBattleShip> ship, float delay, engine::CancellationToken game);
    engine::Task<> DoRandomPutShips(engine::CancellationToken game);
    engine::Task<> DoBotRandomPutShips(engine::CancellationToken game);
    engine::Task<> PlayShipSmashAnim(engine::Ref<SeaBattleShip> ship, engine::CancellationToken game);
    engine::Task<> ShowAllShipsRoutine(engine::CancellationToken game);

    engine::Ref<hub::SubGameBasePanel> _panel;
    engine::Ref<SeaBattleShip> _select;
    engine::Vector3 _lastPos{};
    bool _handler = false;
    bool _botMode = false;
    bool _red = false;
    bool _userMoved = false;
    bool _playTouchSound = false;
    bool _hooked = false;
    float _shadowAlpha = 1;  // the backdrop's alpha in the template
    std::vector<GridCell> _openedPoints;
    std::unique_ptr<RandomDraw> _random;
    engine::CancellationTokenSource _gameSteps;  // cancelled by the next game
};

}  // namespace games::seabattle
