// The board controller on templates built in code: set-up from a level and from the save file,
// taps and their marks, castling, moves with their records, trays and traces, en passant,
// promotion both ways, the outcomes, the computer's timing, undo, hints, saving, and a board
// closed while a reply, an undo or a result is due.
#include "games/chess/chess_game_board.h"

#include "framework/ui/event_trigger_listener.h"
#include "tests/games/chess/chess_world.h"

#include <any>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace games::chess::test {
namespace {

using T = BoardItemType;
using hub::GameDifficulty;
using hub::GameEvent;
using hub::GameModel;
using hub::GameType;

// FEN lists rank 8 first, while the tests' y counts from rank 1, so the white pieces at the end of
// this string stand on y = 0 and the black ones on y = 7.
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// Always the first choice: the shuffle keeps a fixed order, a think time is its shortest.
class FirstDraw final : public RandomDraw {
public:
    float Value() override { return 0.0f; }
    using RandomDraw::Range;
    // Returning min ignores the upper bound, so the draw holds no state and can be asked any
    // number of times. An override hides the base's other overloads of the same name, hence the
    // using-declaration above it.
    int Range(int min, int /*max*/) override { return min; }
};

// One event from the bus with its first argument. The argument is an empty std::any when the event
// carried none, and an any_cast to the wrong type throws, so a test has to know what an event
// sends before it reads arg.
struct Sent {
    GameEvent event;
    std::any arg;
};

// Builds a complete board from hand-made templates and drives it through clicks and stepped time,
// while a listener keeps the events sent. A test calls Start or StartPuzzle, then Tap or Play,
// then Step to let delays run out. The board can be started again within one test, and
// ChessContext keeps the state between starts, which the restore tests depend on.
class ChessGameBoardTest : public ChessWorld {
protected:
    // The order matters: MakeBoard hands the cell, piece and frame pointers to the board, so the
    // three templates have to exist by then, or the board would be given nulls.
    ChessGameBoardTest() {
        templates = &engine::SceneObject::CreateWith<engine::RectTransform>("Templates", root);
        templates->SetActive(false);
        MakeCellTemplate();
        MakePieceTemplate();
        frame = &engine::SceneObject::CreateWith<engine::RectTransform>("Sum", templates);
        frame->AddComponent<engine::Image>();
        MakeBoard();
        for (GameEvent e : kWatched) fw::EnumEventSystem::S().Register(e, m_Watch);
    }
    // The event system is a singleton that outlives the fixture, and m_Watch captures this. A
    // listener left registered would write into a destroyed fixture during a later test.
    ~ChessGameBoardTest() override {
        for (GameEvent e : kWatched) fw::EnumEventSystem::S().UnRegister(e, m_Watch);
    }

    void MakeCellTemplate() {
        cell = &engine::SceneObject::CreateWith<engine::RectTransform>("Item", templates);
        auto& face = cell->AddComponent<engine::Image>();
        auto child = [&](const char* name) -> engine::SceneObject& {
            return engine::SceneObject::CreateWith<engine::RectTransform>(name, cell);
        };
        auto& view = cell->AddComponent<BoardViewItem>();
        // The cast succeeds because the object was created with a RectTransform as its transform.
        view.m_RectTransform = dynamic_cast<engine::RectTransform*>(&cell->GetTransform());
        view.MainBackTexture = &face;
        view.DownImage = &child("DownImage").AddComponent<engine::Image>();
        view.NewState = &child("NewState").AddComponent<engine::Image>();
        view.shadown = &child("Shadow");
        view.MoveStateImage = &child("Dot");
        // Dot() reads this object's own active flag, so a template left on would make squares out
        // of reach look like targets.
        view.MoveStateImage->SetActive(false);
        view.MoveOld = &child("MoveOld");
        view.MoveNew = &child("MoveNew");
    }
    // The view component sits on the outer object and the image on a child: rect points at the
    // picture, bottom at the piece's own transform. Clicks go to the outer object, since Tap uses
    // the view's owner.
    void MakePieceTemplate() {
        piece = &engine::SceneObject::CreateWith<engine::RectTransform>("ChessPiece", templates);
        engine::SceneObject& picture = engine::SceneObject::CreateWith<engine::RectTransform>("Picture", piece);
        auto& image = picture.AddComponent<engine::Image>();
        picture.AddComponent<fw::Outline>();
        auto& view = piece->AddComponent<PiecesViewItem>();
        view.ChessPiece = &image;
        view.rect = dynamic_cast<engine::RectTransform*>(&picture.GetTransform());
        view.bottom = dynamic_cast<engine::RectTransform*>(&piece->GetTransform());
    }
    // Puts the handle, the opponent and the board on one object, so that destroying it ends all
    // three together. It overwrites boardObject and board, which lets a test destroy the board and
    // call this again with the same templates.
    void MakeBoard() {
        boardObject = &engine::SceneObject::CreateWith<engine::RectTransform>("GameBoard", root);
        auto rect = [&](const char* name) {
            return dynamic_cast<engine::RectTransform*>(&engine::SceneObject::CreateWith<engine::RectTransform>(name, boardObject).GetTransform());
        };
        auto* cellsParent = rect("Cells");
        auto* piecesParent = rect("Pieces");
        auto* whiteTray = rect("white_View");
        auto* blackTray = rect("black_View");
        auto& gameHandle = boardObject->AddComponent<GameHandle>();
        auto& opponent = boardObject->AddComponent<ChessAI>();
        board = &boardObject->AddComponent<ChessGameBoard>();
        board->m_GameHandle = &gameHandle;
        board->m_ChessAI = &opponent;
        board->Item = cell;
        board->Panel = cellsParent;
        board->ChessPiece = piece;
        board->ChessPanel = piecesParent;
        board->Sum = frame;
        board->white_View = whiteTray;
        board->black_View = blackTray;
        // With fixed draws for the shuffle, the random move and the think time, the computer's
        // reply is the same in each run and its delay can be checked to a fraction of a second.
        opponent.SetShuffleDraw(std::make_unique<FirstDraw>());
        opponent.SetRandomDraw(std::make_unique<FirstDraw>());
        gameHandle.SetRandomDraw(std::make_unique<FirstDraw>());
    }

