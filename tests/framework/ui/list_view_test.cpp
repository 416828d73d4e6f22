#include "framework/ui/list_view/u_simple_list_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/list_view/scroll_rect_protect.h"
#include "framework/ui/list_view/u_grid_list_view.h"

namespace {

TEST(GuardedIndexTest, NonFiniteNegativeAndPastTheEndGiveZero) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct { float q; int n; int want; } cases[] = {
        {2.9f, 10, 2}, {-0.5f, 10, 0}, {inf, 10, 0}, {-inf, 10, 0}, {std::nanf(""), 10, 0}, {10, 10, 0}, {0, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::GuardedIndex(c.q, c.n), c.want) << c.q;
}

class ListViewTest : public testing::Test {
protected:
    template <class L>
    L& Make(fw::Layout layout, engine::Vector2 view, engine::Vector2 item) {
        engine::SceneObject& root = engine::SceneObject::CreateWith<engine::RectTransform>("List");
        static_cast<engine::RectTransform&>(root.GetTransform()).SetSizeDelta(view);
        auto& scroll = root.AddComponent<engine::ScrollRect>();
        engine::SceneObject& content = engine::SceneObject::CreateWith<engine::RectTransform>("Content", &root);
        scroll.content = static_cast<engine::RectTransform*>(&content.GetTransform());
        scroll.viewport = static_cast<engine::RectTransform*>(&root.GetTransform());
        m_Template = &engine::SceneObject::CreateWith<engine::RectTransform>("Cell", &root);
        static_cast<engine::RectTransform&>(m_Template->GetTransform()).SetSizeDelta(item);
        m_Template->AddComponent<fw::IUListItemView>();
        m_Template->SetActive(false);
        L& list = root.AddComponent<L>();
        list.layout = layout;
        list.itemTemplate = m_Template;
        list.SetCellRenderAction([this](engine::RectTransform*, int i) { m_Rendered.push_back(i); });
        return list;
    }
    void ScrollTo(fw::IUListView& list, engine::Vector2 pos) {
        list.content->SetAnchoredPosition(pos);
        list.m_ScrollRect->onValueChanged.Invoke({});
    }
    engine::Runtime m_Runtime;
    engine::SceneObject* m_Template = nullptr;
    std::vector<int> m_Rendered;
};

TEST_F(ListViewTest, SimpleVerticalLayoutAndScrollRendering) {
    auto& list = Make<fw::USimpleListView>(fw::Layout::Vertical, {400, 1000}, {400, 100});
    list.spacing = {0, 10};
    list.padding = {0, 20, 0, 30};
    list.SetDataCount(100);
    EXPECT_EQ(list.GetMaxShowItemNum(), 11);  // ceil(1000 / 110) + 1
    EXPECT_EQ(list.GetContentSize(), (engine::Vector2{400, 20 + 30 + 100 * 100 + 10 * 99}));
    // Left: x = -(cw - sx) / 2 = 0; y = ch/2 - 50 - 20 - i * 110.
    EXPECT_EQ(list.GetItemAnchorPos(2), (engine::Vector2{0, 11040.0f / 2 - 50 - 20 - 220}));
    EXPECT_EQ(m_Rendered.size(), 11u);

    m_Rendered.clear();
    ScrollTo(list, {0, 100});  // under one pitch past the padding
    EXPECT_TRUE(m_Rendered.empty());
    ScrollTo(list, {0, 20 + 110});
    EXPECT_EQ(m_Rendered, (std::vector<int>{11}));
    EXPECT_EQ(list.GetCellRootByIndex(0), nullptr);
    EXPECT_NE(list.GetCellRootByIndex(11), nullptr);
}

TEST_F(ListViewTest, GridLayoutFillsRowsAndTinyCountsStayFinite) {
    auto& grid = Make<fw::UGridListView>(fw::Layout::Vertical, {1000, 600}, {200, 100});
    grid.spacing = {50, 20};
    grid.SetDataCount(10);
    EXPECT_EQ(grid.numPerRow, 4);                  // trunc(1000 / 250)
    EXPECT_EQ(grid.GetMaxShowItemNum(), (6 + 2) * 4);
    EXPECT_EQ(grid.GetContentSize(), (engine::Vector2{1000, 3 * 100 + 2 * 20}));
    EXPECT_EQ(grid.GetItemAnchorPos(5), (engine::Vector2{250 - 400, 170 - 50 - 120}));

    for (int n : {1, 0}) {
        float progress = -1;
        grid.SetProgressAction([&](float p) { progress = p; });
        grid.SetDataCount(n);
        EXPECT_TRUE(std::isfinite(progress));
        EXPECT_EQ(grid.GetStartIndex(), 0);
        grid.Move2Next();
        m_Runtime.Step();
        EXPECT_TRUE(std::isfinite(grid.normalizedPosition().y));
    }
    EXPECT_FLOAT_EQ(grid.cellPrecent(), -1);
}

TEST_F(ListViewTest, ScrollRectProtectClampsOnlyWhenOutside) {
    auto& list = Make<fw::USimpleListView>(fw::Layout::Horizontal, {500, 200}, {100, 200});
    list.SetDataCount(20);
    auto& protect = list.Owner().AddComponent<fw::ScrollRectProtect>();
    list.m_ScrollRect->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_FALSE(protect.Protect());
    list.content->SetAnchoredPosition({-1.2f * (2000 - 500), 0});
    ASSERT_GT(list.normalizedPosition().x, 1);
    EXPECT_TRUE(protect.Protect());
    EXPECT_NEAR(list.normalizedPosition().x, 1, 1e-4);
}

}  // namespace
