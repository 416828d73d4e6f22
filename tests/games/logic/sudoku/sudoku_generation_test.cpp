/*
 * Checks how SudokuHelper::GenerateGamePuzzle hands a puzzle from a worker thread to the main
 * thread. Each test passes its own maker function, so the puzzle is known and no real generation
 * runs. The maker works on the pool, and the result is published and announced by SudokuCreated
 * while the fixture steps the runtime. The helper's counters are static and outlive a test, so the
 * tests compare them with values read earlier.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/async/task_scheduler.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "games/logic/sudoku/sudoku_helper.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "tests/games/logic/sudoku/sudoku_fixtures.h"

namespace games::sudoku {
namespace {

// Records what a SudokuCreated handler sees: how often it ran, on which thread, and the board the
// helper held at that moment. The board is read inside the handler to show that publishing comes
// before the event.
struct Listener {
    int created = 0;
    std::thread::id thread;
    std::optional<Grid> board;

    void OnCreated(int, fw::EventParams) {
        ++created;
        thread = std::this_thread::get_id();
        board = SudokuHelper::Board();
    }
};

class SudokuGenerationThreadedTest : public ::testing::Test {
protected:
    SudokuGenerationThreadedTest() { hub::Bus().Register(hub::GameEvent::SudokuCreated, fw::OnEvent::Bind(&listener, &Listener::OnCreated)); }
    ~SudokuGenerationThreadedTest() override {
        // The bus outlives the fixture and holds a pointer to listener, so the handler has to go
        // before that member is destroyed. An equal binding identifies it.
        hub::Bus().UnRegister(hub::GameEvent::SudokuCreated, fw::OnEvent::Bind(&listener, &Listener::OnCreated));
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(1.0f / 60);
            // The virtual clock does not wait for real work, so each frame offers the pool thread
            // a chance to run.
            std::this_thread::yield();
        }
    }

    engine::Runtime runtime;
    // Declared after runtime, so the runtime exists when the object is created.
    engine::SceneObject& owner = engine::SceneObject::Create("owner");
    Listener listener;
};

TEST_F(SudokuGenerationThreadedTest, WorkRunsOnAPoolThreadAndTheResultArrivesOnTheMainThread) {
    // Written on the pool thread and read on the main one, hence atomic.
    std::atomic<bool> workedOffMain{false};
    std::atomic<int> asked{0};
    const std::thread::id main = std::this_thread::get_id();
    SudokuHelper::GenerateGamePuzzle(hub::GameDifficulty::Medium, {}, [&](const PuzzleOrder& order) {
                                 workedOffMain = std::this_thread::get_id() != main;
                                 asked = order.emptyCells;
                                 return MadePuzzle{test::kSolution, test::kTwoSolutions};
                             })
        .Forget(owner);
    const int generation = SudokuHelper::Started();
    // Even if the maker has already finished, its result is delivered only by stepping the
    // runtime.
    EXPECT_EQ(listener.created, 0);
    // Ends at the first event, with 2000 frames as the limit so that a lost result fails the test
    // instead of hanging it.
    for (int i = 0; i < 2000 && listener.created == 0; ++i) Run(1);
    ASSERT_EQ(listener.created, 1);
    EXPECT_TRUE(workedOffMain);
    EXPECT_EQ(listener.thread, main);
    // A Medium puzzle asks for 45 to 49 cleared cells.
    EXPECT_GE(asked.load(), 45);
    EXPECT_LE(asked.load(), 49);
    EXPECT_EQ(listener.board, test::kSolution);
    EXPECT_EQ(SudokuHelper::Puzzle(), test::kTwoSolutions);
    EXPECT_EQ(SudokuHelper::Published(), generation);
}

TEST_F(SudokuGenerationThreadedTest, AFailedGenerationPublishesAndSendsNothing) {
    const int published = SudokuHelper::Published();
    SudokuHelper::GenerateGamePuzzle(hub::GameDifficulty::Easy, {}, [](const PuzzleOrder&) -> MadePuzzle {
                                 throw std::runtime_error("no puzzle");
                             })
        .Forget(owner);
    // Half a virtual second for an event that must not come.
    Run(30);
    EXPECT_EQ(listener.created, 0);
    EXPECT_EQ(SudokuHelper::Published(), published);
}

TEST_F(SudokuGenerationThreadedTest, AGenerationEndsUnpublishedWithItsOwner) {
    const int published = SudokuHelper::Published();
    engine::SceneObject& page = engine::SceneObject::Create("page");
    SudokuHelper::GenerateGamePuzzle(hub::GameDifficulty::Easy, {}, [](const PuzzleOrder&) {
                                 return MadePuzzle{test::kSolution, test::kTwoSolutions};
                             })
        .Forget(page);
    // The owner goes before a single frame has run, so the result cannot have been delivered yet.
    engine::DestroyImmediate(&page);
    Run(30);
    EXPECT_EQ(listener.created, 0);
    EXPECT_EQ(SudokuHelper::Published(), published);
}

}  // namespace
}  // namespace games::sudoku