    // Init has to come before CreateGame, which builds the position for the type, model and
    // difficulty given there. The Hard default makes the computer search and reply half a second
    // after the player's move; at Easy a think time is added.
    void Start(const ChessGameData& level, GameModel model = GameModel::Bot, GameDifficulty difficulty = GameDifficulty::Hard,
               GameType type = GameType::Chess) {
        board->Init(type, model, difficulty);
        board->CreateGame(level);
    }
    // Move count and hints are part of the level, so they are filled in before Start reads it. A
    // hint is one from-to pair for each step of the solution.
    void StartPuzzle(std::string_view fen, int moveCount, std::vector<HintMovesItem> hints) {
        ChessGameData level = LevelFromFen(fen);
        level.MoveCount = moveCount;
        level.HintMoves = std::move(hints);
        Start(level, GameModel::None, GameDifficulty::Hard, GameType::ChessPuzzle);
    }

    // Calls the click handler directly, without pointer input. The assertion returns from this
    // helper only, so a missing listener fails the test without being dereferenced, and the test
    // body runs on.
    static void Click(engine::SceneObject& object) {
        auto* listener = object.GetComponent<fw::EventTriggerListener>();
        ASSERT_NE(listener, nullptr) << object.Name();
        listener->onClick(object);
    }
    // A tap on (x, y): on the piece standing there, else on the cell.
    void Tap(int x, int y) {
        // PosisItem gives null for a square without a piece. The cell is then dereferenced
        // unchecked, so a tap on an empty square needs a cell that the level contains.
        if (PiecesViewItem* view = board->PosisItem(x, y)) Click(view->Owner());
        else Click(*board->Rect(x, y));
    }
    // The player's move, until its slide has started.
    void Play(int fx, int fy, int tx, int ty) {
        // The first tap only selects when input is open and the piece belongs to the side to move.
        // Moves played in a row therefore need a Step of more than half a second between them.
        Tap(fx, fy);
        Tap(tx, ty);
        Frame();
    }
    bool Gaming() { return State().CheckChessGameState(ChessGameState::Gaming); }
    ChessGameState GameState() { return State().GetChessGameState(); }
    T Mark(int x, int y) { return Cell(x, y).GetBoardState(); }
    bool Dot(int x, int y) { return Cell(x, y).MoveStateImage->ActiveSelf(); }
    // Counts from the start of the test or from the last sent.clear(), including the events of
    // Start itself.
    int Count(GameEvent e) {
        int n = 0;
        for (const Sent& s : sent) n += s.event == e;
        return n;
    }
    // The flag of the last ChessUpdateTurn.
    bool LastTurn() {
        // Searches from the newest event backwards, so earlier turns and other events sent since
        // do not matter.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->event == GameEvent::ChessUpdateTurn) return std::any_cast<bool>(it->arg);
        }
        // ADD_FAILURE does not leave the function, which an ASSERT could not do here because of
        // the bool result, so a value has to follow.
        ADD_FAILURE() << "no ChessUpdateTurn";
        return false;
    }
    // A tray holds the captured pieces of its own colour: when white takes a black knight, the
    // icon appears in black_View and TrayIcons(false) becomes 1.
    int TrayIcons(bool white) { return (white ? board->white_View : board->black_View)->ChildCount(); }
    // Slot 3 is the one used by a Hard game against the computer, the default of Start. A test
    // about saves has to keep that difficulty, or it would look at the wrong file.
    std::filesystem::path SaveFile() { return Game_Event::SavePath(3); }

    // The constructor and the destructor both loop over this list, so an event added here is
    // registered and removed together.
    static constexpr GameEvent kWatched[] = {GameEvent::ChessUpdateTurn, GameEvent::ChessUpdateUndo, GameEvent::ChessPromotion,
                                             GameEvent::ChessGaming,     GameEvent::ChessGameDraw,   GameEvent::ChessGameWin,
                                             GameEvent::ChessGameLost,   GameEvent::ChessUpdateMoveCount, GameEvent::HasCache};
    std::vector<Sent> sent;
    fw::OnEvent m_Watch = [this](int key, fw::EventParams params) {
        sent.push_back({static_cast<GameEvent>(key), params.empty() ? std::any{} : params[0]});
    };

    // Plain pointers into the scene tree, which owns the objects. After boardObject is destroyed,
    // it and board dangle until MakeBoard sets them again.
    engine::SceneObject* templates = nullptr;
    engine::SceneObject* cell = nullptr;
    engine::SceneObject* piece = nullptr;
    engine::SceneObject* frame = nullptr;
    engine::SceneObject* boardObject = nullptr;
    ChessGameBoard* board = nullptr;
};

// ---- Set-up ---------------------------------------------------------------------------------------

