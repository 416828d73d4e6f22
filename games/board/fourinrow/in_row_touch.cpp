/*
 * Registers the pointer relay with the engine's type table as a kind of Behaviour.
 */
#include "games/board/fourinrow/in_row_touch.h"

namespace games::fourinrow {

const engine::TypeInfo& InRowTouch::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<InRowTouch>("InRowTouch", &engine::Behaviour::StaticType());
    return info;
}

}  // namespace games::fourinrow
