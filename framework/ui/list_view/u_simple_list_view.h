#pragma once
// USimpleListView: one column (Vertical) or one row (Horizontal) of equal items. In a horizontal
// list Top pushes an item against the upper edge and Bottom against the lower one.

#include <vector>

#include "framework/ui/list_view/u_list_view.h"

namespace fw {

class USimpleListView : public IUListView {
    TOVEX_COMPONENT_TYPE()

public:
    Alignment alignment = Alignment::Left;
    std::vector<engine::Ref<engine::SceneObject>> lstItems;
    engine::Vector2 itemSize;

    void Init() override;
    void ForceRefreshListView() { ForceRefreshView(); }

    int GetMaxShowItemNum() override;
    engine::Vector2 GetContentSize() override;
    engine::Vector2 GetItemAnchorPos(int index) override;
    int GetStartIndex() override;
    void HideNonUsableItems() override;
    engine::Vector2 GetItemSize(int /*index*/) override { return itemSize; }

protected:
    void AdjustViewportSize(engine::Vector2 size) override;
};

}  // namespace fw
