#pragma once
// LudoBoard: the ludo board component. It keeps the game as a LudoGame value and turns it into
// pictures: the pieces at their home points or on their cells (stacked when they share one), the
// roll buttons, dice and roll areas of the side to play, the may-move marks, the steps of a move
// with the hop along a row, captures with the cell's flash, the third-six message, the finishing
// burst and the result. Against the computer it plays blue (LudoBot) and stores the unfinished
// game on Back, restored behind the continue prompt on the next opening.
//
// Timings (scaled seconds): a turn change shows the side's roll button after 1 s, which takes
// rolls 0.15 s later; a roll shows its face after 0.33 s; nothing to move, or the third six, waits
// 0.5 s; entering takes 0.6 s, each step 0.3 s, a capture 0.65 s more; the computer waits 0.3 s
// before each roll and each move; the end waits 1 s before the result.
//
// Every timed step is a task owned by this component that waits on the game's cancellation source,
// taken from the panel at each CreateGame (which cancels the last game's, so nothing of an old
// game acts on a new one) and cancelled on Back, when the game is saved. The rules move at once
// (the value is the game as it will stand); the pictures follow. Main thread only.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/widgets/my_button.h"
#include "games/board/ludo/ludo_bot.h"
#include "games/board/ludo/ludo_chess.h"
#include "games/board/ludo/ludo_finished_anim.h"
#include "games/board/ludo/ludo_game.h"
#include "games/board/ludo/ludo_road_grid.h"
#include "games/common/random_draw.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::ludo {

class LudoBoard : public engine::Behaviour, public engine::IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kTurnDelay = 1.0f;
    static constexpr float kRollReadyDelay = 0.15f;
    static constexpr float kRollSeconds = 0.33f;
    static constexpr float kOutcomeDelay = 0.5f;
    static constexpr float kEnterSeconds = 0.6f;
    static constexpr float kStepSeconds = 0.3f;
    static constexpr float kEatSeconds = 0.65f;
    static constexpr float kBotDelay = 0.3f;
    static constexpr float kEndDelay = 1.0f;
    static constexpr float kHopHeight = 14;

    LudoBoard() : engine::Behaviour(engine::kHookNone) {}

    // Template nodes (none owned).
    engine::Ref<LudoRoadGrid> grid;
    engine::Ref<LudoChess> chess;  // the piece template (inactive)
    engine::Ref<fw::MyButton> redRoll;
    engine::Ref<fw::MyButton> blueRoll;
    engine::Ref<engine::CanvasGroup> redRollCanvas;
    engine::Ref<engine::CanvasGroup> blueRollCanvas;
    engine::Ref<engine::SkeletonAnimation> redDice;
    engine::Ref<engine::SkeletonAnimation> blueDice;
    engine::Ref<engine::RectTransform> redStar;
    engine::Ref<engine::RectTransform> blueStar;
    engine::Ref<engine::CanvasGroup> redMessage;
    engine::Ref<engine::CanvasGroup> blueMessage;
    engine::Ref<engine::RectTransform> redRollArea;
    engine::Ref<engine::RectTransform> blueRollArea;
    engine::Ref<engine::RectTransform> chessParent;
    engine::Ref<engine::RectTransform> redPoints;  // four children: the home points
    engine::Ref<engine::RectTransform> bluePoints;
    engine::Ref<LudoFinishedAnim> anim;

    // (red to play, tint only): the side to play changed.
    engine::ListenerList<bool, bool> UpdateTurn;
    // (red's finished pieces, blue's).
    engine::ListenerList<int, int> UpdateScore;
    // A restored game waits: the panel offers Continue or New game.
    engine::ListenerList<> ShowRecoveryGame;

    // Keeps the panel (state, mode, difficulty, sorting, GameOver, cancellation sources), builds
    // the grid and hooks the roll buttons.
    void Init(hub::SubGameBasePanel& panel);
    // A new game, or the saved one against the computer behind the continue prompt.
    void CreateGame();
    // The restored game goes on: the side stored rolls first.
    void OnContinueGame();
    // Stores the game for the difficulty: against the computer, in Gaming, once a piece is out.
    void SaveGame();
    bool IsGamePlayed() const { return _game.IsPlayed(); }

    void OnRedRollClick();
    void OnBlueRollClick();
    void OnPointerClick(engine::PointerEventData& e) override;
    // A tap on the piece of the side to play: moves it when it may move.
    void OnChessTap(int piece);

    const LudoGame& GetGame() const { return _game; }
    LudoChess* GetChess(bool red, int piece) const;
    bool Moving() const { return _moving; }
    bool Rolling() const { return _isRolled; }
    bool RollShown(bool red) const;
    // The pieces on the cell, in arrival order (what the stack shows).
    std::vector<LudoChess*> PiecesOn(Cell cell) const;

    // The dice and the computer's draws (the engine's seeded source by default; tests script them).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

private:
    bool IsBot() const;
    bool BotTurn() const { return IsBot() && !_game.IsRedTurn(); }
    hub::GameState PanelState() const;
    void SetPanelState(hub::GameState state);
    int SortingOrder() const;
    RandomDraw& Random();
    engine::CancellationToken Token() const;

    void DestroyPieces();
    void ResetButtons();
    void InitChess();
    bool RecoveryGame();
    engine::Vector3 HomePoint(bool red, int piece) const;
    Cell CellOf(const LudoChess& piece, int index) const;

    void BeginTurn();
    void ShowRoll();
    void HideRoll(bool red);
    void Roll(bool red);
    void ShowDice(bool red, int value);
    void CleanChessState();
    void PlayChessMove(int piece);
    void MoveChess(LudoChess& piece, int to);
    void UpdateChessDict(LudoChess& piece, int from, int to);
    void UpdateMultiChess(Cell cell, float seconds);
    void UpdateSort();
    void SendHome(LudoChess& piece);
    void PlayFinishedAnim(bool red);

    engine::Task<> ChangeTurnRoutine(engine::CancellationToken token);
    engine::Task<> RollReadyRoutine(engine::CancellationToken token);
    engine::Task<> RollRoutine(bool red, engine::CancellationToken token);
    engine::Task<> DiceOutcome(int value, engine::CancellationToken token);
    engine::Task<> MessageRoutine(bool red, engine::CancellationToken token);
    engine::Task<> MoveRoutine(LudoMove move, engine::CancellationToken token);
    engine::Task<> BotRoll(engine::CancellationToken token);
    engine::Task<> BotMove(engine::CancellationToken token);

    engine::Ref<hub::SubGameBasePanel> _panel;
    std::shared_ptr<engine::CancellationTokenSource> _cts;
    LudoGame _game;
    std::array<engine::Ref<LudoChess>, kPiecesPerSide> _red{};
    std::array<engine::Ref<LudoChess>, kPiecesPerSide> _blue{};
    std::map<int, std::vector<engine::Ref<LudoChess>>> _dict;  // cell key -> pieces, in arrival order
    std::optional<int> _botNextMoveChess;
    std::optional<LudoMove> _lastMove;  // the move whose pictures are under way
    bool _isRolled = false;
    bool _moving = false;
    bool _hooked = false;
    std::unique_ptr<RandomDraw> _random;
};

}  // namespace games::ludo
