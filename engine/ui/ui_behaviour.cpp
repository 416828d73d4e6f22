/*
 * Gives a UI component its rect transform, adding one when the object's transform is of another
 * kind.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/core/scene_object.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& UIBehaviour::GetRectTransform() const {
    if (auto* rt = ComponentCast<RectTransform>(&GetTransform())) return *rt;
    return Owner().AddComponent<RectTransform>();
}

}  // namespace engine
