/*
 * Places equal items by arithmetic instead of a walk: neighbours lie one pitch (item size plus
 * spacing) apart, so the start index is a division and a cell's position a multiplication by that
 * pitch. Init reads the item size from the template, and the other methods combine it with the
 * padding, the scroll rectangle's size and the content's current size and position.
 */
#include "framework/ui/list_view/u_simple_list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace fw {

const engine::TypeInfo& USimpleListView::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<USimpleListView>("USimpleListView", &IUListView::StaticType())
                                             .Field("alignment", &USimpleListView::alignment)
                                             .Field("itemSize", &USimpleListView::itemSize);
    return info;
}

void USimpleListView::Init() {
    IUListView::Init();
    // A template with an item view overrides the itemSize already set; otherwise that value stays.
    // The index -1 stands for no particular item.
    if (itemTemplate) {
        if (auto* view = itemTemplate->GetComponent<IUListItemView>()) itemSize = view->GetItemSize(-1);
    }
}

// The extra cell covers the row that is partly scrolled out at the start. A height of 300 with a
// pitch of 100 gives 3 + 1 = 4.
int USimpleListView::GetMaxShowItemNum() {
    if (layout == Layout::Vertical) return static_cast<int>(std::ceil(m_ScrollRectSize.y / (itemSize.y + spacing.y))) + 1;
    if (layout == Layout::Horizontal) return static_cast<int>(std::ceil(m_ScrollRectSize.x / (itemSize.x + spacing.x))) + 1;
    return 0;
}

// With the content at y 250, top padding 20 and pitch 100 the quotient is 2.3, so index 2. A
// position still inside the padding is negative and gives 0.
int USimpleListView::GetStartIndex() {
    const engine::Vector2 pos = ContentPos();
    if (layout == Layout::Vertical) return GuardedIndex((pos.y - padding.y) / (itemSize.y + spacing.y), lstCount);
    if (layout == Layout::Horizontal) return GuardedIndex((-pos.x - padding.x) / (itemSize.x + spacing.x), lstCount);
    return 0;
}

engine::Vector2 USimpleListView::GetContentSize() {
    const float n = static_cast<float>(lstCount);
    // n items have n - 1 gaps; the max keeps an empty list from subtracting one.
    const float gaps = static_cast<float>(std::max(lstCount - 1, 0));
    if (layout == Layout::Vertical) return {m_ScrollRectSize.x, padding.y + padding.w + n * itemSize.y + spacing.y * gaps};
    if (layout == Layout::Horizontal) return {padding.x + padding.z + n * itemSize.x + spacing.x * gaps, m_ScrollRectSize.y};
    return m_ScrollRectSize;
}

// Measures from the content's centre to the item's centre. Three items of 90 with spacing 10 and
// no padding make a height of 290, so index 1 lies at 145 - 45 - 100 = 0, the middle.
engine::Vector2 USimpleListView::GetItemAnchorPos(int index) {
    const engine::Vector2 c = ContentSize();
    const float i = static_cast<float>(index);
    if (layout == Layout::Horizontal) {
        const float x = padding.x + itemSize.x / 2 - c.x / 2 + i * (itemSize.x + spacing.x);
        float b = 0;
        if (alignment == Alignment::Top) b = (c.y - itemSize.y) / 2;
        else if (alignment == Alignment::Bottom) b = -(c.y - itemSize.y) / 2;
        return {x, -padding.y + b};
    }
    float a = 0;
    if (alignment == Alignment::Left) a = -(c.x - itemSize.x) / 2;
    else if (alignment == Alignment::Right) a = (c.x - itemSize.x) / 2;
    return {padding.x + a, c.y / 2 - itemSize.y / 2 - padding.y - i * (itemSize.y + spacing.y)};
}

void USimpleListView::AdjustViewportSize(engine::Vector2 size) {
    engine::RectTransform* v = viewPort.Get();
    // Other alignments place the cells against an edge themselves and keep the viewport as it is.
    if (!v || alignment != Alignment::Mid) return;
    if (size.x < m_ScrollRectSize.x || size.y < m_ScrollRectSize.y) {
        v->SetSizeDelta(size);
        v->SetAnchoredPosition({-size.x / 2, size.y / 2});
    }
}

void USimpleListView::HideNonUsableItems() {
    // Here k is a slot of the window, not a data index: the slots past the number of items now
    // shown are switched off. The max covers a start index beyond the count.
    const int from = std::max(std::min(GetMaxShowItemNum(), lstCount - GetStartIndex()), 0);
    for (std::size_t k = static_cast<std::size_t>(from); k < lstItems.size(); ++k) {
        if (engine::SceneObject* o = lstItems[k].Get(); o && o->ActiveSelf()) o->SetActive(false);
    }
}

}  // namespace fw
