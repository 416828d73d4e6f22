/*
 * Batches play time: at 0.5 seconds a frame, the seventh frame hands on 3.5 and counting restarts.
 */
#include "hub/game_mgr.h"

#include "engine/time/time.h"
#include "hub/startup_hooks.h"

namespace hub {

void GameMgr::Update() { Count(engine::Time::DeltaTime()); }

void GameMgr::Count(float deltaSeconds) {
    _time += deltaSeconds;
    if (_time > kHandOnSeconds) {
        startup::AddPlayTimes(_time);
        _time = 0;
    }
}

}  // namespace hub