TEST_F(ChessGameBoardTest, AHoledPuzzleBuildsOnlyItsCellsInAFrameOnTheirBox) {
    ChessGameData level = LevelFromFen("8/8/8/8/8/8/1k6/K1R5");
    // Seven cells of a 3 x 3 box, with (0, 2) and (2, 2) left out. The three pieces on (0, 0), (2,
    // 0) and (1, 1) all stand on cells that remain.
    level.Board = {Item(0, 0), Item(1, 0), Item(2, 0), Item(0, 1), Item(1, 1), Item(2, 1), Item(1, 2)};
    // Size holds the highest indices, not counts: 2 and 2 mean three columns and three rows, which
    // gives the frame size of 3 x 178 by 3 x 161 checked below.
    level.Size = Item(2, 2);
    level.MoveCount = 1;
    level.HintMoves = {{Item(2, 0), Item(2, 1)}};
    Start(level, GameModel::None, GameDifficulty::Easy, GameType::ChessPuzzle);

    EXPECT_EQ(Chess().BoardViewItemList.size(), 7u);
    EXPECT_EQ(board->Rect(2, 2), nullptr);
    ASSERT_NE(board->Rect(1, 2), nullptr);
    EXPECT_EQ(board->Rect(1, 2)->Name(), "1_2");
    auto* frameRect = dynamic_cast<engine::RectTransform*>(&board->Frame()->GetTransform());
    EXPECT_EQ(frameRect->SizeDelta(), (engine::Vector2{3 * 178.0f, 3 * 161.0f}));
    // The cells sit in the frame around its centre, raised by BoardHight.
    auto* corner = dynamic_cast<engine::RectTransform*>(&board->Rect(0, 0)->GetTransform());
    // The centre of the box is cell (1, 1), so (0, 0) lies one cell width to the left and one cell
    // height down, before the raise is added.
    EXPECT_EQ(corner->AnchoredPosition(), (engine::Vector2{-178.0f, -161.0f + ChessGameBoard::kBoardHight}));
    EXPECT_EQ(&board->Rect(0, 0)->GetTransform().Parent()->Owner(), board->Frame());
    EXPECT_FALSE(board->white_View->Owner().ActiveSelf()) << "puzzles have no trays";
    EXPECT_EQ(Count(GameEvent::ChessUpdateTurn), 0);
    ASSERT_EQ(Count(GameEvent::ChessUpdateMoveCount), 1);
    EXPECT_EQ(std::any_cast<int>(sent.back().arg), 1);
}

TEST_F(ChessGameBoardTest, AFullGameShowsTraysAndTheTurnAndRestDataSendsNoHasCache) {
    Start(LevelFromFen(kStart));
    EXPECT_EQ(Chess().BoardViewItemList.size(), 64u);
    EXPECT_EQ(Chess().View_Items.size(), 32u);
    EXPECT_TRUE(board->black_View->Owner().ActiveSelf());
    EXPECT_EQ(board->black_View->AnchoredPosition(), (engine::Vector2{-512, 50 - 512 - 47 - 33}));
    EXPECT_EQ(board->white_View->AnchoredPosition(), (engine::Vector2{512, 512 + 50 + 47}));
    ASSERT_EQ(Count(GameEvent::ChessUpdateTurn), 1);
    EXPECT_TRUE(LastTurn());
    Play(4, 1, 4, 3);
    // Two seconds cover the reply at about 0.5 s and the return of input at about 1 s, so RestData
    // meets a game with two records and no pending move.
    Step(2);
    board->RestData();
    EXPECT_EQ(Count(GameEvent::HasCache), 0);
    EXPECT_TRUE(Chess()._HistoricalRecords.empty());
    EXPECT_EQ(ViewAt(4, 1)._ChessType, ChessType::Pawn);
    EXPECT_EQ(State().UserMoveItemNumber, 0);
}

TEST_F(ChessGameBoardTest, ASaveRestoresFlagsMarksTraysAndTheHintThenGoes) {
    // Rh1 takes the knight on h8 with check; the king steps aside.
    Start(LevelFromFen("4k2n/8/8/8/8/8/8/4K2R"));
    Play(7, 0, 7, 7);
    // The capture along the h file gives check on the empty f8 and g8 squares. The wait covers the
    // king's reply and the half second until input returns, as the assertion after it requires.
    Step(1.5f);
    ASSERT_TRUE(Gaming());
    board->Hint();
    ASSERT_TRUE(board->SaveGame());
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    // Copied, because the next Start empties the live records while the squares of the last move
    // are still needed for the mark checks.
    const std::vector<ChessHistoricalRecord> history = Chess()._HistoricalRecords;
    const ChessHistoricalRecord reply = history.back();

    sent.clear();
    // The same level is passed again, yet the rook is expected on h8: a save takes precedence over
    // the level's own placement. Once it is read, its file is deleted, so it restores one game
    // only.
    Start(LevelFromFen("4k2n/8/8/8/8/8/8/4K2R"));
    EXPECT_EQ(Count(GameEvent::HasCache), 1);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_TRUE(board->UsedHint()) << "the next save keeps the used hint";
    EXPECT_EQ(ViewAt(7, 7)._ChessType, ChessType::Rook);
    // The moved flag is kept for each piece. Without it, a king or rook that had already moved
    // could look fit for castling after a restore.
    EXPECT_TRUE(Piece(At(7, 7)).isMoved);
    EXPECT_FALSE(Piece(At(4, 0)).isMoved);
    EXPECT_EQ(TrayIcons(false), 1);
    EXPECT_EQ(TrayIcons(true), 0);
    // The trace comes from the last record, here the computer's king move, not the player's
    // capture.
    EXPECT_TRUE(Cell(reply.StartPos.x, reply.StartPos.y).MoveOld->ActiveSelf());
    EXPECT_TRUE(Cell(reply.EndPos.x, reply.EndPos.y).MoveNew->ActiveSelf());
    EXPECT_FALSE(board->CanUndo()) << "a restored game has no history";
}

