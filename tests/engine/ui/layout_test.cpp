#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

RectTransform& RT(SceneObject& o) { return static_cast<RectTransform&>(o.GetTransform()); }

SceneObject& Child(SceneObject& parent, const std::string& name, Vector2 size = {100, 100}) {
    SceneObject& o = SceneObject::CreateWith<RectTransform>(name, &parent);
    RT(o).SetSizeDelta(size);
    return o;
}

// The home page's grid: two columns of 500 x 600 tiles, 24 apart, 28 from the sides and 24 from
// the top, in content 1080 wide; rows are 624 apart, as the content height formula implies
// (ceil(n / 2) * 624 + 290, the 290 holding the feedback row below the grid).
TEST(Layout, HomeGridOf29TilesInTwoColumns) {
    UiFixture f;
    SceneObject& content = Child(f.Root(), "Content");
    RT(content).Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 15 * 624 + 290});
    SceneObject& grid = Child(content, "GameItems");
    RT(grid).Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    GridLayoutGroup& g = grid.AddComponent<GridLayoutGroup>();
    g.SetCellSize({500, 600});
    g.SetSpacing({24, 24});
    g.SetPadding({28, 28, 24, 0});
    g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g.SetConstraintCount(2);
    grid.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<SceneObject*> tiles;
    for (int i = 0; i < 29; ++i) tiles.push_back(&Child(grid, "tile" + std::to_string(i), {10, 10}));
    f.runtime.Step();

    EXPECT_FLOAT_EQ(RT(content).GetRect().height, 9650);
    EXPECT_FLOAT_EQ(RT(content).GetRect().width, 1080);
    EXPECT_FLOAT_EQ(RT(grid).GetRect().height, 24 + 15 * 600 + 14 * 24);
    for (int i = 0; i < 29; ++i) {
        SCOPED_TRACE(i);
        const RectTransform& t = RT(*tiles[static_cast<std::size_t>(i)]);
        EXPECT_EQ(t.GetRect().size(), (Vector2{500, 600}));
        // Centre relative to the grid's top-left corner.
        const float x = 28 + 250 + (i % 2) * 524.0f;
        const float y = -(24 + 300 + (i / 2) * 624.0f);
        EXPECT_FLOAT_EQ(t.AnchoredPosition().x, x);
        EXPECT_FLOAT_EQ(t.AnchoredPosition().y, y);
        EXPECT_FLOAT_EQ(t.LocalPosition().x, x - 540);  // the grid's pivot is its top centre
        EXPECT_FLOAT_EQ(t.LocalPosition().y, y);
    }
    // The 29th tile starts the fifteenth row, on the left.
    EXPECT_FLOAT_EQ(RT(*tiles[28]).AnchoredPosition().y, -(24 + 300 + 14 * 624.0f));

    // Nothing changes: nothing is rebuilt.
    const auto rebuilds = CanvasUpdateRegistry::Get().GetStats().layoutRebuilds;
    f.runtime.RunFrames(3);
    EXPECT_EQ(CanvasUpdateRegistry::Get().GetStats().layoutRebuilds, rebuilds);
    // Removing a tile re-flows the rest.
    tiles[0]->SetActive(false);
    f.runtime.Step();
    EXPECT_FLOAT_EQ(RT(*tiles[1]).AnchoredPosition().x, 28 + 250);
}

TEST(Layout, GridCornersAxesAndRowConstraint) {
    UiFixture f;
    SceneObject& grid = Child(f.Root(), "grid", {300, 300});
    RT(grid).SetPivot({0, 1});
    GridLayoutGroup& g = grid.AddComponent<GridLayoutGroup>();
    g.SetCellSize({100, 100});
    g.SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    g.SetStartAxis(GridLayoutGroup::StartAxis::Vertical);
    g.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    g.SetConstraintCount(2);
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(&Child(grid, fmt::format("c{}", i)));
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(grid));
    // Columns of two from the lower right: c0 lower right, c1 above it, c2 lower left.
    EXPECT_EQ(RT(*cells[0]).AnchoredPosition(), (Vector2{150, -150}));
    EXPECT_EQ(RT(*cells[1]).AnchoredPosition(), (Vector2{150, -50}));
    EXPECT_EQ(RT(*cells[2]).AnchoredPosition(), (Vector2{50, -150}));
}

