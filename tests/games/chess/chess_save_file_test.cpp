/*
 * Checks saving and restoring of games against the computer through real files on disk. The
 * fixture starts a game and collects its piece ids, Save writes them to the file picked by the
 * current difficulty, and CheckGameLevelData reads that file back into SaveChessData, which the
 * tests inspect. That record outlives a single read, so the order of saves, reads and resets
 * matters within a test. Damaged contents are written straight to the path, and a failing write is
 * forced with a process-wide file size limit.
 */
#include "games/chess/chess_save_file.h"

#include "engine/core/log.h"
#include "framework/runtime/io_helper.h"
#include "tests/games/chess/chess_fixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace games::chess {
namespace {

// Binary mode keeps every byte as stored, which the byte-order mark and unchanged-file checks rely
// on. A file that cannot be opened reads as "", the same as an empty one.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folder is made first because ofstream creates files but not directories. The temporary
// stream closes at the end of its statement, so the text is on disk before the caller reads it.
void WriteAll(const std::string& path, std::string_view text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Files larger than `bytes` cannot be written while it lives (the write fails instead of raising
// the signal), whoever the process runs as.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Ignored before the limit drops: the default action of SIGXFSZ ends the process, while an
        // ignored one lets the write return an error.
        m_OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_Old);
        rlimit limit = m_Old;
        // Only the soft limit changes. Lowering the hard limit could not be undone by an
        // unprivileged process, and the destructor has to raise it again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_OldHandler);
    }
    // A copy would restore the old limit and handler a second time, possibly while the original
    // still needs them changed.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_Old{};
    void (*m_OldHandler)(int) = SIG_DFL;
};

class ChessSaveFileTest : public test::ChessFixture {
protected:
    // A game against the computer at that difficulty, the start position laid out.
    void StartBotGame(hub::GameDifficulty difficulty) {
        State().PlayMachineBattleGame(difficulty);
        test::LayOut(State(), test::LevelFromFen(kStartPlacement));
        // Tests call this more than once, so ids from the earlier game, or a list cut short by
        // resize, must not carry over.
        m_Pieces.clear();
        for (PieceId id = 0; id < State().Board().PieceCount(); ++id) m_Pieces.push_back(id);
    }

    bool Save(bool useHint = false) { return Chess().gameEvent.SaveChessGameData(m_Pieces, {}, {}, useHint); }

    std::vector<PieceId> m_Pieces;
};

