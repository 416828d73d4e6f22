#pragma once
// KnifeCountdown: the knife duel's 3-2-1 countdown before each game, the hub's countdown under the
// name the knife pages' templates give it (the empty duel pages bind it too). Main thread only.

#include "hub/base/game_countdown.h"

namespace games::knife {

class KnifeCountdown : public hub::GameCountdown {
    TOVEX_COMPONENT_TYPE()

public:
    KnifeCountdown() = default;
};

}  // namespace games::knife
