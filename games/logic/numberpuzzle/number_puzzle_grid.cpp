/*
 * Runs one board of the sliding number puzzle: NumberPuzzleGame holds the arrangement and the
 * pooled tiles are its picture on screen. StartLevelRoutine takes tiles from the pool, fills them
 * from a saved or a freshly shuffled game and opens the board for taps. A tap changes the game
 * first; SlideRoutine then moves the tiles' cells and glides them to match. Two gates guard a tap,
 * the panel's Gaming state and _isCanClick, while the timed routines run on a token of _cts, which
 * ResetLevel replaces for each level.
 */
#include "games/logic/numberpuzzle/number_puzzle_grid.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/async/when_all.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/enum_event_system.h"
#include "games/common/process_random_draw.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::numberpuzzle {

const engine::TypeInfo& NumberPuzzleGrid::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<NumberPuzzleGrid>("NumberPuzzleGrid", &hub::SquareGrid::StaticType());
    return info;
}

void NumberPuzzleGrid::Init(hub::SubGameBasePanel& panel, hub::GameDifficulty difficulty) {
    _panel = panel;
    _difficulty = difficulty;
}

void NumberPuzzleGrid::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

// With the panel gone this gives None, which fails TapCell's Gaming test, so an orphaned board
// ignores taps.
hub::GameState NumberPuzzleGrid::PanelState() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel ? panel->gameState : hub::GameState::None;
}

void NumberPuzzleGrid::SetPanelState(hub::GameState state) {
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->UpdateGameState(state);
}

// Searches by posIndex because _allNodes keeps the build order while slides change the cells; an
// index computed from the cell would find the wrong tile after the first move.
NumberPuzzleItem* NumberPuzzleGrid::GetItem(Cell cell) const {
    for (const auto& ref : _allNodes) {
        NumberPuzzleItem* item = ref.Get();
        if (item && item->posIndex == cell) return item;
    }
    return nullptr;
}

engine::CancellationToken NumberPuzzleGrid::ResetLevel() {
    _isCanClick = false;
    _cache = false;
    _isPlayedGame = false;
    _won = false;
    // Cancel before replacing the source: routines of the old level hold its token, and the new
    // source hands out one that is not cancelled.
    _cts.Cancel();
    _cts = engine::CancellationTokenSource();
    return _cts.Token();
}

void NumberPuzzleGrid::StartLevel() {
    const engine::CancellationToken token = ResetLevel();
    _edgeCount = NumberPuzzleBoard::EdgeCount(_difficulty);
    StartLevelRoutine(!_allNodes.empty(), token).Forget();
}

engine::Task<> NumberPuzzleGrid::StartLevelRoutine(bool hideFirst, engine::CancellationToken token) {
    if (hideFirst) {
        for (const auto& item : _allNodes) {
            if (NumberPuzzleItem* tile = item.Get()) tile->Hide();
        }
        co_await engine::Delay(kLevelPause, token);
    }
    // The order matters: InitItem numbers the tiles GenerateGrid collected, and ShowItem needs the
    // blank flag and _cache that InitItem sets.
    GenerateGrid();
    InitItem();
    ShowItem();
    // Open even for a restored level; the Pause state set by ShowItem still blocks taps until play
    // continues.
    _isCanClick = true;
    hub::Links().LogEvent("Number_Gamepage_Start", "difficulty", hub::DifficultyParam(_difficulty));
}

void NumberPuzzleGrid::GenerateGrid() {
    Recycle();
    _allNodes.clear();
    _emptyNode = {};
    const auto rows = hub::SquareGrid::GenerateGrid<NumberPuzzleItem>(kPoolName, _edgeCount, _edgeCount);
    // Top row first.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        for (NumberPuzzleItem* item : *row) {
            if (item) _allNodes.emplace_back(item);
        }
    }
    const auto cells = static_cast<std::size_t>(_edgeCount * _edgeCount);
    // A short pool is logged and the level goes on: InitItem walks the tiles it got, not the cells
    // it wanted.
    if (_allNodes.size() != cells) {
        engine::log::Error("NumberPuzzleGrid: the pool {} gave {} of {} tiles: the board is incomplete", kPoolName,
                           _allNodes.size(), cells);
    }
    for (const auto& item : _allNodes) item.Get()->Reset();
}

