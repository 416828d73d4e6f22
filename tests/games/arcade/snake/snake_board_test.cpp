// The snake board from the shipped templates on a scripted clock: the start and growth as tiles,
// the head's glide and the pieces' facing, taps turning by the side of the head, the foods' tiles,
// and a collision ending the game with the snake unmoved.
#include "tests/games/arcade/snake/snake_world.h"

namespace games::snake::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;

bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

class SnakeBoardTest : public SnakeWorld {
protected:
    engine::Vector3 LocalOf(const SnakeTile* tile) const { return tile->GetTransform().LocalPosition(); }
    engine::Vector3 CentreOf(SnakeCell cell) const {
        const engine::Vector2 p = board->CellPosition(cell);
        return {p.x, p.y, 0};
    }
    std::vector<int> States() const {
        std::vector<int> out;
        for (const auto& tile : board->SnakeTiles()) out.push_back(tile ? tile->State() : -1);
        return out;
    }
};

TEST_F(SnakeBoardTest, TheSnakeStartsOnItsDifficultysCellAndGrowsToTheHeadAndThreePieces) {
    struct Case {
        GameDifficulty difficulty;
        SnakeCell start;
        std::size_t foods;
        bool easyShown;
    };
    for (const Case& c : {Case{GameDifficulty::Easy, {2, 10}, 3, true}, Case{GameDifficulty::Hard, {2, 11}, 2, false}}) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        ASSERT_NE(Open(c.difficulty), nullptr);
        EXPECT_EQ(panel->gameState, GameState::Gaming);
        EXPECT_EQ(Shown(board->easy.Get()), c.easyShown);
        EXPECT_EQ(Shown(board->hard.Get()), !c.easyShown);
        ASSERT_EQ(board->SnakeTiles().size(), 1u);
        EXPECT_EQ(Game().Head(), c.start);
        EXPECT_EQ(LocalOf(board->SnakeTiles()[0].Get()), CentreOf(c.start));
        EXPECT_EQ(board->HeadTile()->State(), SnakeStateSnakeHead);
        EXPECT_EQ(board->FoodTiles().size(), c.foods);
        for (std::size_t i = 0; i < c.foods; ++i) {
            EXPECT_EQ(board->FoodTiles()[i]->State(), SnakeStateFood);
            EXPECT_EQ(LocalOf(board->FoodTiles()[i].Get()), CentreOf(Game().Foods()[i]));
        }

        Steps(3);
        EXPECT_EQ(States(), (std::vector<int>{SnakeStateNormal, SnakeStateSnakeBody, SnakeStateSnakeBody, SnakeStateSnakeTail}));
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(LocalOf(board->SnakeTiles()[i].Get()), CentreOf({c.start.x + 3 - static_cast<int>(i), c.start.y}));
            EXPECT_EQ(board->SnakeTiles()[i]->Facing(), SnakeDirectionRight);
        }
        EXPECT_EQ(board->SnakeTiles()[0]->Owner().Parent(), &board->snakeHead->Owner());
        EXPECT_EQ(board->SnakeTiles()[1]->Owner().Parent(), &board->snake->Owner());

        // One frame into the next step the head glides from half a cell behind its cell.
        Frames(1);
        const float c1 = kFrame / board->StepSeconds() * 64 - 32;
        const engine::Vector3 head = CentreOf(Game().Head());
        EXPECT_EQ(LocalOf(board->HeadTile()), (engine::Vector3{head.x + c1, head.y, 0}));
        EXPECT_EQ(GameErrors(), std::vector<std::string>{});
        Mgr().ClosePanel<SnakePanel>();
        Advance(0.3f);
    }
}

TEST_F(SnakeBoardTest, FramesSlowerThanAStepKeepTheHeadByItsCell) {
    ASSERT_NE(Open(GameDifficulty::Hard), nullptr);
    for (int i = 1; i <= 3; ++i) {
        m_Runtime.Step(0.3f);
        EXPECT_EQ(Game().Head(), (SnakeCell{2 + i, 11})) << "one step a frame";
        const engine::Vector3 head = CentreOf(Game().Head());
        EXPECT_EQ(LocalOf(board->HeadTile()), (engine::Vector3{head.x + 32, head.y, 0}));
    }
}

