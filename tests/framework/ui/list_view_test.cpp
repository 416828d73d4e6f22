/*
 * Tests list views that create cells just for the visible window and reuse them as the content
 * moves. Make builds the scroll hierarchy, a hidden cell template and the list, whose render
 * action records each index in m_Rendered. Tests set spacing and padding first, then SetDataCount,
 * which lays out and renders; ScrollTo moves the content afterwards. The expected numbers follow
 * from item size, gap, padding and view size.
 */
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
#include "framework/ui/list_view/u_simple_diff_size_list_view.h"
#include "engine/ui/pointer_event_data.h"

namespace {

// Turning a non-finite float into an int is undefined in C++, so such values have to be caught
// before the cast. Valid ones are cut off, 2.9 to 2; 10 of 10 is already past the end, and with no
// items even 0 has no valid index.
TEST(GuardedIndexTest, NonFiniteNegativeAndPastTheEndGiveZero) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct { float q; int n; int want; } cases[] = {
        {2.9f, 10, 2}, {-0.5f, 10, 0}, {inf, 10, 0}, {-inf, 10, 0}, {std::nanf(""), 10, 0}, {10, 10, 0}, {0, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::GuardedIndex(c.q, c.n), c.want) << c.q;
}

// An item view whose sizes depend on the index.
class SizedItemView : public fw::IUListItemView {
public:
    std::vector<engine::Vector2> sizes;
    // An index outside the list gives a zero size and never reads past the vector.
    engine::Vector2 GetItemSize(int index) override {
        return index >= 0 && index < static_cast<int>(sizes.size()) ? sizes[static_cast<std::size_t>(index)] : engine::Vector2{};
    }
};

class ListViewTest : public testing::Test {
protected:
    // The root serves as viewport too, and the scroll rect and template are set up before the list
    // component is added. The list belongs to its scene object, so the reference lasts as long as
    // that does. Spacing, padding and the data count are left to the caller.
    template <class L, class Item = fw::IUListItemView>
    L& Make(fw::Layout layout, engine::Vector2 view, engine::Vector2 item) {
        engine::SceneObject& root = engine::SceneObject::CreateWith<engine::RectTransform>("List");
        static_cast<engine::RectTransform&>(root.GetTransform()).SetSizeDelta(view);
        auto& scroll = root.AddComponent<engine::ScrollRect>();
        engine::SceneObject& content = engine::SceneObject::CreateWith<engine::RectTransform>("Content", &root);
        scroll.content = static_cast<engine::RectTransform*>(&content.GetTransform());
        scroll.viewport = static_cast<engine::RectTransform*>(&root.GetTransform());
        // Replaced by each call, so it refers to the template of the list made last.
        m_Template = &engine::SceneObject::CreateWith<engine::RectTransform>("Cell", &root);
        static_cast<engine::RectTransform&>(m_Template->GetTransform()).SetSizeDelta(item);
        m_Template->AddComponent<Item>();
        m_Template->SetActive(false);
        L& list = root.AddComponent<L>();
        list.layout = layout;
        list.itemTemplate = m_Template;
        list.SetCellRenderAction([this](engine::RectTransform*, int i) { m_Rendered.push_back(i); });
        return list;
    }
    void ScrollTo(fw::IUListView& list, engine::Vector2 pos) {
        list.content->SetAnchoredPosition(pos);
        // Raises the change event by hand, so the list reacts at once without a runtime step.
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
    // Gaps lie between items only, 99 for 100 items, so the height is 50 + 10000 + 990 = 11040.
    EXPECT_EQ(list.GetContentSize(), (engine::Vector2{400, 20 + 30 + 100 * 100 + 10 * 99}));
    // Left: x = -(cw - sx) / 2 = 0; y = ch/2 - 50 - 20 - i * 110.
    EXPECT_EQ(list.GetItemAnchorPos(2), (engine::Vector2{0, 11040.0f / 2 - 50 - 20 - 220}));
    EXPECT_EQ(m_Rendered.size(), 11u);

    m_Rendered.clear();
    ScrollTo(list, {0, 100});  // under one pitch past the padding
    EXPECT_TRUE(m_Rendered.empty());
    // Less the padding of 20 this is exactly one pitch of 110, so the window moves from 0..10 to
    // 1..11. The cell of item 0 is reused for item 11, and the others are not rendered again.
    ScrollTo(list, {0, 20 + 110});
    EXPECT_EQ(m_Rendered, (std::vector<int>{11}));
    EXPECT_EQ(list.GetCellRootByIndex(0), nullptr);
    EXPECT_NE(list.GetCellRootByIndex(11), nullptr);
}

TEST_F(ListViewTest, DiffSizeLayoutFormulas) {
    const std::vector<engine::Vector2> sizes{{400, 100}, {200, 50}, {300, 150}, {400, 80}, {100, 120}};
    struct Case {
        fw::Layout layout;
        fw::Alignment alignment;
        engine::Vector2 contentPos;
        engine::Vector2 contentSize, anchor1;
        int start, maxShow;
    };
    // Gaps of 10 follow every item. Vertical: a 400 x 300 view, the content 550 high; horizontal:
    // the content 1450 wide and 300 high.
    const Case cases[] = {
        {fw::Layout::Vertical, fw::Alignment::Left, {0, 0}, {400, 550}, {-100, 275 + 25 - 170}, 0, 4},
        {fw::Layout::Vertical, fw::Alignment::Right, {0, 125}, {400, 550}, {100, 130}, 1, 4},
        {fw::Layout::Vertical, fw::Alignment::Mid, {0, 10000}, {400, 550}, {0, 130}, 0, 4},
        {fw::Layout::Horizontal, fw::Alignment::Top, {-415, 0}, {1450, 300}, {620 - 725 - 100, 125}, 1, 3},
        {fw::Layout::Horizontal, fw::Alignment::Bottom, {0, 0}, {1450, 300}, {-205, -125}, 0, 2},
    };
    for (const Case& c : cases) {
        auto& list = Make<fw::USimpleDiffSizeListView, SizedItemView>(c.layout, {400, 300}, {1, 1});
        // Sizes are asked from the template, so they have to be there before SetDataCount lays out
        // the list.
        m_Template->GetComponent<SizedItemView>()->sizes = sizes;
        list.alignment = c.alignment;
        list.spacing = {10, 10};
        list.SetDataCount(5);
        // No scroll event is raised here: the getters work from the content position at the time
        // of the call. At 125 the first slot of 110 has passed, so the start is 1; at 10000,
        // beyond the content, it falls back to 0.
        list.content->SetAnchoredPosition(c.contentPos);
        EXPECT_EQ(list.GetContentSize(), c.contentSize);
        EXPECT_EQ(list.GetItemAnchorPos(1), c.anchor1) << static_cast<int>(c.alignment);
        EXPECT_EQ(list.GetStartIndex(), c.start) << c.contentPos.x << "," << c.contentPos.y;
        EXPECT_EQ(list.GetMaxShowItemNum(), c.maxShow) << static_cast<int>(c.alignment);
    }
    auto& empty = Make<fw::USimpleDiffSizeListView, SizedItemView>(fw::Layout::Vertical, {400, 300}, {1, 1});
    empty.SetDataCount(0);
    EXPECT_EQ(empty.GetStartIndex(), 0);
    // An empty list keeps the width of the view and has no height.
    EXPECT_EQ(empty.GetContentSize(), (engine::Vector2{400, 0}));
}

TEST_F(ListViewTest, TapGivesTheIndexOfTheShownCellUnderIt) {
    // View centred on the origin: its top-left corner is (-200, 500); item i's centre lies at
    // y = 450 - 110 i + scroll.
    auto& list = Make<fw::USimpleListView>(fw::Layout::Vertical, {400, 1000}, {400, 100});
    list.spacing = {0, 10};
    list.SetDataCount(20);
    int tapped = -1;
    list.SetItemClickAction([&](int i) { tapped = i; });
    // Item 0 covers y 400 to 500 and item 1 covers 290 to 390, so 395 hits the gap. Eleven cells
    // exist, 0 to 10: -650 is the centre of item 10, while -760 would be item 11, which has no
    // cell. Scrolled by 330, item 6 is centred on 120 and contains 100.
    const struct { float scroll; engine::Vector2 tap; int want; } cases[] = {
        {0, {0, 230}, 2}, {0, {0, 395}, -1} /* between two cells */, {0, {250, 230}, -1},
        {0, {0, -650}, 10}, {0, {0, -760}, -1} /* past the window */, {330, {0, 450}, 3}, {330, {0, 100}, 6},
    };
    for (const auto& c : cases) {
        ScrollTo(list, {0, c.scroll});
        // Reset for each case, or a tap that hits nothing would still show the index before it.
        tapped = -1;
        engine::PointerEventData e;
        e.position = c.tap;
        list.OnPointerClick(e);
        EXPECT_EQ(tapped, c.want) << c.scroll << " " << c.tap.y;
    }
}

TEST_F(ListViewTest, GridLayoutFillsRowsAndTinyCountsStayFinite) {
    auto& grid = Make<fw::UGridListView>(fw::Layout::Vertical, {1000, 600}, {200, 100});
    grid.spacing = {50, 20};
    grid.SetDataCount(10);
    EXPECT_EQ(grid.numPerRow, 4);                  // trunc(1000 / 250)
    EXPECT_EQ(grid.GetMaxShowItemNum(), (6 + 2) * 4);
    // Ten items in rows of four need three rows, the last half full, with two gaps: 340.
    EXPECT_EQ(grid.GetContentSize(), (engine::Vector2{1000, 3 * 100 + 2 * 20}));
    // Item 5 sits in row 1, column 1: x = 250 - 400 = -150, where -400 is the centre of the first
    // column; y = 170 - 50 - 120 = 0.
    EXPECT_EQ(grid.GetItemAnchorPos(5), (engine::Vector2{250 - 400, 170 - 50 - 120}));

    // With one row or none the content is shorter than the view, so there is no distance to scroll
    // and a plain division by it would give NaN or infinity.
    for (int n : {1, 0}) {
        float progress = -1;
        grid.SetProgressAction([&](float p) { progress = p; });
        grid.SetDataCount(n);
        EXPECT_TRUE(std::isfinite(progress));
        EXPECT_EQ(grid.GetStartIndex(), 0);
        // Asks for a move where there is nowhere to go; the step lets it run before the position
        // is checked.
        grid.Move2Next();
        m_Runtime.Step();
        EXPECT_TRUE(std::isfinite(grid.normalizedPosition().y));
    }
    // The last pass left the count at 0, for which the value is -1.
    EXPECT_FLOAT_EQ(grid.cellPrecent(), -1);
}

TEST_F(ListViewTest, ScrollRectProtectClampsOnlyWhenOutside) {
    auto& list = Make<fw::USimpleListView>(fw::Layout::Horizontal, {500, 200}, {100, 200});
    list.SetDataCount(20);
    auto& protect = list.Owner().AddComponent<fw::ScrollRectProtect>();
    list.m_ScrollRect->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_FALSE(protect.Protect());
    // 20 items of 100 in a view of 500 leave 1500 to scroll, so this puts the content at -1800, a
    // normalized position of 1.2.
    list.content->SetAnchoredPosition({-1.2f * (2000 - 500), 0});
    ASSERT_GT(list.normalizedPosition().x, 1);
    // Protect returns true only when it had to correct: here it pulls 1.2 back to the edge at 1,
    // while the middle position above was left alone.
    EXPECT_TRUE(protect.Protect());
    EXPECT_NEAR(list.normalizedPosition().x, 1, 1e-4);
}

}  // namespace
