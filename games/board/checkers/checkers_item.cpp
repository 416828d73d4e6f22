/*
 * Sets the look of one grid cell: its colour at set-up, and a target marker switched through the
 * active state of the marker's own object. The image references are resolved at each use and
 * passed over when empty, so a missing part does not stop the rest.
 */
#include "games/board/checkers/checkers_item.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace games::checkers {

const engine::TypeInfo& CheckersItem::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<CheckersItem>("CheckersItem", &hub::NodeBase::StaticType())
                                             .Field("image", &CheckersItem::image)
                                             .Field("circle", &CheckersItem::circle)
                                             .Field("normal", &CheckersItem::normal)
                                             .Field("chess", &CheckersItem::chess);
    return info;
}

void CheckersItem::InitItem(bool hasItem) {
    if (engine::Image* cell = image.Get()) cell->SetColor(hasItem ? chess : normal);
    HideCanMove();
    CG().SetAlpha(1);
}

void CheckersItem::ShowCanMove() {
    if (engine::Image* marker = circle.Get()) marker->Owner().SetActive(true);
}

void CheckersItem::HideCanMove() {
    if (engine::Image* marker = circle.Get()) marker->Owner().SetActive(false);
}

bool CheckersItem::CanMoveShown() const {
    const engine::Image* marker = circle.Get();
    return marker && marker->Owner().ActiveSelf();
}

// The marker is hidden along with the base reset, so a reused cell does not come back showing an
// old target; the colour is left to InitItem.
void CheckersItem::Reset() {
    hub::NodeBase::Reset();
    HideCanMove();
}

}  // namespace games::checkers
