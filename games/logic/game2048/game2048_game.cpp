/*
 * Keeps the state of one game and moves it through its turns. Move works out the whole result
 * through Game2048Helper and parks the earlier board and score in m_Pending; AddNextTile turns
 * that into m_Record, which Undo consumes. Nothing here waits or draws, so the caller decides when
 * the second step follows the first.
 */
#include "games/logic/game2048/game2048_game.h"

#include <algorithm>

namespace games::game2048 {

Game2048Game Game2048Game::NewGame(hub::GameDifficulty difficulty, RandomDraw& random) {
    Game2048Game game(difficulty);
    const std::vector<Cell> cells = Game2048Helper::GetGameStartCell(difficulty, random);
    const auto [first, second] = Game2048Helper::GetGameStartValues(difficulty);
    // With any other number of cells the board stays empty.
    if (cells.size() == 2) {
        game.m_Map[cells[0].x][cells[0].y] = first;
        game.m_Map[cells[1].x][cells[1].y] = second;
    }
    return game;
}

std::optional<Game2048Game> Game2048Game::FromCache(hub::GameDifficulty difficulty, const Game2048Cache& cache,
                                                    std::string* error) {
    if (std::optional<std::string> fault = CheckCache(cache)) {
        if (error) *error = std::move(*fault);
        return std::nullopt;
    }
    Game2048Game game(difficulty);
    // Dereferenced without a test because CheckCache has already passed the map.
    game.m_Map = *FromStoredMap(cache.map);
    game.m_Score = cache.score;
    game.m_Record = cache.record;
    // The cache has no field for the largest value, so it is worked out from the board.
    game.m_Max = Game2048Helper::GetLargest(game.m_Map);
    return game;
}

Game2048Cache Game2048Game::ToCache() const { return {ToStoredMap(m_Map), m_Record, m_Score}; }

std::optional<MoveReplay> Game2048Game::Move(int direction) {
    if (m_Pending || direction < MOVE_UP || direction > MOVE_RIGHT) return std::nullopt;
    // Copied before the board and score change, since this is what an undo goes back to.
    const Before before{m_Map, m_Score};
    MoveReplay replay = Game2048Helper::Replay(m_Map, Game2048Helper::GetMovedMap(m_Map, direction), direction);
    // An empty replay means nothing moved, while nullopt means the move was refused; only a real
    // move becomes pending.
    if (replay.glides.empty()) return replay;
    m_Map = replay.after;
    m_Score += replay.points;
    for (const Glide& glide : replay.glides) m_Max = std::max(m_Max, glide.value);
    m_Pending = before;
    return replay;
}

std::optional<std::pair<Cell, int>> Game2048Game::AddNextTile(RandomDraw& random) {
    if (!m_Pending) return std::nullopt;
    const Before before = *m_Pending;
    // Cleared before the early returns, so the turn is closed even when no tile is placed.
    m_Pending.reset();
    if (IsFinished()) return std::nullopt;
    const std::optional<std::pair<Cell, int>> next =
        Game2048Helper::GetNextNumber(m_Difficulty, Game2048Helper::GetEmptyCells(m_Map), m_Max, random);
    if (!next) return std::nullopt;
    const auto [cell, value] = *next;
    m_Map[cell.x][cell.y] = value;
    m_Max = std::max(m_Max, value);
    m_Record = Game2048Record{before.score, ToStoredMap(before.map), ToStoredMap(m_Map), {cell.x, cell.y, value}};
    return next;
}

bool Game2048Game::Undo() {
    if (!CanUndo()) return false;
    const std::optional<NumberMap> map = FromStoredMap(m_Record->map);
    if (!map) return false;  // only checked records are kept, so this never happens
    m_Map = *map;
    m_Score = m_Record->score;
    // The record goes, so a second undo in a row fails. m_Max is not lowered: a 128 that was
    // undone still counts as reached.
    m_Record.reset();
    return true;
}

}  // namespace games::game2048
