#pragma once
// TicTacToeBoard: the tic-tac-toe board component. It holds the nine tiles (placed by the panel's
// template), the map of marks, the side to move, the win check, the replay of a full board and the
// timed steps of a turn: the red banner 0.1 s after a new game, the other side's banner 0.3 s after
// a mark, the computer's mark 0.55 s after its turn begins, the result dialog 1 s after the win
// line starts to draw. Red always begins a new game; blue is the computer in mode Bot.
//
// The rules are a TicTacToeGame value that the board replaces on each accepted mark; the board
// turns its status into the timed steps. The timed steps are tasks owned by this component: they end silently, without touching the
// board or the panel, once the board is destroyed (the panel closing), and a new game cancels the
// steps of the one before. Times are seconds of scaled time. Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "games/board/tictactoe/board_map.h"
#include "games/board/tictactoe/tic_tac_toe_game.h"
#include "games/board/tictactoe/tic_tac_toe_tile.h"
#include "games/common/random_draw.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/game_difficulty.h"

namespace games::tictactoe {

class TicTacToeBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kFirstTurnDelay = 0.1f;   // new game -> red's banner
    static constexpr float kTurnBannerDelay = 0.3f;  // mark -> the other side's banner
    static constexpr float kTurnDelay = 0.5f;        // mark -> the other side may act
    static constexpr float kBotThinkDelay = 0.05f;   // computer's turn -> its choice
    static constexpr float kBotMarkDelay = 0.5f;     // computer's choice -> its mark
    static constexpr float kFullBoardDelay = 1.0f;   // last mark of a full board -> the clearing
    static constexpr float kReplayDelay = 1.2f;      // clearing -> the replay's banner
    static constexpr float kLineDialogDelay = 1.0f;  // win line -> result dialog

    TicTacToeBoard() : engine::Behaviour(engine::kHookNone) {}

    // The nine tiles, each with its own x and y; part of the panel's layout, not owned.
    std::vector<engine::Ref<TicTacToeTile>> tiles;
    // The win-line image's rectangle; part of the panel's layout, not owned.
    engine::Ref<engine::RectTransform> line;
    // (red is to move, seconds before the turn is shown): raised when the side to move changes or a
    // game starts.
    engine::ListenerList<bool, float> UpdateTurn;
    // (red, blue): the scores to display.
    engine::ListenerList<int, int> UpdateScore;

    // Stores the owning panel (which gates input by its game state and shows the result) and the
    // computer's difficulty.
    void Init(hub::SubGameBasePanel& panel, hub::GameDifficulty difficulty);
    // Starts a new game; with anim the marks of the last one shrink away.
    void CreateGame(bool bot, bool anim);
    // A person's tap on an empty tile.
    void OnTileClick(TicTacToeTile* tile);

    // The source of the computer's draws (the engine's seeded source by default; tests script it).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    const Map& GetMap() const { return _game.GetMap(); }
    bool IsRedTurn() const { return _game.IsRedTurn(); }
    bool AcceptsTaps() const { return _handler; }
    bool IsBot() const { return _bot; }
    // The tile at (x, y), or null when no tile carries that cell.
    TicTacToeTile* GetTicTacToeTile(int x, int y) const;

protected:
    void Awake() override;

private:
    void InitTiles();
    // The tiles cleared (shrinking away with anim) and the line hidden; the game is the caller's.
    void Reset(bool anim);
    // `cell` marked by the side to move, with the sound and, when there is a tile, its picture;
    // false when the rules refuse it.
    bool Mark(Cell cell, TicTacToeTile* tile);
    void HideLine();
    // A new per-game source, cancelling the last game's steps.
    engine::CancellationToken NewGameToken();

    engine::Task<> CreateGameRoutine(bool bot, bool anim);
    engine::Task<> CheckWinAndUpdateTurn();
    engine::Task<> RePlayGame(engine::CancellationToken token);
    engine::Task<> DoBotTurn(engine::CancellationToken token);
    engine::Task<> OnBotClick(int x, int y, engine::CancellationToken token);
    engine::Task<> PlayLineAnim(bool win, engine::CancellationToken token);
    // After a turn banner: the computer's turn when it is blue's in mode Bot, else taps again.
    void NextSideActs(engine::CancellationToken token);
    hub::GameState PanelState() const;
    void SetPanelState(hub::GameState state);

    TicTacToeGame _game;
    bool _bot = false;
    bool _handler = true;
    engine::Ref<hub::SubGameBasePanel> _panel;
    hub::GameDifficulty _difficulty = hub::GameDifficulty::None;
    std::unique_ptr<RandomDraw> _random;
    engine::CancellationTokenSource _gameSteps;  // cancelled by the next game
};

}  // namespace games::tictactoe
