/*
 * Holds a checkers position as a value and applies the rules to it. Play, FinishMove and Undo are
 * const: each returns a changed copy, or nullopt when refused, so the caller's game is untouched
 * until it stores the result. Play edits the map, records the move and tests for the end, then
 * either keeps the turn for a further capture through m_Continuing or passes it. Once m_End is
 * set, moves and undo are refused.
 */
#include "games/board/checkers/checkers_game.h"

#include <cstdlib>
#include <string>

#include "games/board/checkers/checkers_helper.h"

namespace games::checkers {
namespace {

std::string Text(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

void Fail(std::string* fault, std::string text) {
    if (fault) *fault = std::move(text);
}

}  // namespace

CheckersGame CheckersGame::New() {
    CheckersGame game;
    for (int x = 0; x < kBoardSize; ++x) {
        // Rows 3 and 4 start empty; red fills the dark cells of rows 0 to 2 and blue those from
        // row 5 on.
        if (x > 2 && x < 5) continue;
        for (int y = 0; y < kBoardSize; ++y) {
            if (IsDark({x, y})) game.m_Map[x][y] = Piece{x <= 2, false};
        }
    }
    // ChangeTurn flips this, so red moves first and the opening turn is already counted.
    game.m_RedTurn = false;
    game.ChangeTurn();
    return game;
}

CheckersGame CheckersGame::FromMap(const Map& map, bool redTurn, int turnCount) {
    CheckersGame game;
    game.m_Map = map;
    game.m_RedTurn = redTurn;
    game.m_TurnCount = turnCount;
    return game;
}

// Rebuilds a game from saved data, refusing the whole cache at the first fault. The piece totals
// are recounted from the pieces; the cache's own red and blue numbers are not read.
std::optional<CheckersGame> CheckersGame::FromCache(const CheckersCache& cache, std::string* fault) {
    if (cache.turnCount < 0) {
        Fail(fault, "turn count " + std::to_string(cache.turnCount));
        return std::nullopt;
    }
    CheckersGame game;
    for (const CheckersChessCache& c : cache.chesses) {
        const Point p{c.x, c.y};
        // The board test comes first because the point indexes m_Map below.
        if (!IsOnBoard(p) || !IsDark(p)) {
            Fail(fault, "a piece on " + Text({c.x, c.y}));
            return std::nullopt;
        }
        if (game.m_Map[p.x][p.y]) {
            Fail(fault, "two pieces on " + Text({c.x, c.y}));
            return std::nullopt;
        }
        game.m_Map[p.x][p.y] = Piece{c.isWhite, c.isKing};
    }
    const int red = game.RedCount();
    const int blue = game.BlueCount();
    if (red == 0 || blue == 0 || red > kPiecesPerSide || blue > kPiecesPerSide) {
        Fail(fault, std::to_string(red) + " red and " + std::to_string(blue) + " blue pieces");
        return std::nullopt;
    }
    // Undo indexes the map with these points, so each must lie on the board. The captured point is
    // checked even when the record is no capture.
    for (const CheckersHistory& h : cache.histories) {
        if (!IsOnBoard({h.fromX, h.fromY}) || !IsOnBoard({h.toX, h.toY}) || !IsOnBoard({h.eatX, h.eatY})) {
            Fail(fault, "a move from " + Text({h.fromX, h.fromY}) + " to " + Text({h.toX, h.toY}));
            return std::nullopt;
        }
    }
    game.m_History = cache.histories;
    game.m_RedTurn = cache.isWhite;
    game.m_TurnCount = cache.turnCount;
    // Saved inside a continued capture: the capture is not continued.
    if (!game.m_History.empty() && game.m_History.back().isWhite == game.m_RedTurn) game.m_RedTurn = !game.m_RedTurn;
    return game;
}

CheckersCache CheckersGame::ToCache(bool played) const {
    CheckersCache cache;
    cache.turnCount = m_TurnCount;
    cache.isWhite = m_RedTurn;
    cache.isPlayed = played;
    cache.red = RedCount();
    cache.blue = BlueCount();
    cache.chesses = Pieces();
    cache.histories = m_History;
    return cache;
}

std::vector<CheckersChessCache> CheckersGame::Pieces() const {
    std::vector<CheckersChessCache> out;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (const auto& piece = m_Map[x][y]) out.push_back({x, y, piece->red, piece->king});
        }
    }
    return out;
}

int CheckersGame::RedCount() const { return CheckersHelper::Count(m_Map, true); }
int CheckersGame::BlueCount() const { return CheckersHelper::Count(m_Map, false); }

bool CheckersGame::CanSelect(Point p) const {
    if (m_End || m_Continuing) return false;
    const std::optional<Piece> piece = Get(p);
    return piece && piece->red == m_RedTurn && CheckersHelper::CheckCanMove(m_Map, p);
}

bool CheckersGame::CanPlay(Point from, Point to) const {
    if (m_End) return false;
    // During a continued capture only the piece that made it may move; CanSelect refuses every
    // piece then.
    if (m_Continuing && *m_Continuing != from) return false;
    const std::optional<Piece> piece = Get(from);
    return piece && piece->red == m_RedTurn && CheckersHelper::CheckCanMove(m_Map, from, to);
}

