// Boards of pooled tiles: layout, scale to fit, hit test, regeneration and recycling, node fades.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "hub/base/game_board_utilities.h"
#include "hub/base/square_grid.h"

namespace {

// A tile that counts its resets.
class CountingNode : public hub::SquareNode {
    // Declares StaticType(), which is defined below the class.
    TOVEX_COMPONENT_TYPE()
public:
    // Shared by every tile of every board, so the fixture's constructor sets it back to zero
    // before each test.
    static inline int s_Resets = 0;
    // The base reset still runs, so counting does not change what recycling does to a tile.
    void Reset() override {
        SquareNode::Reset();
        ++s_Resets;
    }
};

const engine::TypeInfo& CountingNode::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<CountingNode>("GridTestCountingNode", &hub::SquareNode::StaticType());
    return info;
}

// Anchors and pivot all sit at the centre with a zero offset, so the object starts on its parent's
// centre. The cast holds because CreateWith was given RectTransform.
engine::SceneObject& RectObject(const char* name, engine::Vector2 size, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = engine::SceneObject::CreateWith<engine::RectTransform>(name, parent);
    static_cast<engine::RectTransform&>(o.GetTransform()).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    return o;
}

class GridTest : public testing::Test {
protected:
    // The holder is switched off so the template tile under it is inactive in the scene. The node
    // component goes on before the pool is registered, so the copies carry it.
    GridTest() {
        CountingNode::s_Resets = 0;
        m_Holder.SetActive(false);
        m_Tile.AddComponent<CountingNode>();
        fw::SceneObjectPoolMgr::S()->AddPool("tiles", &m_Tile, 0, 0);
    }
    hub::SquareGrid& MakeGrid(engine::Vector2 size) {
        return RectObject("Grid", size).AddComponent<hub::SquareGrid>();
    }

    // Order matters here: the runtime is constructed before the first scene object, and the holder
    // before the tile whose initialiser takes its address.
    engine::Runtime m_Runtime;
    engine::SceneObject& m_Holder = engine::SceneObject::Create("Holder");
    engine::SceneObject& m_Tile = RectObject("tile", {100, 100}, &m_Holder);
    engine::LogCapture m_Log;
};

TEST_F(GridTest, TilesSitAtTheirCellCentresAroundTheGridCentre) {
    hub::SquareGrid& one = MakeGrid({100, 100});
    auto single = one.GenerateGrid<CountingNode>("tiles", 1, 1);
    ASSERT_EQ(single.size(), 1u);
    ASSERT_EQ(single[0].size(), 1u);
    EXPECT_EQ(single[0][0]->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(single[0][0]->Owner().Name(), "0-0");

    hub::SquareGrid& grid = MakeGrid({400, 300});
    // Set before GenerateGrid, which is where the tiles take over the board's layer.
    grid.Owner().SetLayer(5);
    auto rows = grid.GenerateGrid<CountingNode>("tiles", 3, 4);
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[2].size(), 4u);
    EXPECT_EQ(rows[1][2]->Owner().Layer(), 5) << "a pooled copy is drawn on the board's layer";
    EXPECT_FLOAT_EQ(grid.tileWidth, 100);
    EXPECT_FLOAT_EQ(grid.tileHeight, 100);
    // Row 0 is the bottom row and column 0 the left one. With 4 columns of 100 the first centre is
    // at -(4 - 1) / 2 * 100 = -150, and with 3 rows at -(3 - 1) / 2 * 100 = -100.
    const engine::Vector3 first = rows[0][0]->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(first.x, -1.5f * grid.tileWidth);
    EXPECT_FLOAT_EQ(first.y, -1.0f * grid.tileHeight);
    EXPECT_EQ(rows[2][3]->Owner().Name(), "2-3");
    EXPECT_EQ(&rows[2][3]->GetTransform().Parent()->Owner(), &grid.Owner());
    EXPECT_EQ(grid.BaseNodes().size(), 12u);
}