TEST_F(ChessGameBoardTest, ASavedCheckMarkComesBack) {
    Start(LevelFromFen("4k3/8/8/8/8/8/3q4/4K3"));  // the queen on d2 checks
    Cell(4, 0).SetBoardViewItemTexture(T::Checkmate);
    ASSERT_TRUE(board->SaveGame());
    // The start position contains no check, so a mark on e1 after this call can only have come
    // from the save.
    Start(LevelFromFen(kStart));
    EXPECT_EQ(Mark(4, 0), T::Checkmate);
    EXPECT_TRUE(Cell(4, 0).IsTips());
}

TEST_F(ChessGameBoardTest, DamagedSavesStartAFreshGameAndFriendGamesLeaveSavesAlone) {
    std::filesystem::create_directories(SaveFile().parent_path());
    // The text is well-formed JSON, but x = 9 lies outside 0 to 7, so it is the content that gets
    // refused. The stream is a temporary that closes at the end of the statement, so the file is
    // complete when Start reads it.
    std::ofstream(SaveFile()) << "{\"ChessPiecesData\":[{\"PiecesPos\":{\"x\":9,\"y\":0}}]}";
    Start(LevelFromFen(kStart));
    EXPECT_EQ(Count(GameEvent::HasCache), 0);
    EXPECT_EQ(Chess().View_Items.size(), 32u);
    EXPECT_TRUE(m_Capture.Contains("Chess_Data_3.json is damaged"));

    Play(4, 1, 4, 3);
    Step(1.5f);
    ASSERT_TRUE(board->SaveGame());
    // A game between friends must neither load the computer game's save nor delete it, so the file
    // is still expected afterwards and no capture from it shows in the tray.
    Start(LevelFromFen(kStart), GameModel::Friend);
    EXPECT_EQ(Count(GameEvent::HasCache), 0);
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(TrayIcons(false), 0);
}

// ---- Taps -----------------------------------------------------------------------------------------

TEST_F(ChessGameBoardTest, TapsSelectDeselectAndSwitchByGameKind) {
    Start(LevelFromFen(kStart));
    Tap(6, 0);  // the knight
    EXPECT_EQ(board->Selected(), &ViewAt(6, 0));
    EXPECT_EQ(Mark(6, 0), T::Selected);
    // The knight on g1 reaches f3 and h3. Its third square on the board, e2, holds an own pawn.
    EXPECT_TRUE(Dot(5, 2));
    EXPECT_TRUE(Dot(7, 2));
    EXPECT_FALSE(Dot(6, 2));
    Tap(6, 0);
    EXPECT_EQ(board->Selected(), nullptr);
    EXPECT_FALSE(Dot(5, 2));
    Tap(6, 0);
    EXPECT_EQ(board->Selected(), &ViewAt(6, 0));
    Tap(1, 0);  // another own piece switches
    EXPECT_EQ(board->Selected(), &ViewAt(1, 0));
    EXPECT_EQ(Mark(6, 0), PlainState(6, 0));
    Tap(4, 6);  // an opponent's piece out of reach clears
    EXPECT_EQ(board->Selected(), nullptr);
    Tap(4, 6);  // ... and cannot be selected
    EXPECT_EQ(board->Selected(), nullptr);

    // A puzzle treats a tap on a second own piece differently: it drops the selection without
    // picking the new piece, so the player has to tap again.
    StartPuzzle("4k3/8/8/8/8/8/8/R3K2R", 1, {{Item(0, 0), Item(0, 7)}});
    Tap(0, 0);
    Tap(7, 0);  // another own piece only clears in a puzzle
    EXPECT_EQ(board->Selected(), nullptr);
}

TEST_F(ChessGameBoardTest, CaptureTargetsAreMarkedCanEat) {
    Start(LevelFromFen("4k3/8/8/3p4/4P3/8/8/4K3"));
    Tap(4, 3);
    // The pawn on e4 takes diagonally on d5, which gets the capture mark, and steps straight to
    // the empty e5, which gets a dot.
    EXPECT_EQ(Mark(3, 4), T::CanEat);
    EXPECT_TRUE(Dot(4, 4));
    Tap(3, 4);
    Frame();
    EXPECT_EQ(At(3, 4), ViewAt(3, 4).m_Chessman);
    EXPECT_EQ(ViewAt(3, 4)._isWhite, true);
    EXPECT_EQ(TrayIcons(false), 1);
    EXPECT_EQ(Chess()._HistoricalRecords.back().ChessState.MoveBoard, false);
}

