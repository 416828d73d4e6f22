/*
 * Lays out a column or row of items of differing size by adding up sizes from index 0 at each
 * query, so content size, cell position and start index take longer the more items precede the
 * answer. Each item counts as its own size plus one spacing, and that gap lies in front of the
 * item. The item view fetched in Init is the source of all sizes, so Init has to run before the
 * layout methods give useful results.
 */
#include "framework/ui/list_view/u_simple_diff_size_list_view.h"

#include "engine/core/scene_object.h"

namespace fw {

const engine::TypeInfo& USimpleDiffSizeListView::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<USimpleDiffSizeListView>("USimpleDiffSizeListView", &IUListView::StaticType())
            .Field("alignment", &USimpleDiffSizeListView::alignment);
    return info;
}

// Without a template, or without an item view on it, itemView is null and GetItemSize answers (0,
// 0), leaving just the spacing in the sums.
void USimpleDiffSizeListView::Init() {
    IUListView::Init();
    lstItems.clear();
    itemView = itemTemplate ? itemTemplate->GetComponent<IUListItemView>() : nullptr;
}

engine::Vector2 USimpleDiffSizeListView::GetItemSize(int index) {
    IUListItemView* view = itemView.Get();
    return view ? view->GetItemSize(index) : engine::Vector2{};
}

// The sum holds one spacing per item, none left out, which matches the leading gaps of
// GetItemAnchorPos. The cross axis takes the scroll rectangle's size.
engine::Vector2 USimpleDiffSizeListView::GetContentSize() {
    float sum = 0;
    const bool horizontal = layout == Layout::Horizontal;
    for (int i = 0; i < lstCount; ++i) {
        const engine::Vector2 s = GetItemSize(i);
        sum += horizontal ? s.x + spacing.x : s.y + spacing.y;
    }
    return horizontal ? engine::Vector2{sum, m_ScrollRectSize.y} : engine::Vector2{m_ScrollRectSize.x, sum};
}

// Takes the item's far edge and steps back half its size to the centre. Heights 40 and 60 with
// spacing 10 give a content height of 120; for index 1 `before` is 120 and y = 60 + 30 - 120 =
// -30, so the item ends on the lower edge.
engine::Vector2 USimpleDiffSizeListView::GetItemAnchorPos(int index) {
    const engine::Vector2 c = ContentSize();
    const engine::Vector2 size = GetItemSize(index);
    float before = 0;  // sum over j <= index
    for (int j = 0; j <= index; ++j) {
        const engine::Vector2 s = GetItemSize(j);
        before += layout == Layout::Horizontal ? s.x + spacing.x : s.y + spacing.y;
    }
    if (layout == Layout::Horizontal) {
        float b = 0;
        if (alignment == Alignment::Top) b = (c.y - size.y) / 2;
        else if (alignment == Alignment::Bottom) b = -(c.y - size.y) / 2;
        return {before - c.x / 2 - size.x / 2, b};
    }
    float a = 0;
    if (alignment == Alignment::Left) a = -(c.x - size.x) / 2;
    else if (alignment == Alignment::Right) a = (c.x - size.x) / 2;
    return {a, c.y / 2 + size.y / 2 - before};
}

int USimpleDiffSizeListView::GetStartIndex() {
    const engine::Vector2 pos = ContentPos();
    const bool horizontal = layout == Layout::Horizontal;
    // Scrolling forward moves the content left or up, hence the opposite signs.
    const float reach = horizontal ? -pos.x : pos.y;
    float sum = horizontal ? -spacing.x : spacing.y;
    for (int k = 0; k < lstCount; ++k) {
        const engine::Vector2 s = GetItemSize(k);
        sum += horizontal ? s.x + spacing.x : s.y + spacing.y;
        if (sum > reach) return k;
    }
    return 0;
}

// Counts items from the start index until they fill the window, then adds one because the first
// may be partly scrolled out. A window of 100 with items of 40 and spacing 10 gives 2 + 1 = 3. The
// result can exceed the items left; GetCurrentShowItemNum limits it.
int USimpleDiffSizeListView::GetMaxShowItemNum() {
    const bool horizontal = layout == Layout::Horizontal;
    const float window = horizontal ? m_ScrollRectSize.x : m_ScrollRectSize.y;
    const int start = GetStartIndex();
    float sum = 0;
    int m = 0;
    while (sum < window && start + m < lstCount) {
        const engine::Vector2 s = GetItemSize(start + m);
        sum += horizontal ? s.x + spacing.x : s.y + spacing.y;
        ++m;
    }
    return m + 1;
}

void USimpleDiffSizeListView::HideNonUsableItems() {
    // The cast is unsigned, so a negative count is raised to 0 first.
    for (std::size_t k = static_cast<std::size_t>(std::max(lstCount, 0)); k < lstItems.size(); ++k) {
        if (engine::SceneObject* o = lstItems[k].Get(); o && o->ActiveSelf()) o->SetActive(false);
    }
}

}  // namespace fw
