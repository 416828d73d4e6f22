/*
 * Scrolls lists of 100-unit cells and checks which indices have a live cell, where the content
 * rests and how many cells the pool holds. Each test builds a list with Make, fills it through
 * RefillCells or an InitOnStart component, then steps the runtime, since much of the filling and
 * settling happens frame by frame. Live cells are the half-open range from itemTypeStart to
 * itemTypeEnd. The update delegate logs each index it is given into m_Updated, so the tests can
 * compare the order of binding as well as the count.
 */
#include "framework/ui/loop_scroll/list_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "framework/runtime/pools/scene_object_pool.h"
#include "framework/runtime/pools/scene_object_pool_group.h"
#include "framework/ui/loop_scroll/init_on_start.h"

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// The cast is unchecked: the object must have been created with a RectTransform, as Make does.
RectTransform& Rect(SceneObject& o) { return static_cast<RectTransform&>(o.GetTransform()); }

// A 400 x 500 view (its own rect, centred on the origin) whose content grows from the top
// (vertical) or the left (horizontal) by its layout group; cells are 100 units along the axis.
class LoopScrollTest : public testing::Test {
protected:
    // Builds the list without filling it, so a test can still change its fields first. Each grid
    // call overwrites m_Grid, which therefore points at the newest grid. The end anchors and pivot
    // keep the content's leading edge fixed, so scrolling down a vertical list raises the anchored
    // y.
    fw::ListView& Make(fw::ListView::eDirection direction, int totalCount, bool grid = false) {
        const bool vertical = direction == fw::ListView::eDirection::kVertical;
        SceneObject& root = SceneObject::CreateWith<RectTransform>("List");
        Rect(root).SetSizeDelta({400, 500});
        SceneObject& content = SceneObject::CreateWith<RectTransform>("Content", &root);
        if (vertical) Rect(content).Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        else Rect(content).Set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
        if (grid) {
            m_Grid = &content.AddComponent<engine::GridLayoutGroup>();
            m_Grid->SetCellSize({100, 100});
            m_Grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
            m_Grid->SetConstraintCount(3);
        } else if (vertical) {
            auto& group = content.AddComponent<engine::VerticalLayoutGroup>();
            // Without this the group would stretch the cells over spare height and they would no
            // longer be 100 units apart.
            group.childForceExpandHeight = false;
        } else {
            auto& group = content.AddComponent<engine::HorizontalLayoutGroup>();
            group.childForceExpandWidth = false;
        }
        auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
        if (vertical) fitter.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
        else fitter.SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

        SceneObject& cell = SceneObject::CreateWith<RectTransform>("Cell");
        Rect(cell).SetSizeDelta({100, 100});
        // The layout groups take a cell's length from its preferred size, so both this and the
        // size delta are set to 100. The template itself stays inactive and is not a child of the
        // content, so Cells does not count it.
        cell.AddComponent<engine::LayoutElement>().SetPreferredSize({100, 100});
        cell.SetActive(false);

        fw::ListView& list = root.AddComponent<fw::ListView>();
        list.m_Direction = direction;
        list.m_Horizontal = !vertical;
        list.m_Vertical = vertical;
        list.m_Content = &Rect(content);
        list.m_TemplateObject = &cell;
        list.totalCount = totalCount;
        list.cellUpdateDelegate = [this](RectTransform&, int index) { m_Updated.push_back(index); };
        return list;
    }
    static int Cells(const fw::ListView& list) { return list.m_Content->Owner().ChildCount(); }
    static engine::PointerEventData Pointer(Vector2 at) {
        engine::PointerEventData e;
        e.position = at;
        return e;
    }

    engine::Runtime m_Runtime;
    engine::GridLayoutGroup* m_Grid = nullptr;
    std::vector<int> m_Updated;
};