TEST_F(ChessGameBoardTest, FriendsMoveByTurnsAndTheSideFlipsHalfASecondLater) {
    Start(LevelFromFen(kStart), GameModel::Friend);
    Tap(4, 6);
    EXPECT_EQ(board->Selected(), nullptr) << "black waits for white";
    Play(4, 1, 4, 3);
    EXPECT_EQ(GameState(), ChessGameState::Moving);
    EXPECT_FALSE(board->IsPlayingAI());
    // The two steps, 0.4 s and then 0.55 s in total, lie on either side of the half second after
    // which the side changes and input returns.
    Step(0.4f);
    EXPECT_FALSE(Gaming());
    Step(0.15f);
    ASSERT_TRUE(Gaming());
    EXPECT_FALSE(board->IsSideToMoveWhite());
    EXPECT_FALSE(LastTurn());
    Tap(3, 1);
    EXPECT_EQ(board->Selected(), nullptr) << "white waits for black";
    Tap(4, 6);
    EXPECT_EQ(board->Selected(), &ViewAt(4, 6));
}

TEST_F(ChessGameBoardTest, TapsWhileNotGamingDoNothing) {
    Start(LevelFromFen(kStart));
    Play(4, 1, 4, 3);
    Tap(3, 1);
    EXPECT_EQ(board->Selected(), nullptr);
}

// One castling by two taps on the first rank: first and second are the squares tapped in order,
// kingX and rookX the files where the pieces must end.
struct CastleCase {
    const char* name;
    Cell first, second;
    int kingX, rookX;
};

TEST_F(ChessGameBoardTest, CastlingByKingThenRookOrRookThenKingOnBothSides) {
    const CastleCase cases[] = {
        {"king, left rook", {4, 0}, {0, 0}, 2, 3},
        {"left rook, king", {0, 0}, {4, 0}, 2, 3},
        {"king, right rook", {4, 0}, {7, 0}, 6, 5},
        {"right rook, king", {7, 0}, {4, 0}, 6, 5},
    };
    for (const CastleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting anew for each case gives an unmoved king and unmoved rooks, without which
        // castling would be refused.
        Start(LevelFromFen("4k3/8/8/8/8/8/8/R3K2R"));
        const PieceId king = At(4, 0);
        // The king stands on file 4, so the rook is on whichever tapped square has another file:
        // taps on (0, 0) and (4, 0) give the rook on file 0. The ids are read before the taps
        // because the squares empty afterwards.
        const PieceId rook = At(c.first.x == 4 ? c.second.x : c.first.x, 0);
        Tap(c.first.x, c.first.y);
        EXPECT_EQ(Mark(c.first.x == 4 ? c.second.x : 4, 0), T::Castling);
        sent.clear();
        Tap(c.second.x, c.second.y);
        // No frame runs between the second tap and this check: castling changes the position at
        // once, unlike the slide that Play waits a frame for.
        EXPECT_EQ(At(c.kingX, 0), king);
        EXPECT_EQ(At(c.rookX, 0), rook);
        EXPECT_TRUE(Chess()._HistoricalRecords.back().ChessState.KingAndRook);
        EXPECT_TRUE(board->IsPlayingAI()) << "the computer's turn starts";
        EXPECT_EQ(Count(GameEvent::ChessUpdateTurn), 0);
        Step(1.2f);
        EXPECT_TRUE(Gaming());
    }
}

TEST_F(ChessGameBoardTest, NoCastlingOutOfCheck) {
    Start(LevelFromFen("4k3/8/8/8/8/8/4r3/R3K2R"));  // the rook on e2 checks
    Tap(4, 0);
    // In check, the king and rook do not pair up, so the second tap counts as an ordinary switch
    // to another own piece.
    Tap(0, 0);
    EXPECT_EQ(At(4, 0), Chess().userData.Board().WhiteKing());
    EXPECT_EQ(board->Selected(), &ViewAt(0, 0)) << "the rook is selected instead";
}

// ---- Moves ----------------------------------------------------------------------------------------

TEST_F(ChessGameBoardTest, AMoveIsMovingUntilHalfASecondAfterTheReply) {
    Start(LevelFromFen(kStart));
    sent.clear();
    Play(4, 1, 4, 3);
    EXPECT_EQ(GameState(), ChessGameState::Moving);
    ASSERT_EQ(Chess()._HistoricalRecords.size(), 1u);
    // This reference holds only until another record is appended, since the vector may reallocate.
    // The checks after the reply index the list again.
    const ChessHistoricalRecord& mine = Chess()._HistoricalRecords[0];
    EXPECT_FALSE(mine.ChessState.IsAiMove);
    EXPECT_FALSE(mine.ChessState.MoveState);
    EXPECT_TRUE(Piece(At(4, 3)).isMovedTwoSteps);
    EXPECT_TRUE(Cell(4, 1).MoveOld->ActiveSelf());
    EXPECT_TRUE(Cell(4, 3).MoveNew->ActiveSelf());
    ASSERT_EQ(Count(GameEvent::ChessUpdateTurn), 1);
    EXPECT_FALSE(std::any_cast<bool>(sent[0].arg)) << "the computer's turn shows";
    EXPECT_TRUE(board->IsPlayingAI());
    // The steps bracket two moments: 0.45 s and 0.55 s lie around the reply at 0.5 s, then 1.0 s
    // and 1.1 s around the return of input half a second after the reply.
    Step(0.45f);
    EXPECT_EQ(Chess()._HistoricalRecords.size(), 1u);
    Step(0.1f);
    ASSERT_EQ(Chess()._HistoricalRecords.size(), 2u) << "the reply 0.5 s after the move";
    EXPECT_TRUE(Chess()._HistoricalRecords[1].ChessState.IsAiMove);
    EXPECT_FALSE(Piece(At(4, 3)).isMovedTwoSteps) << "the reply clears the player's two-step flag";
    EXPECT_FALSE(board->IsPlayingAI());
    EXPECT_EQ(GameState(), ChessGameState::Moving);
    Step(0.45f);
    EXPECT_EQ(GameState(), ChessGameState::Moving);
    Step(0.1f);
    EXPECT_TRUE(Gaming());
    EXPECT_TRUE(LastTurn()) << "the player's turn shows";
    // The reply counts too, so one move by each side makes 2.
    EXPECT_EQ(State().UserMoveItemNumber, 2);
}

