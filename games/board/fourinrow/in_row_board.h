#pragma once
// InRowBoard: the four-in-a-row board component. It lays the board out for the mode (upright in
// mode Bot; turned 90 degrees in mode Friend so the two players face each other), lets the side to
// move drag its waiting disc over the columns and release it, lets it fall into its row, keeps
// the rules as one InRowGame value, runs the computer's turns and shows the winning line before
// the result.
//
// Timings (scaled seconds): release, one frame, the fall; 0.5 s later the turn passes and the next
// disc waits over the middle column; the computer drops 0.6 to 0.9 s into its turn. At the end:
// 0.5 s, the wait until the two end discs of the line stop (at most kStopWaitLimit), 0.1 s, the
// line (0.3 s) and 1 s before the result dialog.
//
// The timed steps are tasks owned by this component: they end silently once the board is freed
// (the panel closing), and a new game cancels the last one's. From a release until the next disc
// waits the board takes no touch, so the released disc keeps its place and column. Main thread
// only.

#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "games/board/fourinrow/in_row_dot.h"
#include "games/board/fourinrow/in_row_game.h"
#include "games/board/fourinrow/in_row_touch.h"
#include "games/common/random_draw.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::fourinrow {

class InRowBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr std::string_view kInRowItemPool = "InRowItemPool";
    static constexpr int kMiddleColumn = 3;
    static constexpr float kFirstTurnDelay = 0.1f;   // new game -> red may act
    static constexpr float kTurnDelay = 0.5f;        // fall -> the next disc waits
    static constexpr float kBotMinDelay = 0.6f;      // computer's turn -> its drop, at least
    static constexpr float kBotMaxDelay = 0.9f;      // ... and at most
    static constexpr float kResultDelay = 0.5f;      // last fall -> the stop wait
    static constexpr float kStopWaitLimit = 3.0f;    // the longest wait for the end discs to stop
    static constexpr float kLineDelay = 0.1f;        // discs stopped -> the line
    static constexpr float kLineSeconds = 0.3f;      // the line grows
    static constexpr float kLineDialogDelay = 1.0f;  // line -> result dialog
    static constexpr float kLineWidth = 24;

    InRowBoard() : engine::Behaviour(engine::kHookNone) {}

    // Template nodes (none owned).
    engine::Ref<InRowTouch> touch;
    engine::Ref<engine::RectTransform> lines;    // the seven column highlights, in column order
    engine::Ref<engine::RectTransform> targets;  // the seven drop points, in column order
    engine::Ref<engine::RectTransform> dots;     // parent of the discs
    engine::Ref<engine::RectTransform> line;     // the winning line
    engine::Ref<engine::RectTransform> floor;    // the discs rest on its top edge, row on row

    // (red to move): raised when a game starts and when the turn passes.
    engine::ListenerList<bool> UpdateTurn;

    // Stores the panel (whose state gates input, whose mode and difficulty the game plays) and
    // lays the board out for its mode.
    void Init(hub::SubGameBasePanel& panel);
    // A new game: the discs of the last one go back to the pool.
    void CreateGame();
    // True once a disc has been released in this game.
    bool NeedConfirm() const { return _needConfirm; }

    // The source of the computer's draws (the engine's seeded source by default; tests script it).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    // Pointer handlers (the relay's lists lead here).
    void OnTouchDown(engine::PointerEventData& e);
    void OnTouchUp(engine::PointerEventData& e);
    void OnTouchMove(engine::PointerEventData& e);
    void OnTouchExit(engine::PointerEventData& e);

    const InRowGame& GetGame() const { return _game; }
    InRowDot* WaitingDot() const { return _dot.Get(); }
    int SelectedColumn() const { return _index; }
    // Every disc of this game in creation order (the waiting one last while there is one).
    std::vector<InRowDot*> Dots() const;
    // The column a world point selects: its highlight's span along the columns' axis, 0 before
    // the first, 6 beyond the last, -1 in a gap (or in a mode without columns).
    int GetColumnAt(engine::Vector3 world) const;
    // The world position of drop point `column` (the middle one for -1).
    engine::Vector3 TargetPosition(int column) const;
    // Where a disc of `column` rests on `row`: over the floor, at twice the disc's radius a row.
    engine::Vector3 RestPosition(int column, int row, float radius) const;
    bool IsBot() const;
    // The player may act: the panel is Gaming, red is to move or the mode is not Bot, and a disc
    // waits that was not released yet.
    bool MayAct() const;

protected:
    void Awake() override;

private:
    void InitBoard();
    void HookTouch();
    // The discs back to the pool and the line hidden.
    void Reset();
    void CreateDot();
    void UpdateLines(int index, bool fix);
    void ReturnDotToMiddle();
    void FollowPointer(engine::Vector2 screen);
    engine::CancellationToken NewGameToken();
    hub::GameState PanelState() const;
    void SetPanelState(hub::GameState state);
    InRowDot* FindDot(InRowCell cell) const;

    engine::Task<> CreateGameRoutine(engine::CancellationToken token);
    engine::Task<> DropDot(engine::CancellationToken token);
    engine::Task<> DoBotTurn(engine::CancellationToken token);
    engine::Task<> ShowGameResult(engine::CancellationToken token);
    engine::Task<> WaitForDotStop(InRowCell first, InRowCell last, engine::CancellationToken token);
    // True when the line was drawn.
    bool PlayLineAnim();

    bool _handler = false;      // a drag is under way
    bool _exit = false;         // the pointer left the board during the drag
    bool _dropping = false;     // released (or chosen by the computer) and not yet followed by the next disc
    int _index = -1;            // the selected column
    bool _needConfirm = false;  // a disc has been released in this game
    engine::Ref<InRowDot> _dot;
    InRowGame _game;
    std::vector<engine::Ref<InRowDot>> _dots;
    engine::Ref<hub::SubGameBasePanel> _panel;
    std::unique_ptr<RandomDraw> _random;
    engine::CancellationTokenSource _gameSteps;  // cancelled by the next game
    bool _hooked = false;
};

}  // namespace games::fourinrow