TEST_F(GridTest, TilesTakeTheGridsLayerWhateverThePoolGaveThem) {
    // The child joins the template before any copy is made, so each tile has a descendant and the
    // test shows that the layer reaches below the tile's root.
    RectObject("child", {10, 10}, &m_Tile);
    m_Tile.SetLayer(0);
    hub::SquareGrid& grid = MakeGrid({200, 100});
    grid.Owner().SetLayer(5);
    for (const auto& row : grid.GenerateGrid<CountingNode>("tiles", 1, 2)) {
        for (CountingNode* tile : row) {
            EXPECT_EQ(tile->Owner().Layer(), 5);
            EXPECT_EQ(tile->GetTransform().GetChild(0)->Owner().Layer(), 5);
        }
    }
}

TEST_F(GridTest, HitTestIncludesEdgesAndPrefersTheLowerLeftCell) {
    hub::SquareGrid& grid = MakeGrid({400, 300});
    grid.GenerateGrid<CountingNode>("tiles", 3, 4);
    // In a cell, x is the row and y the column, the reverse of the point's axes. The board spans
    // -200 to 200 across and -150 to 150 up, so (-99, -51) lies 101 from the left and 99 from the
    // bottom: column 1, row 0.
    struct Case {
        engine::Vector2 point;
        hub::GridCell cell;
    };
    const Case cases[] = {
        {{-150, -100}, {0, 0}},  // centre of (0, 0)
        {{-100, -100}, {0, 0}},  // edge shared by (0, 0) and (0, 1)
        {{-100, -50}, {0, 0}},   // corner of four cells
        {{-99, -51}, {0, 1}},
        {{150, 100}, {2, 3}},
        {{200, 150}, {2, 3}},    // outer corner, edge included
        {{201, 0}, hub::kNoCell},
        {{0, -151}, hub::kNoCell},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.GetTouchNodeV2(c.point), c.cell) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(GridTest, ASmallerSecondBoardLeavesNoCellOfTheFirstReachable) {
    hub::SquareGrid& grid = MakeGrid({400, 400});
    grid.GenerateGrid<CountingNode>("tiles", 4, 4);
    // No Recycle comes between the two boards: nodeList is replaced by the new 2 by 2 layout,
    // while BaseNodes keeps the old tiles too, 16 + 4 = 20.
    grid.GenerateGrid<CountingNode>("tiles", 2, 2);
    ASSERT_EQ(grid.nodeList.size(), 2u);
    // Samples run from -199 to 181 in steps of 20 on both axes, which puts 25 points inside each
    // 100-unit cell of the first board and none on an edge.
    for (float x = -199; x < 200; x += 20) {
        for (float y = -199; y < 200; y += 20) {
            const hub::GridCell cell = grid.GetGridCellAt({x, y});
            EXPECT_TRUE(cell == hub::kNoCell || (cell.x < 2 && cell.y < 2));
        }
    }
    EXPECT_EQ(grid.BaseNodes().size(), 20u) << "both boards' tiles wait for Recycle";
}

TEST_F(GridTest, RecycleResetsEveryTileAndReturnsItToThePool) {
    hub::SquareGrid& grid = MakeGrid({400, 300});
    auto rows = grid.GenerateGrid<CountingNode>("tiles", 3, 4);
    // Gives one tile a canvas of its own, so the checks after Recycle can show that it is taken
    // away again.
    rows[1][1]->ShowCanvasTop();
    ASSERT_NE(rows[1][1]->OwnCanvas(), nullptr);
    fw::SceneObjectPool& pool = *fw::SceneObjectPoolMgr::S()->group().GetPool("tiles");
    // Read while all 12 tiles are in use. After Recycle the idle count must equal it, which means
    // no tile was lost, and the second board must leave it unchanged.
    const int created = pool.createCount();
    grid.Recycle();
    EXPECT_EQ(CountingNode::s_Resets, 12);
    EXPECT_TRUE(grid.BaseNodes().empty());
    EXPECT_EQ(pool.currentCount(), created);
    // The row pointers stay usable here because recycled tiles go back to the pool instead of
    // being destroyed.
    EXPECT_EQ(rows[1][1]->OwnCanvas(), nullptr);
    EXPECT_FLOAT_EQ(rows[1][1]->CG().Alpha(), 0);

    grid.GenerateGrid<CountingNode>("tiles", 3, 4);
    EXPECT_EQ(pool.createCount(), created) << "a warm pool makes nothing new";
}

TEST_F(GridTest, AMissingPoolLogsAndReturnsNothing) {
    hub::SquareGrid& grid = MakeGrid({400, 300});
    // A failed call has to leave nodeList empty as well as the result, and the log line must name
    // the pool that was asked for.
    auto rows = grid.GenerateGrid<CountingNode>("nowhere", 3, 4);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(grid.nodeList.empty());
    EXPECT_TRUE(m_Log.Contains("nowhere"));
}

TEST(GameBoardUtilitiesTest, WidthFitsUnlessTheRowsOverhangByMoreThanHalfAUnit) {
    // 4 columns of 100-unit tiles in 200 units: width scale 0.5, so 3 rows stand 150 tall.
    const engine::Rect tile{0, 0, 100, 100};
    struct Case {
        float maxHeight;
        float scale;
    };
    // Three unscaled rows stand 300 tall. At 149.4 the 150-unit board overhangs by 0.6, so the
    // scale becomes 149.4 / 300 = 0.498; at 90 it becomes 90 / 300 = 0.3.
    const Case cases[] = {
        {400, 0.5f},            // plenty of room
        {149.6f, 0.5f},         // 0.4 over: tolerated
        {149.5f, 0.5f},         // exactly 0.5 over: tolerated
        {149.4f, 149.4f / 300}, // more: the height decides
        {90, 0.3f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(hub::GameBoardUtilities::GetActiveTileScaleByHeight({0, 0, 200, c.maxHeight}, tile, 4, 3),
                        c.scale)
            << c.maxHeight;
    }
    // Two tiles of 100 in 2000 units would allow a scale of 10, which is capped at 1.
    EXPECT_FLOAT_EQ(hub::GameBoardUtilities::GetActiveTileScaleByHeight({0, 0, 2000, 2000}, tile, 2, 2), 1)
        << "never above 1";
}

TEST_F(GridTest, FadeOfNoDurationTakesARandomOneBetweenAFifthAndOneSecond) {
    hub::NodeBase& node = RectObject("Node", {10, 10}).AddComponent<hub::NodeBase>();
    // The duration is random, so many draws are checked against the range: 0.2 may occur, 1 may
    // not. Fade returns the duration it chose.
    for (int i = 0; i < 50; ++i) {
        const float d = node.Fade(0, 1, 0);
        EXPECT_GE(d, 0.2f);
        EXPECT_LT(d, 1.0f);
    }
    const float d = node.Fade(0, 1, 0);
    // The start value is applied at once, before any frame has run.
    EXPECT_FLOAT_EQ(node.CG().Alpha(), 0);
    // 110 frames of 10 ms make 1.1 s, longer than the longest possible duration, so the fade is
    // over whichever value was drawn. The earlier fades on this node must not disturb the end
    // value.
    for (int i = 0; i < 110; ++i) m_Runtime.Step(0.01f);
    EXPECT_FLOAT_EQ(node.CG().Alpha(), 1) << "duration " << d;
}

}  // namespace

// A piece anchored at a corner of a scaled, moved parent lands with its pivot on the world point.
TEST_F(GridTest, AnchoredPositionPutsThePivotOnAWorldPoint) {
    engine::SceneObject& board = RectObject("Board", {400, 400});
    board.GetTransform().SetLocalPosition({30, -20, 0});
    board.GetTransform().SetLocalScale({2, 2, 1});
    engine::SceneObject& piece = RectObject("Piece", {50, 50}, &board);
    auto& rect = static_cast<engine::RectTransform&>(piece.GetTransform());
    rect.Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 10}, {50, 50});
    // Relative to the board's centre the target is (130 - 30, 80 + 20) = (100, 100), or (50, 50)
    // once the scale of 2 is divided out. Measured from the lower left anchor, 200 units away on
    // each axis, that makes an anchored position of (250, 250).
    const engine::Vector3 target{130, 80, 0};
    rect.SetAnchoredPosition(hub::GameBoardUtilities::AnchoredPositionFor(rect, target));
    const engine::Vector3 at = rect.Position();
    EXPECT_NEAR(at.x, target.x, 1e-3);
    EXPECT_NEAR(at.y, target.y, 1e-3);
}