TEST_F(ChessGameBoardTest, RandomRepliesWaitTheirThinkTime) {
    Start(LevelFromFen(kStart), GameModel::Bot, GameDifficulty::Easy);
    Play(4, 1, 4, 3);
    // The scripted draw gives the shortest think time, so the reply is due at 0.5 + 0.5 = 1 s. The
    // checks at 0.9 s and 1.1 s lie on either side of it.
    Step(0.9f);
    EXPECT_EQ(Chess()._HistoricalRecords.size(), 1u) << "0.5 s, then at least 0.5 s of thought";
    Step(0.2f);
    EXPECT_EQ(Chess()._HistoricalRecords.size(), 2u);
}

TEST_F(ChessGameBoardTest, EnPassantTakesThePawnBelowAndIsRecorded) {
    Start(LevelFromFen(kStart), GameModel::Friend);
    // White brings a pawn to e5 while black plays a7-a6, then d7-d5 lands beside it in one double
    // step. Only directly after such a step may it be taken in passing, so that move has to come
    // last. A friend game lets the test choose black's moves.
    for (auto [fx, fy, tx, ty] : {std::array{4, 1, 4, 3}, {0, 6, 0, 5}, {4, 3, 4, 4}, {3, 6, 3, 4}}) {
        Play(fx, fy, tx, ty);
        Step(0.6f);
    }
    // The id is read while the pawn is still on d5, because the capture empties that square
    // although the white pawn lands on d6.
    const PieceId passed = At(3, 4);
    Tap(4, 4);
    EXPECT_TRUE(Dot(3, 5));
    Tap(3, 5);
    Frame();
    EXPECT_EQ(At(3, 4), kNoPiece);
    EXPECT_EQ(At(3, 5), ViewAt(3, 5).m_Chessman);
    EXPECT_FALSE(Chess().PieceView(passed)->Owner().ActiveSelf());
    const ChessHistoricalRecord& record = Chess()._HistoricalRecords.back();
    EXPECT_TRUE(record.ChessState.IsMoveTwo);
    EXPECT_EQ(record.NewItem, passed);
    EXPECT_EQ(TrayIcons(false), 1);
}

TEST_F(ChessGameBoardTest, ThePlayersPromotionWaitsForTheChoice) {
    Start(LevelFromFen("k7/6P1/8/8/8/8/8/K7"));
    Play(6, 6, 6, 7);
    ASSERT_EQ(Count(GameEvent::ChessPromotion), 1);
    EXPECT_TRUE(std::any_cast<bool>(sent.back().arg));
    // Three seconds are far more than the reply's half second, which shows that the turn is held
    // by the open choice and not merely slow.
    Step(3);
    EXPECT_EQ(Chess()._HistoricalRecords.size(), 1u) << "no reply before the choice";
    EXPECT_EQ(GameState(), ChessGameState::Moving);
    board->Promotion(ChessType::Queen);
    EXPECT_EQ(ViewAt(6, 7)._ChessType, ChessType::Queen);
    EXPECT_TRUE(Chess()._HistoricalRecords.back().ChessState.Promotion);
    // The queen on g8 attacks a8 along the empty eighth rank. The Checkmate mark stands for a
    // plain check as well: the king can still go to a7, and the game continues below.
    EXPECT_EQ(Mark(0, 7), T::Checkmate) << "the new queen checks";
    Step(1.2f);
    EXPECT_EQ(Chess()._HistoricalRecords.size(), 2u);
    EXPECT_TRUE(Gaming());
}

TEST_F(ChessGameBoardTest, TheComputersPawnIsAQueenBeforeInputReturns) {
    // Black's only move is b2-b1.
    Start(LevelFromFen("k7/p7/P1K5/4B3/8/8/1p6/8"));
    // The bishop goes from e5 to d6 and covers b8. The white king and the a6 pawn cover b7, and
    // the a7 pawn is blocked, which leaves black the step to b1 alone.
    Play(4, 4, 3, 5);
    Step(0.55f);
    ASSERT_EQ(Chess()._HistoricalRecords.size(), 2u);
    EXPECT_EQ(ViewAt(1, 0)._ChessType, ChessType::Pawn);
    bool queenFirst = false;
    // The listener looks at the piece at the very moment input returns. A check after the Step
    // could not tell whether the promotion came before or after the event.
    fw::OnEvent check = [&](int, fw::EventParams) { queenFirst = ViewAt(1, 0)._ChessType == ChessType::Queen; };
    fw::EnumEventSystem::S().Register(GameEvent::ChessGaming, check);
    Step(0.5f);
    // The listener captures a local variable by reference, so it has to be removed before the test
    // body ends.
    fw::EnumEventSystem::S().UnRegister(GameEvent::ChessGaming, check);
    EXPECT_TRUE(Gaming());
    EXPECT_TRUE(queenFirst);
    EXPECT_FALSE(ViewAt(1, 0)._isWhite);
}