TEST_F(SnakeBoardTest, TapsTurnTheSnakeToTheSideOfTheHeadTheyFallOn) {
    ASSERT_NE(Open(), nullptr);
    Steps(3);
    // Level with the head while moving sideways: Down. The pieces then face the one before.
    TapAt(NearHead(-200, 0));
    Steps(1);
    EXPECT_EQ(Game().Direction(), SnakeDirectionDown);
    EXPECT_EQ(Game().Head(), (SnakeCell{5, 11}));
    EXPECT_EQ(board->HeadTile()->Facing(), SnakeDirectionDown);
    EXPECT_EQ(board->SnakeTiles()[1]->Facing(), SnakeDirectionDown);
    EXPECT_EQ(board->SnakeTiles()[2]->Facing(), SnakeDirectionRight);
    // In line with the head while moving down: Left; a tap to the right after it in the same
    // step decides.
    TapAt(NearHead(0, 300));
    EXPECT_EQ(Game().NextDirection(), SnakeDirectionLeft);
    TapAt(NearHead(40, 300));
    Steps(1);
    EXPECT_EQ(Game().Head(), (SnakeCell{6, 11}));
    // Paused: no steps, but a tap above the head turns at the first step after resuming.
    panel->OnPauseClick();
    TapAt(NearHead(0, 100));
    Steps(4);
    EXPECT_EQ(Game().Head(), (SnakeCell{6, 11}));
    panel->OnPauseClick();
    Steps(1);
    EXPECT_EQ(Game().Head(), (SnakeCell{6, 10}));
    EXPECT_EQ(board->HeadTile()->Facing(), SnakeDirectionUp);
}

TEST_F(SnakeBoardTest, ACollisionEndsTheGameWithTheSnakeWhereItWas) {
    // Right, down, left, then up into the tail's cell.
    ASSERT_NE(Open(), nullptr);
    Steps(3);
    TapAt(NearHead(0, -100));
    Steps(1);
    TapAt(NearHead(-100, 0));
    Steps(1);
    TapAt(NearHead(0, 100));
    const std::vector<SnakeCell> before = Game().Cells();
    std::vector<engine::Vector3> places;
    for (const auto& tile : board->SnakeTiles()) places.push_back(LocalOf(tile.Get()));
    Steps(1);
    EXPECT_TRUE(Game().Over());
    EXPECT_EQ(panel->gameState, GameState::Finished);
    EXPECT_EQ(Game().Cells(), before);
    for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(LocalOf(board->SnakeTiles()[i].Get()), places[i]);
    EXPECT_TRUE(Shown(&board->HeadTile()->star->Owner())) << "the hit flash";
    Frames(16);
    EXPECT_FALSE(Shown(&board->HeadTile()->star->Owner())) << "gone after 0.35 s";
    EXPECT_EQ(Game().Cells(), before) << "no steps once Finished";
}

TEST_F(SnakeBoardTest, AFoodEatenGrowsTheSnakeBurstsAndMovesItsTile) {
    ASSERT_NE(Open(GameDifficulty::Easy, {{7, 10}, {0, 0}, {12, 0}, {4, 4}}), nullptr);
    Steps(5);
    EXPECT_EQ(Game().Cells().size(), 5u);
    EXPECT_EQ(board->SnakeTiles().size(), 5u);
    EXPECT_EQ(board->SnakeTiles().back()->State(), SnakeStateSnakeTail);
    EXPECT_EQ(Game().Foods(), (std::vector<SnakeCell>{{0, 0}, {12, 0}, {4, 4}}));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(LocalOf(board->FoodTiles()[i].Get()), CentreOf(Game().Foods()[i]));
    EXPECT_EQ(board->foods->Owner().ChildCount(), 4) << "three foods and the burst";
    Frames(40);
    EXPECT_EQ(board->foods->Owner().ChildCount(), 3) << "the burst is gone after a second";
}

}  // namespace
}  // namespace games::snake::test