TEST_F(LoopScrollTest, UnlimitedListKeepsFillingOneRowPerEndPerFrameFromThePool) {
    fw::ListView& list = Make(fw::ListView::eDirection::kVertical, -1);
    list.m_MovementType = fw::ListView::MovementType::Unrestricted;
    list.Owner().AddComponent<fw::InitOnStart>();
    auto stepChecked = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            // The range is read before the step, so the bounds below measure the movement of one
            // frame, at most one row at either end.
            const int start = list.itemTypeStart, end = list.itemTypeEnd;
            m_Runtime.Step();
            EXPECT_LE(std::abs(list.itemTypeStart - start), 1) << "frame " << f;
            EXPECT_LE(std::abs(list.itemTypeEnd - end), 1) << "frame " << f;
        }
    };
    stepChecked(20);
    // 500 units of view, 100 per row: rows 0..5 cover it (the last one partly below); unlimited
    // goes both ways, so row -1 waits above the view.
    EXPECT_EQ(list.itemTypeStart, -1);
    EXPECT_EQ(list.itemTypeEnd, 6);
    EXPECT_EQ(Cells(list), 7);
    // Binding order shows the filling: row 0 first, then one row at each end in turn, then the
    // bottom alone once row -1 is in place.
    EXPECT_EQ(m_Updated, (std::vector<int>{0, -1, 1, 2, 3, 4, 5}));

    // Jump 30.5 rows on: the list walks there one row per end per frame and keeps covering the
    // view; a row leaves only once it lies more than `threshold` (100) above the view.
    list.m_Content->SetAnchoredPosition(list.m_Content->AnchoredPosition() + Vector2{0, 3050});
    // The start has 31 rows to go, from -1 to 30, so 60 frames suffice at one per frame. The view
    // then covers 3050 to 3550: row 30 (3000 to 3100) crosses its top and row 35 (3500 to 3600)
    // its bottom, which makes the exclusive end 36.
    stepChecked(60);
    EXPECT_EQ(list.itemTypeStart, 30);
    EXPECT_EQ(list.itemTypeEnd, 36);
    ASSERT_NE(list.GetCellAtIndex(30), nullptr);
    EXPECT_EQ(list.GetCellAtIndex(29), nullptr);
    EXPECT_EQ(list.GetCellAtIndex(36), nullptr);
    const fw::SceneObjectPool* pool = list.poolGroup()->GetPool("abs");
    ASSERT_NE(pool, nullptr);
    EXPECT_LE(pool->createCount(), 8);  // cells come back from the pool, not from new copies

    m_Updated.clear();
    // Refreshing binds the live cells again in index order and neither adds nor removes one.
    list.RefreshCells();
    EXPECT_EQ(Cells(list), 6);
    EXPECT_EQ(m_Updated, (std::vector<int>{30, 31, 32, 33, 34, 35}));
}

TEST_F(LoopScrollTest, RefillReusesCellsInOrderAndReturnsTheSurplus) {
    fw::ListView& list = Make(fw::ListView::eDirection::kVertical, 100);
    list.RefillCells(0);
    m_Runtime.RunFrames(10);
    ASSERT_EQ(Cells(list), 6);
    m_Updated.clear();
    // Six cells are live from the first fill. With three items left, the refill binds 0, 1 and 2
    // at once, without a frame, and the other three cells go back to the pool.
    list.totalCount = 3;
    list.RefillCells(0);
    EXPECT_EQ(m_Updated, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Cells(list), 3);
    EXPECT_EQ(list.poolGroup()->GetPool("abs")->currentCount(), 3);

    list.ClearCells();
    EXPECT_EQ(Cells(list), 0);
    EXPECT_EQ(list.totalCount, 0);
    // The three cells just cleared join the three already pooled. ClearCells also zeroes
    // totalCount, so a later fill needs a new count first.
    EXPECT_EQ(list.poolGroup()->GetPool("abs")->currentCount(), 6);
}

TEST_F(LoopScrollTest, BothPositionsReadHalfWithoutCellsOrItems) {
    fw::ListView& list = Make(fw::ListView::eDirection::kVertical, 10);
    // With nothing to measure, both axes fall back to 0.5 instead of dividing by a zero length.
    EXPECT_EQ(list.normalizedPosition(), (Vector2{0.5f, 0.5f}));  // no cells yet
    list.RefillCells(0);
    m_Runtime.RunFrames(10);
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 0);
    list.ClearCells();  // no items
    EXPECT_EQ(list.normalizedPosition(), (Vector2{0.5f, 0.5f}));
}

TEST_F(LoopScrollTest, TemplateDelegateChoosesPoolsAndAMissingTemplateEndsTheList) {
    fw::ListView& list = Make(fw::ListView::eDirection::kVertical, 100);
    SceneObject* cell = list.m_TemplateObject.Get();
    // The delegate answers through its two reference parameters. Index 3 gets a null template,
    // which ends the list there although totalCount is 100. Cells 0 and 2 come from "even" and
    // cell 1 from "odd", which explains the pool counts of 2 and 1 after clearing.
    list.cellTemplateDelegate = [cell](int index, std::string& pool, SceneObject*& templ) {
        pool = index % 2 ? "odd" : "even";
        templ = index < 3 ? cell : nullptr;
    };
    list.RefillCells(0);
    m_Runtime.RunFrames(10);
    EXPECT_EQ(list.itemTypeEnd, 3);
    ASSERT_EQ(Cells(list), 3);
    EXPECT_EQ(list.GetCellAtIndex(1)->Owner().Name(), "odd");
    list.ClearCells();
    EXPECT_EQ(list.poolGroup()->GetPool("even")->currentCount(), 2);
    EXPECT_EQ(list.poolGroup()->GetPool("odd")->currentCount(), 1);
}

