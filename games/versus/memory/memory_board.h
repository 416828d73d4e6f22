#pragma once
// MemoryBoard: the memory board component. It deals the cards of a game from the pool
// "MemoryItemPool" into centred rows (scaled down only when the grid does not fit the board's
// rectangle), takes a person's taps, plays the computer's turns and the found pairs' flight, and
// tells its panel whose turn it is, the scores and the end. Red begins; blue is the computer in
// mode Bot. The rules are a MemoryGame value that the board replaces on every turned card and
// settled turn; the computer's choice is MemoryBot's.
//
// Timings (seconds of scaled time): the deal waits 0.1 s, moves the cards out 0.05 s apart (0.15 s
// each) and opens for taps as the last move ends; a first card 0.25 s; a second card 0.6 s, then a
// pair's flight (0.3 + 0.6 s, the score, 0.6 s) or both cards closed and the turn passed 0.25 s
// later; the computer waits 0.5 to 0.6 s before each of its cards.
//
// Every timed step is a task of this component tied to the game's own cancellation source: a new
// game ends the steps of the last one, and a closed panel (which frees the board) ends them
// silently. Main thread only.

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
#include "games/common/random_draw.h"
#include "games/versus/memory/memory_bot.h"
#include "games/versus/memory/memory_card.h"
#include "games/versus/memory/memory_game.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::memory {

class MemoryBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPoolName = "MemoryItemPool";
    static constexpr float kDealDelay = 0.1f;         // cards taken -> the start sound and the moves
    static constexpr float kDealStep = 0.05f;         // between two cards' moves
    static constexpr float kDealEndDelay = 0.1f;      // the last move -> Gaming
    static constexpr float kFirstCardDelay = 0.25f;   // first card -> the second may be turned
    static constexpr float kSecondCardDelay = 0.6f;   // second card -> the turn is judged
    static constexpr float kMissDelay = 0.25f;        // the close -> the turn passes
    static constexpr float kPairMoveSeconds = 0.3f;   // the pair to the middle
    static constexpr float kPairExitSeconds = 0.6f;   // the pair off the screen
    static constexpr float kPairEndDelay = 0.6f;      // the score -> the next turn or the end
    static constexpr float kPairScale = 1.7f;
    static constexpr float kPairOffset = 160;         // each card's distance from the middle
    static constexpr float kBotWaitMin = 0.5f, kBotWaitMax = 0.6f;

    MemoryBoard() : engine::Behaviour(engine::kHookNone) {}

    // The parent of the dealt cards and the parent that found pairs fly in; part of the panel's
    // layout, not owned.
    engine::Ref<engine::RectTransform> cards;
    engine::Ref<engine::RectTransform> anim;
    // (red to move): raised when a game opens for taps and when the turn passes.
    engine::ListenerList<bool> UpdateTurn;
    // (red, blue): the scores to display.
    engine::ListenerList<int, int> UpdateScore;

    // Stores the owning panel (its state gates taps; its mode and difficulty set the opponent)
    // and reads the board's size from its rectangle.
    void Init(hub::SubGameBasePanel& panel);
    // A new game with `map` cards per row; the last game's cards go back to the pool.
    void CreateGame(const std::vector<int>& map);
    // A person's tap (hooked to every card).
    void OnCardTouched(MemoryCard* card);

    // The source of every draw: the shuffle, the tilts, the computer's picks and waits (the
    // engine's seeded source by default; tests script it).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    const MemoryGame& Game() const { return _game; }
    // The dealt card at deal index `index`, or null.
    MemoryCard* CardAt(int index) const;
    int CardCount() const { return static_cast<int>(_cards.size()); }
    float Scale() const { return _scale; }
    bool IsAnimating() const { return _anim; }
    bool IsBotTurn() const { return _botTurn; }
    // The computer's chosen pair of its current turn, if any.
    std::optional<BotChoice> BotCards() const { return _botCards; }

private:
    void InitConfigs();
    void Recycle();
    engine::CancellationToken NewGameToken();
    engine::Task<> CreateGameBoard(engine::CancellationToken token);
    engine::Task<> HandlerCard(MemoryCard* card, engine::CancellationToken token);
    engine::Task<> PlayMergeAnim(engine::Ref<MemoryCard> card1, engine::Ref<MemoryCard> card2,
                                 engine::CancellationToken token);
    engine::Task<> DoBotTurn(engine::CancellationToken token);
    void HandlerBotCards();
    // After a found pair or a passed turn: the computer's turn when it is blue's in mode Bot.
    void NextTurn(engine::CancellationToken token);
    bool IsBot() const;
    hub::GameState PanelState() const;
    RandomDraw& Random();

    float _width = 0, _height = 0;
    float _scale = 1;
    engine::Ref<hub::SubGameBasePanel> _panel;
    std::vector<engine::Ref<MemoryCard>> _cards;  // deal order
    MemoryGame _game;
    std::optional<BotChoice> _botCards;
    bool _anim = false;
    bool _botTurn = false;
    std::unique_ptr<RandomDraw> _random;
    engine::CancellationTokenSource _gameSteps;  // cancelled by the next game
};

}  // namespace games::memory
