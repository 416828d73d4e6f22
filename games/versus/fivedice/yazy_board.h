#pragma once
// YazyBoard: one game of the five-dice game on its page: five dice, up to three rolls a turn with
// dice held between rolls, and the score card of eleven rows with a column per side. Red (the
// person) moves first; blue is the computer in mode Bot or a second person in mode Friend. Each
// turn locks one free row with the value the dice give in it; after eleven turns each the higher
// total wins. The rules are a YazyGame value the board replaces on every accepted step; the
// scores and the computer's and the steered rolls come from YazyHelper.
//
// Timings (seconds of scaled time): a turn opens 0.5 s after the last lock (the end is found then,
// at the start of red's turn once blue has locked every row: the blue rows' effect, 1 s, the
// result); a roll is scored 0.33 s after it (a step whose turn or roll is no longer current is
// dropped); the computer waits 0.7 s, then three times rolls, waits 0.5 s, holds up to two more
// dice and waits 0.5 s, then locks its best row. Against the computer the board moves up for the
// person's turn (the dice below the card) and down for the computer's (its dice above the card);
// between friends it turns half round for blue.
//
// Every timed step is a task of the board on a per-game source (a new game ends the last one's);
// the computer's turn also waits on a source of the panel, so leaving stops it at once. The board
// does not read the panel's game state: its own turn and lock flags decide what input counts.
// Main thread only.

#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/random_draw.h"
#include "games/versus/fivedice/yazy_dice.h"
#include "games/versus/fivedice/yazy_game.h"
#include "games/versus/fivedice/yazy_item.h"
#include "games/versus/fivedice/yazy_roll.h"
#include "games/versus/fivedice/yazy_rule.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::fivedice {

class YazyBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kTurnDelay = 0.5f;       // a lock -> the next turn opens
    static constexpr float kResultDelay = 1.0f;     // the blue rows' effect -> the result
    static constexpr float kFullStep = 0.03f;       // between two rows of a side's effect
    static constexpr float kBotStartDelay = 0.7f;
    static constexpr float kBotStepDelay = 0.5f;
    static constexpr int kBotHolds = 2;             // dice the computer holds after each roll
    static constexpr float kMoveSeconds = 0.2f;     // the board up or down
    static constexpr float kRollShowDelay = 0.5f;   // the roll control grows back after this
    static constexpr float kRotateBlueSeconds = 0.6f;
    static constexpr float kRotateRedSeconds = 0.5f;
    static constexpr float kRedBoardY = 195;
    static constexpr float kBotBoardY = 15;
    static constexpr float kRedDiceY = -533;  // the dice below the card
    static constexpr float kBotDiceY = 743;   // the computer's dice above it

    YazyBoard() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the page's layout (not owned).
    engine::Ref<YazyRoll> roll;
    std::vector<engine::Ref<YazyDice>> dices;  // die order 0 to 4
    std::vector<engine::Ref<YazyItem>> items;  // rows 0 to 10
    engine::Ref<YazyRule> rule;
    engine::Ref<engine::RectTransform> board;
    engine::Ref<engine::RectTransform> diceContent;
    engine::Ref<engine::Canvas> diceCanvas;

    // (red, blue): the totals to show.
    engine::ListenerList<int, int> UpdateScore;
    // (red to move): raised at the start of each turn.
    engine::ListenerList<bool> UpdateTurn;

    // Stores the panel (mode, difficulty, sorting, the result) and takes the source the
    // computer's turn waits on; hides the explanation view and the roll control.
    void Init(hub::SubGameBasePanel& panel);
    // A new game: everything reset, red's turn opening 0.5 s later, the totals 0 and 0.
    void CreateGame();

    // Input (the roll button, a die, a row's cells and title).
    void OnRollClick();
    void OnDiceTouched(YazyDice* die);
    void OnYazyRedLocked(int index);
    void OnYazyBlueLocked(int index);
    void OnYazyItemRuleClick(int index);

    // The source of every draw: dice, the computer's turn and holds (the engine's seeded source by
    // default; tests script it).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    const YazyGame& Game() const { return _game; }
    // The computer's five values for its current turn.
    const Dice& BotDiceValues() const { return _botDiceValues; }
    bool IsBot() const;
    // The computer's turn of a game against it (from its opening to its lock).
    bool IsBotTurn() const { return IsBot() && !_game.IsRedTurn(); }
    bool CheckRolling() const;
    int Celebrations() const { return _celebrations; }

protected:
    void Awake() override;

private:
    void Reset();
    engine::CancellationToken NewGameToken();
    engine::Task<> ShowRedTurn(engine::CancellationToken token);
    engine::Task<> ShowBlueTurn(engine::CancellationToken token);
    engine::Task<> UpdateRollResult(int turn, int rollCount, engine::CancellationToken token);
    engine::Task<> DoBotTurn(int turn, engine::CancellationToken cts, engine::CancellationToken game);
    engine::Task<> PlayFullAnim(bool isRed, engine::CancellationToken token);
    void DoRoll();
    void HoldDie(int index);
    void OnDiceLocked();
    void DoYazyBlueLocked(int index);
    void Locked(bool isRed, int index);
    void UpdateBoardItems();
    void PlayDiceOfKinds();
    void ResetBoardAndDices();
    void PlayEnterToRedAnim();
    void PlayEnterToBotAnim();
    void TurnBoard(bool isRed);
    void SendScore();
    int SortingOrder() const;
    hub::GameDifficulty Difficulty() const;
    RandomDraw& Random();

    engine::Ref<hub::SubGameBasePanel> _panel;
    std::shared_ptr<engine::CancellationTokenSource> _cts;  // the panel's: the computer's turn
    engine::CancellationTokenSource _gameSteps;               // cancelled by the next game
    YazyGame _game;
    Dice _botDiceValues{};
    std::unique_ptr<RandomDraw> _random;
    int _celebrations = 0;
};

}  // namespace games::fivedice