// ---- Results --------------------------------------------------------------------------------------

struct OutcomeCase {
    const char* name;
    const char* fen;
    GameModel model;
    GameType type;
    // Each entry is from x, from y, to x, to y, counted from 0: {7, 0, 7, 7} is h1-h8.
    std::vector<std::array<int, 4>> moves;
    // Results are seen from white's side, also between friends: a mate by black is Failed.
    ChessGameState result;
    float within;  // seconds after the last move
};

TEST_F(ChessGameBoardTest, Outcomes) {
    // In the first case, the rook on h8 checks along the rank while the b6 king covers a7 and b7.
    // In the stalemate, the queen on b6 and the king on c7 take a7, b7 and b8 without attacking
    // a8; that result needs about 1 s instead of 0.5 s. The third position has no black king and a
    // blocked pawn. The friend games end with queen moves to h5 and h4, and the last puzzle spends
    // its single move on h2.
    const OutcomeCase cases[] = {
        {"mate of the computer", "k7/8/1K6/8/8/8/8/7R", GameModel::Bot, GameType::Chess, {{7, 0, 7, 7}}, ChessGameState::Finished, 0.55f},
        {"stalemate of the computer", "k7/2K5/8/8/8/8/8/1Q6", GameModel::Bot, GameType::Chess, {{1, 0, 1, 5}}, ChessGameState::Draw, 1.05f},
        {"no king to defend", "8/p7/P7/8/8/8/8/K6R", GameModel::Bot, GameType::Chess, {{7, 0, 7, 1}}, ChessGameState::Finished, 0.55f},
        {"white mates a friend", kStart, GameModel::Friend, GameType::Chess,
         {{4, 1, 4, 3}, {5, 6, 5, 5}, {3, 1, 3, 3}, {6, 6, 6, 4}, {3, 0, 7, 4}}, ChessGameState::Finished, 0.55f},
        {"black mates a friend", kStart, GameModel::Friend, GameType::Chess,
         {{5, 1, 5, 2}, {4, 6, 4, 4}, {6, 1, 6, 3}, {3, 7, 7, 3}}, ChessGameState::Failed, 0.55f},
        {"a puzzle mated", "k7/8/1K6/8/8/8/8/7R", GameModel::None, GameType::ChessPuzzle, {{7, 0, 7, 7}}, ChessGameState::Finished, 0.55f},
        {"a puzzle out of moves", "k7/8/1K6/8/8/8/8/7R", GameModel::None, GameType::ChessPuzzle, {{7, 0, 7, 1}}, ChessGameState::Failed, 0.55f},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChessGameData level = LevelFromFen(c.fen);
        level.MoveCount = 1;
        level.HintMoves = {{Item(7, 0), Item(7, 7)}};
        Start(level, c.model, GameDifficulty::Hard, c.type);
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            const auto [fx, fy, tx, ty] = c.moves[i];
            Play(fx, fy, tx, ty);
            // No wait follows the last move, because the time to the result is measured from it.
            if (i + 1 < c.moves.size()) Step(0.6f);
        }
        // With a limit of 0.55 s the state is checked at 0.4 s and 0.6 s; with 1.05 s, at 0.9 s
        // and 1.1 s. A result that comes too early fails as well as one that comes late.
        Step(c.within - 0.15f);
        EXPECT_NE(GameState(), c.result) << "not before its time";
        Step(0.2f);
        EXPECT_EQ(GameState(), c.result);
        Step(1);
        EXPECT_EQ(GameState(), c.result) << "and for good";
    }
}

TEST_F(ChessGameBoardTest, AWinCountsAndDeletesTheSave) {
    Start(LevelFromFen("k7/8/1K6/8/8/8/8/7R"));
    std::filesystem::create_directories(SaveFile().parent_path());
    ASSERT_TRUE(board->SaveGame());
    // The earlier count is read first, so the test asks for an increase of one whatever the stored
    // number was.
    const int wins = State().GetAIDifficultyNumber(3);
    Play(7, 0, 7, 7);
    Step(0.6f);
    EXPECT_EQ(GameState(), ChessGameState::Finished);
    EXPECT_EQ(State().GetAIDifficultyNumber(3), wins + 1);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    Step(0.5f);
    EXPECT_FALSE(board->white_View->Owner().ActiveSelf());
}

// ---- Undo and hints -------------------------------------------------------------------------------

TEST_F(ChessGameBoardTest, UndoTakesBackMoveAndReplyAndIgnoresTapsMeanwhile) {
    Start(LevelFromFen(kStart));
    const PieceId pawn = At(4, 1);
    Play(4, 1, 4, 3);
    Step(1.2f);
    ASSERT_TRUE(Gaming());
    sent.clear();
    board->Undo();
    EXPECT_TRUE(board->IsUndoing());
    EXPECT_FALSE(board->CanHint());
    Tap(3, 1);
    EXPECT_EQ(board->Selected(), nullptr) << "taps wait for the undo";
    Step(0.6f);
    EXPECT_FALSE(board->IsUndoing());
    EXPECT_TRUE(Gaming());
    EXPECT_EQ(Count(GameEvent::ChessUpdateUndo), 1);
    // The same id stands on e2 again: undo moves the existing piece back and does not create a new
    // one.
    EXPECT_EQ(At(4, 1), pawn);
    EXPECT_FALSE(board->CanUndo());
    EXPECT_EQ(State().UserMoveItemNumber, 0);
    // One undo counts once, although it removed two moves, the player's and the reply.
    EXPECT_EQ(State().UserBackNumber(), 1);
    board->Undo();
    EXPECT_FALSE(board->IsUndoing()) << "nothing to take back";
}