void NumberPuzzleGrid::InitItem() {
    const std::optional<NumberPuzzleData> saved = hub::SaveData::GetNumberPuzzleCache<NumberPuzzleData>(_difficulty);
    hub::SaveData::CleanNumberPuzzleCache(_difficulty);
    std::optional<NumberPuzzleGame> restored;
    if (saved) {
        std::string fault;
        restored = NumberPuzzleGame::FromData(*saved, _edgeCount, &fault);
        if (!restored) {
            engine::log::Error("NumberPuzzleGrid: the saved {} puzzle is damaged ({}); it is deleted and a new one starts",
                               hub::DifficultyParam(_difficulty), fault);
        }
    }
    _cache = restored.has_value();
    // A restored level counts as played: leaving it again keeps it.
    _isPlayedGame = _cache;
    if (restored) {
        _game = std::move(*restored);
    } else if (_random) {
        _game = NumberPuzzleGame::New(_edgeCount, *_random);
    } else {
        ProcessRandomDraw random;
        _game = NumberPuzzleGame::New(_edgeCount, random);
    }
    for (std::size_t k = 0; k < _allNodes.size(); ++k) {
        NumberPuzzleItem& item = *_allNodes[k].Get();
        const int n = _edgeCount;
        // Tiles are listed from the top row while row 0 is at the bottom, so the row is flipped.
        // With n = 3, k = 0 gives {2, 0}, k = 5 gives {1, 2} and k = 8 gives {0, 2}.
        const Cell cell{n - 1 - static_cast<int>(k) / n, static_cast<int>(k) % n};
        item.Init(_game.At(cell), n);
        item.posIndex = cell;
        if (item.isEmpty) _emptyNode = item;
    }
}

void NumberPuzzleGrid::ShowItem() {
    for (const auto& item : _allNodes) item.Get()->Show();
    if (_cache) {
        SetPanelState(hub::GameState::Pause);
        fw::TSingleton<fw::EnumEventSystem>::S().Send(hub::GameEvent::HasCache);
    } else {
        SetPanelState(hub::GameState::Gaming);
    }
}

void NumberPuzzleGrid::OnPointerDown(engine::PointerEventData& e) { TapCell(GetGridCellAt(GetLocalPosition(e.position))); }

void NumberPuzzleGrid::TapCell(Cell cell) {
    if (PanelState() != hub::GameState::Gaming || !_isCanClick) return;
    // Closed before the game changes; a tap that slides nothing reopens it at once, otherwise
    // SlideRoutine does after the glides.
    _isCanClick = false;
    _isPlayedGame = true;
    std::optional<Slide> slide = _game.Tap(cell);
    if (!slide) {
        _isCanClick = true;
        return;
    }
    SlideRoutine(std::move(*slide), _cts.Token()).Forget();
}

// The blank is left out of the sliding run, so EndMove does not touch it; its new cell is read
// from the game, which has already made the move.
void NumberPuzzleGrid::RefreshEmptyPosIndex() {
    if (NumberPuzzleItem* blank = _emptyNode.Get()) blank->posIndex = _game.Blank();
}

engine::Task<> NumberPuzzleGrid::SlideRoutine(Slide slide, engine::CancellationToken token) {
    // Gather every tile before any cell changes. If the first tile stepped onto its neighbour's
    // cell during the lookup, two tiles would share that cell and GetItem could return the wrong
    // one.
    std::vector<NumberPuzzleItem*> run;
    for (const Cell cell : slide.run) {
        if (NumberPuzzleItem* item = GetItem(cell); item && !item->isEmpty) run.push_back(item);
    }
    for (NumberPuzzleItem* item : run) {
        item->StartMove();
        item->EndMove(slide.direction);
    }
    RefreshEmptyPosIndex();
    engine::Vector2 offset;
    switch (slide.direction) {
    case 0: offset = {-tileWidth, 0}; break;
    case 1: offset = {tileWidth, 0}; break;
    case 2: offset = {0, tileHeight}; break;
    default: offset = {0, -tileHeight}; break;
    }
    std::vector<engine::Task<>> glides;
    for (NumberPuzzleItem* item : run) glides.push_back(item->EndMoveAnim(offset, token));
    if (_game.IsWin()) {
        // Set before the wait below, so the end of the glides leaves taps closed after a win.
        _won = true;
        GameOverRoutine(token).Forget();
    }
    // The glides run side by side; taps come back once the last one has ended.
    co_await engine::WhenAll(std::move(glides));
    if (!_won) _isCanClick = true;
}

engine::Task<> NumberPuzzleGrid::GameOverRoutine(engine::CancellationToken token) {
    co_await engine::Delay(kSuccessDelay, token);
    SuccessShown.Invoke();
    co_await engine::Delay(kGameOverDelay, token);
    GameFinished.Invoke();
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(true);
}

bool NumberPuzzleGrid::Save() {
    if (_won) return false;
    hub::SaveData::SaveNumberPuzzleCache(_difficulty, _game.ToData());
    return true;
}

}  // namespace games::numberpuzzle
