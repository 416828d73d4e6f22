#pragma once
// USimpleDiffSizeListView: one column (Vertical) or one row (Horizontal) of items whose sizes the
// template's item view gives per index (asked at every call; nothing is cached). No padding. In a
// horizontal list Top pushes an item against the upper edge and Bottom against the lower one.

#include <vector>

#include "framework/ui/list_view/u_list_view.h"

namespace fw {

class USimpleDiffSizeListView : public IUListView {
    TOVEX_COMPONENT_TYPE()

public:
    Alignment alignment = Alignment::Left;
    std::vector<engine::Ref<engine::SceneObject>> lstItems;  // nothing fills it
    engine::Ref<IUListItemView> itemView;                    // the template's item view

    void Init() override;

    int GetMaxShowItemNum() override;
    engine::Vector2 GetContentSize() override;
    engine::Vector2 GetItemAnchorPos(int index) override;
    int GetStartIndex() override;
    void HideNonUsableItems() override;
    engine::Vector2 GetItemSize(int index) override;
};

}  // namespace fw
