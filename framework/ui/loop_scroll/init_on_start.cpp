/*
 * Does its work in Start and nothing when the object has no LoopScrollRect; in a list with
 * reverseDirection, offset 0 means the end of the items.
 */
#include "framework/ui/loop_scroll/init_on_start.h"

#include "engine/core/scene_object.h"
#include "framework/ui/loop_scroll/loop_scroll_rect.h"

namespace fw {

const engine::TypeInfo& InitOnStart::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<InitOnStart>("InitOnStart", &engine::Behaviour::StaticType());
    return info;
}

void InitOnStart::Start() {
    if (LoopScrollRect* list = Owner().GetComponent<LoopScrollRect>()) list->RefillCells(0);
}

}  // namespace fw
