#pragma once
// HiddenghostsGrid: the hidden-ghosts board. For each round it builds row × col cells from the
// pool "HiddenGhostsItemPool", hides the round's ghosts in them, lets the cells appear row by row
// from the top, shows the ghosts for the round's time and covers them again; then the panel turns
// Gaming and taps count. The round's rules are a HiddenGhostsRound value that each accepted tap
// replaces; the board shows what it found and tells the panel (tip line, points, round over).
//
// The build is a task of the board tied to the round's cancellation source (cancelled by the next
// round and when the panel closes), so a stale build never fills cells of a newer board, and it
// ends with the board. Seconds of scaled time; main thread only.

#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "games/common/random_draw.h"
#include "games/levels/hiddenghosts/hidden_ghosts_round.h"
#include "games/levels/hiddenghosts/hiddenghosts_node.h"
#include "hub/base/square_grid.h"

namespace games::hiddenghosts {

class HiddenGhostsPanel;

class HiddenghostsGrid : public hub::SquareGrid {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPoolName = "HiddenGhostsItemPool";
    static constexpr float kBuildSeconds = 0.2f;   // the cells' appearance, in all
    static constexpr float kRevealDelay = 0.5f;    // last cell -> ghosts shown

    HiddenghostsGrid() = default;

    void Init(HiddenGhostsPanel& panel);
    // Starts a round: the last board back to its pool, the last build ended, a new one begun.
    void CreateGame(const HiddenGhostsConfig& config);
    void OnPointerDown(engine::PointerEventData& event) override;
    // The cell under a screen point, or null.
    HiddenghostsNode* GetNode(engine::Vector2 screenPosition);
    // Every ghost not found, on the shown colour.
    void ShowCorrectGhost();

    // At least one tap was made in this round.
    bool PlayedGame() const { return _isPlayedGame; }
    const HiddenGhostsRound& Round() const { return _round; }
    // The cell at [row][column], or null.
    HiddenghostsNode* NodeAt(int row, int col) const;

    // The draws of the ghosts' places (the process-wide generator by default) and of the pictures
    // of ghosts above five (the framework's generator by default); tests script them.
    void SetRandomDraws(std::unique_ptr<RandomDraw> places, std::unique_ptr<RandomDraw> pictures);

private:
    engine::Task<> CreateGameBoard(engine::CancellationToken token);
    // The cell under a screen point, or kNoCell.
    hub::GridCell CellUnder(engine::Vector2 screenPosition);
    RandomDraw& Places();
    RandomDraw& Pictures();

    std::vector<std::vector<engine::Ref<HiddenghostsNode>>> _nodes;  // [row][column], row 0 at the bottom
    engine::Ref<HiddenGhostsPanel> _panel;
    HiddenGhostsRound _round;
    bool _isPlayedGame = false;
    std::shared_ptr<engine::CancellationTokenSource> _cts;  // the current round's
    std::unique_ptr<RandomDraw> _places;
    std::unique_ptr<RandomDraw> _pictures;
};

}  // namespace games::hiddenghosts
