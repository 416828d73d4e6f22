#pragma once
// The play-time counter: from its creation on, it adds every frame's scaled time and hands the sum
// on to the analytics facade once it is above 3 seconds, then counts from 0 again. A hosted
// singleton at "[Tools]/GameMgr". Main thread only.

#include "framework/runtime/hosted_singleton.h"

namespace hub {

class GameMgr : public fw::THostedSingleton<GameMgr> {
public:
    static constexpr fw::THostedSingletonName kHostedSingletonName{"[Tools]/GameMgr"};
    // Seconds the counter holds before handing on (strictly more hands on).
    static constexpr float kHandOnSeconds = 3.0f;

    GameMgr() : THostedSingleton(engine::kHookUpdate) {}

    // Sets the counter to 0.
    void Init() { _time = 0; }
    // Adds `deltaSeconds` and hands on the whole sum when it is above kHandOnSeconds.
    void Count(float deltaSeconds);
    // Seconds counted and not handed on yet.
    float PlayTime() const { return _time; }

protected:
    void Update() override;

private:
    float _time = 0;
};

}  // namespace hub
