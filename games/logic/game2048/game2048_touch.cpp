/*
 * Builds the touch surface's type record once, on the first call, and returns that same object
 * afterwards.
 */
#include "games/logic/game2048/game2048_touch.h"

#include "engine/core/field_table.h"

namespace games::game2048 {

const engine::TypeInfo& Game2048Touch::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<Game2048Touch>("Game2048Touch", &engine::Behaviour::StaticType());
    return info;
}

}  // namespace games::game2048
