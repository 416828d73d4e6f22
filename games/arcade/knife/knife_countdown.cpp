#include "games/arcade/knife/knife_countdown.h"

namespace games::knife {

// The fields are the hub countdown's (canvas, count, num1 .. num3).
const engine::TypeInfo& KnifeCountdown::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<KnifeCountdown>("KnifeCountdown", &hub::GameCountdown::StaticType());
    return info;
}

}  // namespace games::knife
