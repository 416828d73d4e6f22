#pragma once
// CheckersItem: one pooled cell of the checkers grid: its image, coloured `chess` on a dark cell
// and `normal` on a light one, and the move-target marker `circle`. Main thread only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "hub/base/node_base.h"

namespace games::checkers {

class CheckersItem : public hub::NodeBase {
    TOVEX_COMPONENT_TYPE()

public:
    CheckersItem() = default;

    engine::Ref<engine::Image> image;   // the cell; part of the cell, not owned
    engine::Ref<engine::Image> circle;  // the move-target marker
    engine::Color normal{0.95f, 0.89f, 0.78f, 1};
    engine::Color chess{0.55f, 0.35f, 0.17f, 1};

    // Coloured as a dark cell (hasItem) or a light one; the marker hidden; fully shown.
    void InitItem(bool hasItem);
    void ShowCanMove();
    void HideCanMove();
    bool CanMoveShown() const;
    void Reset() override;
};

}  // namespace games::checkers