TEST_F(ChessGameBoardTest, PuzzleHintsGiveStepOneStepTwoThenNothing) {
    StartPuzzle("k7/8/8/8/8/8/8/K6R", 2, {{Item(7, 0), Item(7, 1)}, {Item(7, 1), Item(7, 7)}});
    ASSERT_TRUE(board->CanHint());
    board->Hint();
    EXPECT_EQ(Mark(7, 0), T::Hint);
    EXPECT_EQ(Mark(7, 1), T::Hint);
    EXPECT_FALSE(board->CanHint()) << "the marks show";
    // The move follows the first step exactly, so the next hint can go on to step two without
    // taking anything back.
    Play(7, 0, 7, 1);
    Step(1.2f);
    ASSERT_TRUE(Gaming());
    ASSERT_TRUE(board->CanHint());
    board->Hint();
    EXPECT_EQ(board->TipsShown(), 2);
    EXPECT_EQ(Mark(7, 7), T::Hint);
    board->Hint();
    EXPECT_EQ(board->TipsShown(), 2) << "every step was shown";
}

TEST_F(ChessGameBoardTest, AnOffPathHintTakesEverythingBackAndMarksStepOne) {
    StartPuzzle("k7/8/8/8/8/8/8/K6R", 2, {{Item(7, 0), Item(7, 1)}, {Item(7, 1), Item(7, 7)}});
    const PieceId rook = At(7, 0);
    // The rook goes to g1 although the first step asks for h2. From here the solution no longer
    // fits the position, and a hint has to restore the start first.
    Play(7, 0, 6, 0);
    Step(1.2f);
    ASSERT_TRUE(Gaming());
    EXPECT_EQ(board->MoveCount(), 1);
    board->Hint();
    EXPECT_TRUE(board->IsUndoing());
    Tap(0, 0);
    EXPECT_EQ(board->Selected(), nullptr);
    Step(0.6f);
    EXPECT_FALSE(board->IsUndoing());
    EXPECT_EQ(At(7, 0), rook);
    EXPECT_TRUE(Chess()._HistoricalRecords.empty());
    // The move spent off the path is given back: the count goes from 2 to 1 and returns to 2.
    EXPECT_EQ(board->MoveCount(), 2);
    EXPECT_EQ(board->TipsShown(), 1);
    // The marks for step one are checked a little after the undo has ended, not in the same
    // moment.
    Step(0.1f);
    EXPECT_EQ(Mark(7, 0), T::Hint);
    EXPECT_EQ(Mark(7, 1), T::Hint);
    EXPECT_TRUE(board->TipsShowing());
}

TEST_F(ChessGameBoardTest, AComputerHintMarksAMoveAndIsRefusedDuringTheReply) {
    // The queen stands next to the king with nothing defending it, so the search prefers the
    // capture, and its two squares, e1 and d1, are marked without a wait.
    Start(LevelFromFen("4k3/8/8/8/8/8/8/3qK3"));  // the queen on d1 can be taken
    board->Hint();
    EXPECT_TRUE(board->UsedHint());
    EXPECT_EQ(Mark(4, 0), T::Hint);
    EXPECT_EQ(Mark(3, 0), T::Hint);
    Play(4, 0, 3, 0);
    EXPECT_FALSE(board->CanHint()) << "while the computer thinks";
}

// ---- Closing --------------------------------------------------------------------------------------

TEST_F(ChessGameBoardTest, AClosedBoardRunsNothingMore) {
    // The time is how long to wait after the last move: 0.2 s is before the half second at which a
    // reply or a result is due, and 1.3 s is after input has returned, so an undo can begin.
    const std::vector<std::pair<const char*, float>> moments = {{"reply", 0.2f}, {"undo", 1.3f}, {"result", 0.2f}};
    for (const auto& [what, when] : moments) {
        SCOPED_TRACE(what);
        if (std::string(what) == "result") {
            Start(LevelFromFen(kStart), GameModel::Friend);
            for (auto [fx, fy, tx, ty] : {std::array{5, 1, 5, 2}, {4, 6, 4, 4}, {6, 1, 6, 3}}) {
                Play(fx, fy, tx, ty);
                Step(0.6f);
            }
            Play(3, 7, 7, 3);
        } else {
            Start(LevelFromFen(kStart));
            Play(4, 1, 4, 3);
        }
        Step(when);
        if (std::string(what) == "undo") {
            ASSERT_TRUE(Gaming());
            board->Undo();
            // Leaves the undo half done when the board is destroyed, since it takes more than this
            // tenth of a second.
            Step(0.1f);
        }
        const std::size_t records = Chess()._HistoricalRecords.size();
        const ChessGameState state = GameState();
        engine::DestroyImmediate(boardObject);
        // Cleared after the destruction, so only events sent by something still running count. The
        // following three seconds are longer than the delays of a reply, an undo or a result.
        sent.clear();
        Step(3);
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(GameState(), state);
        // The state lives in the chess context and can be read without the board. The check is an
        // upper bound: a record added after closing would mean that a late move was still played.
        EXPECT_LE(Chess()._HistoricalRecords.size(), records);
        // The next pass needs a live board, as the old pointers are no longer valid.
        MakeBoard();
    }
}

}  // namespace
}  // namespace games::chess::test
