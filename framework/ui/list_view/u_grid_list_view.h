#pragma once
// UGridListView: equal items in rows and columns. numPerRow and numPerColumn come from m_MaxRow
// and m_MaxCol, or, at 0 or below, from how many items fit the scroll view.

#include "framework/ui/list_view/u_list_view.h"

namespace fw {

class UGridListView : public IUListView {
    TOVEX_COMPONENT_TYPE()

public:
    int m_MaxRow = 0;  // cells per row; <= 0: as many as fit
    int m_MaxCol = 0;  // cells per column; <= 0: as many as fit
    int numPerRow = 0;
    int numPerColumn = 0;
    engine::Vector2 itemSize;

    void Init() override;

    int GetMaxShowItemNum() override;
    engine::Vector2 GetContentSize() override;
    engine::Vector2 GetItemAnchorPos(int index) override;
    int GetStartIndex() override;
    void HideNonUsableItems() override {}
    engine::Vector2 GetItemSize(int /*index*/) override { return itemSize; }
};

}  // namespace fw
