#pragma once
// DotsAndBoxsBoard: the dots-and-boxes board component. Once per opening of its panel it builds
// the 25 boxes and the 60 lines from the pools "DotsAndBoxsCardPool" and "DotsAndBoxsLinePool"
// (a line between two boxes is one object that both hold); each line object is named by its key.
// It keeps the rules as one DotsAndBoxsGame value, replaced on every line, and turns it into
// pictures: the latest line in its player's colour and every older one grey, scored boxes in the
// scorer's colour, the scores and the turn through its two listener lists.
//
// Timings (scaled seconds): after every line the step waits kStepDelay before the next side may
// act, the turn passing only after a line that scored nothing; the computer (blue in mode Bot)
// draws kBotDelay into its turn, so its lines come 0.6 s apart, also after a box it scored. The
// last box ends the game (Finished at once) and the result comes kResultDelay later.
//
// The timed steps are tasks owned by this component: they end silently once the board is freed
// (Back or Quit during them), and a new game cancels the last one's. Nothing is stored. Main
// thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/insertion_ordered_map.h"
#include "games/board/dotsandboxes/dots_and_boxs_card.h"
#include "games/board/dotsandboxes/dots_and_boxs_game.h"
#include "games/board/dotsandboxes/dots_and_boxs_line.h"
#include "games/common/random_draw.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::dotsandboxes {

class DotsAndBoxsBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr std::string_view kCardPool = "DotsAndBoxsCardPool";
    static constexpr std::string_view kLinePool = "DotsAndBoxsLinePool";
    static constexpr float kStepDelay = 0.3f;    // a line -> the next side may act
    static constexpr float kBotDelay = 0.3f;     // the computer's turn -> its line
    static constexpr float kResultDelay = 0.5f;  // the last box -> the result

    DotsAndBoxsBoard() : engine::Behaviour(engine::kHookNone) {}

    // Template nodes (not owned): the 36 dots (dot (x, y) is child x + 6y), the container that lays
    // the boxes out in child order, and the container of the lines.
    engine::Ref<engine::RectTransform> dots;
    engine::Ref<engine::RectTransform> cards;
    engine::Ref<engine::RectTransform> lines;
    engine::Color lineRed{0.83f, 0.18f, 0.18f, 1};
    engine::Color lineBlue{0.12f, 0.36f, 0.72f, 1};
    engine::Color lineGray{0.54f, 0.56f, 0.6f, 1};
    engine::Color cardRed{0.96f, 0.7f, 0.7f, 1};
    engine::Color cardBlue{0.7f, 0.8f, 0.95f, 1};

    // (red, blue): the boxes won.
    engine::ListenerList<int, int> UpdateScore;
    // (red to move): raised when a game starts and when the turn passes.
    engine::ListenerList<bool> UpdateTurn;

    // Keeps the panel (whose state gates input and whose mode and difficulty the game plays) and
    // builds the board, once.
    void InitGame(hub::SubGameBasePanel& panel);
    // A new game on the built board: red to move, 0 : 0.
    void CreateGame();
    // The input entry: a person's press on `line`. Ignored unless the panel is Gaming, no step is
    // under way and it is red's turn or the mode is not Bot.
    void OnLineClicked(DotsAndBoxsLine* line);
    // Leaving asks first once a line has been drawn in this game.
    bool NeedConfirm() const { return _needConfirm; }
    bool AcceptsLines() const;

    // The source of the computer's draws (the engine's seeded source by default; tests script it).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    const DotsAndBoxsGame& GetGame() const { return _game; }
    // The line keyed `key`, or null.
    DotsAndBoxsLine* GetLine(std::string_view key) const;
    // Box `box` (x + 5y), or null.
    DotsAndBoxsCard* GetCard(int box) const;
    const fw::InsertionOrderedMap<std::string, engine::Ref<DotsAndBoxsLine>>& Lines() const { return _lines; }

private:
    void InitGameBoard();
    DotsAndBoxsLine* MakeLine(const LineEnds& ends);
    engine::Vector3 DotPosition(int x, int y) const;
    // Draws line number `index` for the side to move; false when the rules refuse it.
    bool Draw(int index, bool anim);
    bool IsBot() const;
    hub::GameState PanelState() const;
    void SetPanelState(hub::GameState state);
    engine::CancellationToken NewGameToken();

    engine::Task<> UpdateToNextStep(int index, engine::CancellationToken token);
    engine::Task<> DoBotTurn(engine::CancellationToken token);
    engine::Task<> ShowResult(engine::CancellationToken token);

    engine::Ref<hub::SubGameBasePanel> _panel;
    std::vector<engine::Ref<DotsAndBoxsCard>> _cards;
    fw::InsertionOrderedMap<std::string, engine::Ref<DotsAndBoxsLine>> _lines;
    DotsAndBoxsGame _game;
    bool _handler = false;
    bool _needConfirm = false;
    bool _built = false;
    std::unique_ptr<RandomDraw> _random;
    engine::CancellationTokenSource _gameSteps;  // cancelled by the next game
};

}  // namespace games::dotsandboxes