// The critically damped smooth damp, written out: omega = 2 / smoothTime, x = omega * dt.
float Damp(float current, float& velocity, float smoothTime, float dt) {
    const float omega = 2 / smoothTime, x = omega * dt;
    // The polynomial approximates exp(-x). With smoothTime 0.1 and dt 0.02, omega is 20, x is 0.4
    // and factor about 0.6703; from -100 at rest, temp is -40 and the result about -93.8.
    const float factor = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float temp = (velocity + omega * current) * dt;
    // temp must be computed before this line, because it needs the velocity from before the step.
    // The reference carries the new velocity into the next frame.
    velocity = (velocity - omega * temp) * factor;
    return (current + temp) * factor;  // target 0
}

TEST_F(LoopScrollTest, ReleasedOverDragSettlesByTheSmoothDamp) {
    fw::ListView& list = Make(fw::ListView::eDirection::kVertical, 100);
    list.RefillCells(0);
    m_Runtime.RunFrames(10);
    // Pull the top edge 200 units down: it gives way by (1 - 1 / (200 * 0.55 / 500 + 1)) * 500.
    auto e = Pointer({0, 0});
    // The drag starts at the origin, so the later event at y -200 is a pull of 200. The rubber
    // band lets about 90.2 of it through: (1 - 1 / 1.22) * 500.
    list.OnBeginDrag(e);
    e.position = {0, -200};
    list.OnDrag(e);
    const float give = (1 - 1 / (200 * 0.55f / 500 + 1)) * 500;
    EXPECT_NEAR(list.m_Content->AnchoredPosition().y, -give, 1e-3);
    list.OnEndDrag(e);
    // Clears the velocity the drag left behind, so the list and the local model below both start
    // from rest.
    list.StopMovement();

    float y = list.m_Content->AnchoredPosition().y, v = 0;
    const float dt = 1.0f / 60;
    for (int f = 0; f < 12; ++f) {
        m_Runtime.Step(dt);
        y = Damp(y, v, list.m_Elasticity, dt);
        EXPECT_NEAR(list.m_Content->AnchoredPosition().y, y, 1e-2) << "frame " << f;
    }
    m_Runtime.Run(2);
    EXPECT_NEAR(list.m_Content->AnchoredPosition().y, 0, 1e-3);
    EXPECT_EQ(list.itemTypeStart, 0);
}

TEST_F(LoopScrollTest, HorizontalListFollowsAndDrivesItsScrollBar) {
    fw::ListView& list = Make(fw::ListView::eDirection::kHorizontal, 20);
    EXPECT_EQ(list.directionSign(), 1);
    SceneObject& barObject = SceneObject::CreateWith<RectTransform>("Bar", &list.Owner());
    auto& bar = barObject.AddComponent<engine::Scrollbar>();
    list.SetHorizontalScrollbar(&bar);
    list.RefillCells(0);
    m_Runtime.RunFrames(10);
    EXPECT_EQ(list.itemTypeEnd, 4);  // 400 units of view, 100 per cell
    // The bar's size is the visible share of the content: 400 of 20 * 100 units, or 0.2.
    EXPECT_FLOAT_EQ(bar.Size(), 400.0f / 2000);
    EXPECT_FLOAT_EQ(bar.Value(), 0);

    // The end index is checked before the next frame. The 30 frames after it show that the list
    // and the bar stay at the far end and do not push each other away.
    bar.SetValue(1);  // a jump to the far end brings its cells at once
    EXPECT_EQ(list.itemTypeEnd, 20);
    m_Runtime.RunFrames(30);
    EXPECT_EQ(list.itemTypeEnd, 20);
    EXPECT_NEAR(list.horizontalNormalizedPosition(), 1, 0.01);
    EXPECT_NEAR(bar.Value(), 1, 0.01);
}

TEST_F(LoopScrollTest, GridRowsComeWholeAndAFlexibleGridWarns) {
    fw::ListView& list = Make(fw::ListView::eDirection::kVertical, 100, true);
    list.RefillCells(0);
    m_Runtime.RunFrames(10);
    EXPECT_EQ(list.itemTypeEnd, 18);  // six rows of three
    EXPECT_EQ(Cells(list), 18);

    // Capture starts after the first grid list has run, so its messages are not counted. The
    // second Make has moved m_Grid to the new grid, so the flexible constraint applies to that one
    // alone.
    engine::LogCapture log;
    fw::ListView& flexible = Make(fw::ListView::eDirection::kVertical, 100, true);
    m_Grid->SetConstraint(engine::GridLayoutGroup::Constraint::Flexible);
    flexible.RefillCells(0);
    m_Runtime.RunFrames(2);
    EXPECT_TRUE(log.Contains("[Vertical Mode ListView]"));
    EXPECT_TRUE(log.Contains("[LoopScrollRect] Flexible not supported yet"));
}

}  // namespace