TEST_F(ChessSaveFileTest, EachDifficultyHasItsOwnFile) {
    StartBotGame(hub::GameDifficulty::Easy);
    ASSERT_TRUE(Save(true));
    StartBotGame(hub::GameDifficulty::Hard);
    // Two pieces against the 32 of the Easy save let the later size checks tell which file was
    // read.
    m_Pieces.resize(2);
    ASSERT_TRUE(Save(false));

    const std::string folder = (m_Dir / "data" / "LevelDataSave").string();
    EXPECT_EQ(Game_Event::SavePath(1), folder + "/Chess_Data_1.json");
    EXPECT_TRUE(std::filesystem::exists(folder + "/Chess_Data_1.json"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/Chess_Data_3.json"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/Chess_Data_2.json"));
    const std::string text = ReadAll(folder + "/Chess_Data_1.json");
    // With start position 0, rfind can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(text.rfind(R"({"hint":true,"ChessPiecesData":[{"ChessPiecesState":{"UserPiecesState":4,)", 0), 0u);
    // Where char is signed, the byte 0xEF would compare as -17 and never equal 239, so the check
    // could not fail without the cast.
    EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEF);  // no byte-order mark

    State().Difficulty = hub::GameDifficulty::Easy;
    ASSERT_TRUE(Chess().gameEvent.CheckGameLevelData());
    EXPECT_TRUE(Chess().gameEvent.SaveChessData->hint);
    EXPECT_EQ(Chess().gameEvent.SaveChessData->ChessPiecesData.size(), 32u);
    State().Difficulty = hub::GameDifficulty::Hard;
    ASSERT_TRUE(Chess().gameEvent.CheckGameLevelData());
    EXPECT_EQ(Chess().gameEvent.SaveChessData->ChessPiecesData.size(), 2u);
    State().Difficulty = hub::GameDifficulty::Medium;
    EXPECT_FALSE(Chess().gameEvent.CheckGameLevelData());
    EXPECT_EQ(Chess().gameEvent.SaveChessData->ChessPiecesData.size(), 2u);  // the last read record stays

    // Deleting is for games against the computer only.
    State().Difficulty = hub::GameDifficulty::Easy;
    State().PlayTwoPlayerGame();
    Chess().gameEvent.DeleteLevelData();
    EXPECT_TRUE(std::filesystem::exists(folder + "/Chess_Data_1.json"));
    State().PlayMachineBattleGame(hub::GameDifficulty::Easy);
    Chess().gameEvent.DeleteLevelData();
    EXPECT_FALSE(std::filesystem::exists(folder + "/Chess_Data_1.json"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/Chess_Data_3.json"));
    EXPECT_FALSE(Chess().gameEvent.CheckGameLevelData());
}

TEST_F(ChessSaveFileTest, ADamagedFileIsLoggedNotRestoredAndKept) {
    StartBotGame(hub::GameDifficulty::Medium);
    ASSERT_TRUE(Save());
    const std::string path = Game_Event::SavePath(2);
    const std::string good = ReadAll(path);
    std::string coordinate8 = good;
    // Both strings are five characters long, so the JSON stays well formed and only the first x of
    // 0 becomes 8, one past the board's 0 to 7.
    coordinate8.replace(coordinate8.find(R"("x":0)"), 5, R"("x":8)");
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", "\x01\x02 not json at all"},
        {"coordinate 8", coordinate8},
        {"empty", ""},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        WriteAll(path, text);
        // A failed read can leave the previous record in place, so it is cleared to make the null
        // check below speak for this case alone.
        Chess().gameEvent.SaveChessData.reset();
        engine::LogCapture log;
        EXPECT_FALSE(Chess().gameEvent.CheckGameLevelData());
        EXPECT_FALSE(Chess().gameEvent.SaveChessData);
        EXPECT_TRUE(log.Contains("chess save " + path + " is damaged"));
        EXPECT_EQ(ReadAll(path), text);
    }
}

TEST_F(ChessSaveFileTest, AFailedWriteKeepsTheOldFile) {
    StartBotGame(hub::GameDifficulty::Easy);
    m_Pieces.resize(1);
    ASSERT_TRUE(Save());
    const std::string path = Game_Event::SavePath(1);
    const std::string old = ReadAll(path);

    // Brings the list back to all 32 pieces, making the second record far longer than the
    // one-piece file.
    StartBotGame(hub::GameDifficulty::Easy);
    engine::LogCapture log;
    {
        // Ten bytes above the old size lets the write begin but not finish. The inner scope lifts
        // the limit before the remaining checks.
        const FileSizeLimit limit(old.size() + 10);
        EXPECT_FALSE(Save());
    }
    EXPECT_TRUE(log.Contains("chess game not saved: " + path));
    EXPECT_EQ(ReadAll(path), old);
    ASSERT_TRUE(Chess().gameEvent.CheckGameLevelData());
    EXPECT_EQ(Chess().gameEvent.SaveChessData->ChessPiecesData.size(), 1u);
}

TEST_F(ChessSaveFileTest, ANewSaveAfterARestoreKeepsTheRestoredCaptures) {
    const std::string path = Game_Event::SavePath(1);
    WriteAll(path, R"({"ChessPiecesData":[],"CapturePieceData":{"white":[2],"black":[1,1],)"
                   R"("m_MovePos":{"Old_x":6,"Old_y":7,"Pos_x":5,"Pos_y":5}},"IsPlayerWhite":true})");
    StartBotGame(hub::GameDifficulty::Easy);
    ASSERT_TRUE(Chess().gameEvent.CheckGameLevelData());
    // Save passes empty lists for its second and third arguments, so the captures found afterwards
    // can only come from the restored record.
    ASSERT_TRUE(Save());
    ASSERT_TRUE(Chess().gameEvent.CheckGameLevelData());
    const CapturePiece& captures = Chess().gameEvent.SaveChessData->CapturePieceData;
    EXPECT_EQ(captures.white, std::vector<int>{2});
    EXPECT_EQ(captures.black, (std::vector<int>{1, 1}));
    ASSERT_TRUE(captures.m_MovePos);
    EXPECT_EQ(captures.m_MovePos->Old_x, 6);
}

}  // namespace
}  // namespace games::chess
