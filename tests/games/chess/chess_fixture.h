#pragma once
// Chess tests start from a fresh data folder and preference store and the chess context at its
// start values, and can record the chess game events sent on the bus.

#include "engine/prefs/preference_store.h"
#include "engine/resources/folders.h"
#include "framework/runtime/enum_event_system.h"
#include "games/chess/chess_context.h"
#include "hub/game_event.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <vector>

namespace games::chess::test {

class ChessFixture : public testing::Test {
protected:
    ChessFixture() {
        engine::folders::SetDataFolder(m_Dir / "data");
        engine::ClosePreferences();
        ChessContext::S().Reset();
    }
    ~ChessFixture() override {
        StopRecording();
        ChessContext::S().Reset();
        engine::ClosePreferences();
        engine::folders::SetDataFolder({});
    }

    ChessContext& Chess() { return ChessContext::S(); }
    UserData& State() { return ChessContext::S().userData; }

    // Records every chess game-state event from now on, in the order sent.
    void RecordEvents() {
        for (hub::GameEvent event : kStateEvents) fw::EnumEventSystem::S().Register(event, m_Listener);
    }
    void StopRecording() {
        for (hub::GameEvent event : kStateEvents) fw::EnumEventSystem::S().UnRegister(event, m_Listener);
    }
    std::vector<hub::GameEvent> m_Events;

    tovex_test::TempDir m_Dir;

private:
    static constexpr hub::GameEvent kStateEvents[] = {hub::GameEvent::ChessGaming, hub::GameEvent::ChessGameWin,
                                                      hub::GameEvent::ChessGameLost, hub::GameEvent::ChessGameDraw};
    fw::OnEvent m_Listener = [this](int key, fw::EventParams params) {
        EXPECT_TRUE(params.empty());
        m_Events.push_back(static_cast<hub::GameEvent>(key));
    };
};

}  // namespace games::chess::test

#include "games/chess/chess_game_data.h"
#include "games/chess/rules/fen.h"

namespace games::chess::test {

inline BoardItem Item(int x, int y) {
    BoardItem item;
    item.x = x;
    item.y = y;
    return item;
}

// An 8 x 8 level of every cell with the pieces of a FEN placement, listed rank 1 first, file a
// first within a rank; a piece's level colour is its FEN colour.
inline ChessGameData LevelFromFen(std::string_view fen, bool isPlayerWhite = true) {
    ChessGameData level;
    level.IsPlayerWhite = isPlayerWhite;
    level.Size = Item(7, 7);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) level.Board.push_back(Item(x, y));
    }
    const ChessBoard board = *BoardFromFen(fen);
    for (PieceId id = 0; id < board.PieceCount(); ++id) {
        const Chessman& piece = board.Piece(id);
        level.Pieces.push_back({Item(piece.currentX, piece.currentY), static_cast<int>(piece.type), piece.isWhite});
    }
    return level;
}

// Lays the level out in the chess state as a board controller does: InitData, then every piece
// registered in list order (level colours taken as internal sides).
inline void LayOut(UserData& state, const ChessGameData& level) {
    state.InitData(level);
    for (const PiecesItem& piece : level.Pieces) {
        const auto id =
            state.SetChessmanType(static_cast<ChessType>(piece.Type), piece.IsWhite, piece.Pos.x, piece.Pos.y);
        EXPECT_TRUE(id) << "piece on (" << piece.Pos.x << ", " << piece.Pos.y << ") not created";
    }
}

}  // namespace games::chess::test