std::optional<CheckersGame> CheckersGame::Play(Point from, Point to) const {
    if (!CanPlay(from, to)) return std::nullopt;
    CheckersGame next = *this;
    Piece piece = *Get(from);
    CheckersHistory record;
    record.isWhite = piece.red;
    // Taken before crowning, so a man that reaches the crown row is recorded as a man and Undo can
    // take the crown away again.
    record.isKing = piece.king;
    record.fromX = from.x, record.fromY = from.y, record.toX = to.x, record.toY = to.y;
    record.isEatMore = m_Continuing.has_value();
    const Point eaten = CheckersHelper::GetEatChess(from, to);
    const bool capture = eaten != kNoPoint;
    if (capture) {
        record.isEat = true;
        record.isEatKing = Get(eaten)->king;
        record.eatX = eaten.x, record.eatY = eaten.y;
        next.m_Map[eaten.x][eaten.y].reset();
    }
    next.m_History.push_back(record);
    next.m_Map[from.x][from.y].reset();
    if (CheckersHelper::IsCrownRow(piece.red, to)) piece.king = true;
    next.m_Map[to.x][to.y] = piece;
    next.m_Continuing.reset();
    if (capture) next.m_TurnCount = 0;
    // Must precede the turn change: on an end the game returns with the mover still on turn and no
    // further capture opened.
    next.CheckEnd(piece.red);
    if (next.m_End) return next;
    // The map already holds the piece on its new cell, crowned if it got there, and lacks the
    // captured one, so the search sees the position after the move.
    if (capture && CheckersHelper::CheckCanEatChess(next.m_Map, to)) {
        next.m_Continuing = to;
    } else {
        next.ChangeTurn();
    }
    return next;
}

std::optional<CheckersGame> CheckersGame::FinishMove() const {
    if (!m_Continuing || m_End) return std::nullopt;
    CheckersGame next = *this;
    next.m_Continuing.reset();
    next.ChangeTurn();
    return next;
}

// Takes back moves, newest first, up to and including red's latest one. With red, blue, blue in
// the history, where blue captured twice, all three records are undone and returned in the order
// blue, blue, red.
std::optional<CheckersGame::Undone> CheckersGame::Undo() const {
    if (m_History.empty() || m_End) return std::nullopt;
    Undone out{*this, {}};
    CheckersGame& g = out.game;
    g.m_Continuing.reset();
    while (!g.m_History.empty()) {
        const CheckersHistory record = g.m_History.back();
        g.m_History.pop_back();
        out.records.push_back(record);
        const Point to{record.toX, record.toY};
        // A restored history is not checked against the pieces, so a record whose target cell is
        // empty moves nothing but is still removed and returned.
        if (std::optional<Piece> piece = g.Get(to)) {
            g.m_Map[to.x][to.y].reset();
            if (!record.isKing) piece->king = false;
            g.m_Map[record.fromX][record.fromY] = piece;
            // The captured piece was always of the other side, so its colour comes from the mover
            // and only its rank needs recording.
            if (record.isEat) g.m_Map[record.eatX][record.eatY] = Piece{!piece->red, record.isEatKing};
        }
        // Stopping at 0 keeps the count valid for FromCache, which refuses negative ones.
        if (g.m_TurnCount > 0) --g.m_TurnCount;
        if (record.isWhite) break;
    }
    const CheckersHistory& last = out.records.back();
    // The oldest undone move was itself a further capture, so its piece is back in the middle of
    // the series and may go on from there, or FinishMove may end it.
    if (last.isEatMore) g.m_Continuing = Point{last.fromX, last.fromY};
    return out;
}

std::vector<Point> CheckersGame::Capturers() const {
    std::vector<Point> out;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            const auto& piece = m_Map[x][y];
            if (piece && piece->red == m_RedTurn && CheckersHelper::CheckCanEatChess(m_Map, {x, y})) out.push_back({x, y});
        }
    }
    return out;
}

// Runs once per turn, not per move: a series of captures adds one when it ends, to the 0 that Play
// set.
void CheckersGame::ChangeTurn() {
    m_RedTurn = !m_RedTurn;
    ++m_TurnCount;
}

void CheckersGame::CheckEnd(bool moverRed) {
    const int red = RedCount();
    const int blue = BlueCount();
    if (red == 0 || blue == 0) {
        // One count is 0 here, so red > blue means that red has the pieces left and wins. The
        // first value tells this end from a blocked side.
        m_End = End{true, red > blue};
        return;
    }
    // Only the side due to reply is tested. If blue has just moved and red has no move, blue wins;
    // the branch below is the mirror case.
    if (!moverRed && !CheckersHelper::SideCanMove(m_Map, true)) {
        m_End = End{false, false};
    } else if (moverRed && !CheckersHelper::SideCanMove(m_Map, false)) {
        m_End = End{false, true};
    }
}

}  // namespace games::checkers
