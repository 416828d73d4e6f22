#pragma once
// BaseHowToPlay: the base of the how-to-play demonstrations that the help page shows. The page
// creates the game's demonstration, sets OnPlayComplete and calls PlayHowToPlay; a demonstration
// calls OnPlayComplete when it has played, and the page then places its replay button at
// GetHowToPlayPosition. Main thread only.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"

namespace hub {

class BaseHowToPlay : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    BaseHowToPlay() : engine::Behaviour(engine::kHookNone) {}

    // Set by the help page; called by the demonstration once it has played.
    std::function<void()> OnPlayComplete;

    virtual void PlayHowToPlay() {}
    // World position of the replay button.
    virtual engine::Vector3 GetHowToPlayPosition() { return {0, 0, 0}; }

protected:
    explicit BaseHowToPlay(unsigned hooks) : engine::Behaviour(hooks) {}
};

}  // namespace hub
