/*
 * Registers SnakeTouch with the engine's type table, as a child of Behaviour and without fields.
 */
#include "games/arcade/snake/snake_touch.h"

#include "engine/core/field_table.h"

namespace games::snake {

const engine::TypeInfo& SnakeTouch::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SnakeTouch>("SnakeTouch", &engine::Behaviour::StaticType());
    return info;
}

}  // namespace games::snake
