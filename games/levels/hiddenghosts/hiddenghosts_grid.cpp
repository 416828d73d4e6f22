/*
 * Builds the board of a round, shows its ghosts briefly and turns touches into taps on the round
 * value. CreateGame resets everything and starts a cancellable task that generates the cells,
 * deals the ghosts, reveals them and then sets the panel's state to Gaming, which opens the board
 * to touches. Each accepted touch replaces the round value first, then updates the cell and the
 * panel from it. The last allowed tap closes the board and hands the result to the panel.
 */
#include "games/levels/hiddenghosts/hiddenghosts_grid.h"

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "games/common/process_random_draw.h"
#include "games/common/random_helper_draw.h"
#include "games/levels/hiddenghosts/hidden_ghosts_panel.h"

namespace games::hiddenghosts {

const engine::TypeInfo& HiddenghostsGrid::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<HiddenghostsGrid>("HiddenghostsGrid", &hub::SquareGrid::StaticType());
    return info;
}

void HiddenghostsGrid::Init(HiddenGhostsPanel& panel) { _panel = panel; }

// Replaces the sources for ghost places and for pictures. A null one brings back the default,
// which is made at its next use.
void HiddenghostsGrid::SetRandomDraws(std::unique_ptr<RandomDraw> places, std::unique_ptr<RandomDraw> pictures) {
    _places = std::move(places);
    _pictures = std::move(pictures);
}

RandomDraw& HiddenghostsGrid::Places() {
    if (!_places) _places = std::make_unique<ProcessRandomDraw>();
    return *_places;
}

RandomDraw& HiddenghostsGrid::Pictures() {
    if (!_pictures) _pictures = std::make_unique<RandomHelperDraw>();
    return *_pictures;
}

// Checks against the cells actually built, so a cleared board or a position off it gives null
// rather than a bad index.
HiddenghostsNode* HiddenghostsGrid::NodeAt(int row, int col) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(_nodes.size())) return nullptr;
    const auto& cells = _nodes[static_cast<std::size_t>(row)];
    if (col >= static_cast<int>(cells.size())) return nullptr;
    return cells[static_cast<std::size_t>(col)].Get();
}

void HiddenghostsGrid::CreateGame(const HiddenGhostsConfig& config) {
    Recycle();
    _nodes.clear();
    // An empty round for now: it carries the configuration into CreateGameBoard, which deals the
    // ghosts once the cells exist.
    _round = HiddenGhostsRound(config, {});
    _isPlayedGame = false;
    HiddenGhostsPanel* panel = _panel.Get();
    // The earlier build must stop before a new one starts, or it would go on initialising cells of
    // the new board and open it to taps too early.
    if (panel) panel->CancelTask(_cts);
    _cts = panel ? panel->GetCancellationTokenSource() : std::make_shared<engine::CancellationTokenSource>();
    CreateGameBoard(_cts->Token()).Forget();
}

engine::Task<> HiddenghostsGrid::CreateGameBoard(engine::CancellationToken token) {
    // A copy, because _round is replaced below while these values are still needed across the
    // waits.
    const HiddenGhostsConfig config = _round.Config();
    for (auto& row : GenerateGrid<HiddenghostsNode>(kPoolName, config.row, config.col)) {
        _nodes.emplace_back(row.begin(), row.end());
    }
    if (HiddenGhostsPanel* panel = _panel.Get()) panel->UpdateTips(config.ghost, 0);
    const std::vector<TupleIntBool> contents = GenerateRandomList(config.Cells(), config.ghost, Places());
    _round = HiddenGhostsRound(config, contents);

    // One wait per cell plus one per row: a 3 × 3 board takes 12 steps of kBuildSeconds / 9, a
    // third longer than kBuildSeconds. A board without cells gets step 0 instead of a division by
    // zero.
    const float step = config.Cells() > 0 ? kBuildSeconds / static_cast<float>(config.Cells()) : 0;
    // Row 0 is at the bottom, so counting down fills the board from the top.
    for (int r = config.row - 1; r >= 0; --r) {
        co_await engine::Delay(step, token);
        for (int c = 0; c < config.col; ++c) {
            if (HiddenghostsNode* node = NodeAt(r, c)) {
                const TupleIntBool& content = _round.Content(r, c);
                node->Init(content.intValue, content.boolValue);
                node->ScaleShow();
            }
            co_await engine::Delay(step, token);
        }
    }
    co_await engine::Delay(kRevealDelay, token);
    // No wait inside these loops, so all ghosts appear together.
    for (int r = 0; r < config.row; ++r) {
        for (int c = 0; c < config.col; ++c) {
            HiddenghostsNode* node = NodeAt(r, c);
            if (node && node->Correct()) node->ShowCorrectBySeconds(config.time, Pictures());
        }
    }
    // Matches the time the ghosts are shown, so taps are accepted once that time has passed.
    co_await engine::Delay(config.time, token);
    if (HiddenGhostsPanel* panel = _panel.Get()) panel->UpdateGameState(hub::GameState::Gaming);
}

hub::GridCell HiddenghostsGrid::CellUnder(engine::Vector2 screenPosition) {
    const hub::GridCell cell = GetTouchNodeV2(GetLocalPosition(screenPosition));
    // A computed cell with no node behind it becomes kNoCell, which NodeAt in turn answers with
    // null.
    return NodeAt(cell.x, cell.y) ? cell : hub::kNoCell;
}

HiddenghostsNode* HiddenghostsGrid::GetNode(engine::Vector2 screenPosition) {
    const hub::GridCell cell = CellUnder(screenPosition);
    return NodeAt(cell.x, cell.y);
}

void HiddenghostsGrid::OnPointerDown(engine::PointerEventData& event) {
    HiddenGhostsPanel* panel = _panel.Get();
    if (!panel || panel->gameState != hub::GameState::Gaming) return;
    const hub::GridCell cell = CellUnder(event.position);
    HiddenghostsNode* node = NodeAt(cell.x, cell.y);
    if (!node || node->IsBlank()) return;
    const std::optional<HiddenGhostsRound> next = _round.Tap(cell.x, cell.y);
    if (!next) return;
    // Replaced before the calls below, which read the outcome, the tap count and the end of the
    // round from it.
    _round = *next;
    _isPlayedGame = true;
    node->SetIsBlank(true);
    const HiddenGhostsConfig& config = _round.Config();
    if (_round.LastOutcome() == HiddenGhostsRound::Outcome::Hit) {
        node->SetIcon(Pictures());
        node->SetBgState(2, HiddenghostsNode::kStateSeconds);
        // The points of this one hit; the panel adds them to its total.
        panel->UpdateScore(config.score);
    } else {
        node->ShowError();
    }
    panel->UpdateTips(config.ghost, _round.FindTimes());
    if (!_round.IsOver()) return;
    // Set before the panel's delayed steps begin, so further touches and Reset are ignored during
    // the pause.
    panel->UpdateGameState(hub::GameState::Finished);
    const bool win = _round.IsWon();
    panel->HandlerRoundOver(win);
    if (!win) ShowCorrectGhost();
}

// Runs after a lost round. With 3 ghosts and 2 hits, the one cell left gets its picture and
// background state 4, which sets it apart from the state 2 of a hit.
void HiddenghostsGrid::ShowCorrectGhost() {
    for (const auto& [r, c] : _round.UnfoundGhosts()) {
        if (HiddenghostsNode* node = NodeAt(r, c)) {
            node->SetIcon(Pictures());
            node->SetBgState(4, HiddenghostsNode::kStateSeconds);
        }
    }
}

}  // namespace games::hiddenghosts