TEST(Layout, VerticalGroupStacksTextsAndTheFitterGrowsWithThem) {
    UiFixture f;
    SceneObject& list = Child(f.Root(), "list", {400, 10});
    RT(list).SetPivot({0.5f, 1});
    VerticalLayoutGroup& v = list.AddComponent<VerticalLayoutGroup>();
    v.SetSpacing(10);
    v.SetPadding({5, 5, 20, 20});
    v.childForceExpandHeight = false;
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Text& a = Child(list, "a").AddComponent<Text>();
    a.SetText("one line");
    Text& b = Child(list, "b").AddComponent<Text>();
    b.SetText("short");
    f.runtime.Step();
    const float line = a.PreferredHeight();
    EXPECT_FLOAT_EQ(RT(a.Owner()).GetRect().width, 390);  // padded width
    EXPECT_FLOAT_EQ(RT(list).GetRect().height, 20 + line + 10 + line + 20);
    EXPECT_FLOAT_EQ(RT(b.Owner()).AnchoredPosition().y, -(20 + line + 10 + line / 2));

    // A longer text wraps to more lines: the list grows and b moves down.
    b.SetText("a much longer text that has to wrap over several lines here");
    f.runtime.Step();
    EXPECT_GT(b.PreferredHeight(), 2 * line);
    EXPECT_FLOAT_EQ(RT(list).GetRect().height, 20 + line + 10 + b.PreferredHeight() + 20);
}

TEST(Layout, HorizontalGroupSharesSurplusByFlexibleSizeAndSkipsIgnored) {
    UiFixture f;
    SceneObject& row = Child(f.Root(), "row", {700, 100});
    HorizontalLayoutGroup& h = row.AddComponent<HorizontalLayoutGroup>();
    h.childForceExpandWidth = false;
    h.SetSpacing(0);
    SceneObject& fixed = Child(row, "fixed");
    fixed.AddComponent<LayoutElement>().SetPreferredSize({100, -1});
    SceneObject& one = Child(row, "one");
    LayoutElement& e1 = one.AddComponent<LayoutElement>();
    e1.SetPreferredSize({100, -1});
    e1.SetFlexibleSize({1, -1});
    SceneObject& three = Child(row, "three");
    LayoutElement& e3 = three.AddComponent<LayoutElement>();
    e3.SetPreferredSize({100, -1});
    e3.SetFlexibleSize({3, -1});
    Child(row, "ignored").AddComponent<LayoutElement>().SetIgnoreLayout(true);
    f.runtime.Step();
    // 400 left over: a quarter to "one", three quarters to "three".
    EXPECT_FLOAT_EQ(RT(fixed).GetRect().width, 100);
    EXPECT_FLOAT_EQ(RT(one).GetRect().width, 200);
    EXPECT_FLOAT_EQ(RT(three).GetRect().width, 400);
    EXPECT_FLOAT_EQ(RT(three).AnchoredPosition().x, 300 + 200);
    EXPECT_FLOAT_EQ(RT(*row.FindChild("ignored")).GetRect().width, 100);
}

// Groups inside a group are laid out level by level; a reversed column puts its last row on top.
TEST(Layout, ReversedColumnOfRowsPlacesEveryLevel) {
    UiFixture f;
    SceneObject& column = Child(f.Root(), "column", {300, 300});
    VerticalLayoutGroup& v = column.AddComponent<VerticalLayoutGroup>();
    v.childForceExpandHeight = false;
    v.reverseArrangement = true;
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 3; ++i) {
        SceneObject& row = Child(column, "row" + std::to_string(i));
        row.AddComponent<HorizontalLayoutGroup>().childForceExpandHeight = false;  // rows stay 40 high
        for (int j = 0; j < 2; ++j) Child(row, "cell").AddComponent<LayoutElement>().SetPreferredSize({50, 40});
        rows.push_back(&row);
    }
    f.runtime.Step();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RectTransform& row = RT(*rows[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(row.GetRect().width, 300);
        EXPECT_FLOAT_EQ(row.GetRect().height, 40);
        EXPECT_FLOAT_EQ(row.AnchoredPosition().y, -(40.0f * static_cast<float>(2 - i) + 20));
        // Two cells share the row's 300: 150 each, centred at 75 and 225.
        EXPECT_FLOAT_EQ(RT(*rows[static_cast<std::size_t>(i)]->Children()[0]).AnchoredPosition().x, 75);
        EXPECT_FLOAT_EQ(RT(*rows[static_cast<std::size_t>(i)]->Children()[1]).AnchoredPosition().x, 225);
        EXPECT_FLOAT_EQ(RT(*rows[static_cast<std::size_t>(i)]->Children()[1]).GetRect().height, 40);
    }
}

}  // namespace
