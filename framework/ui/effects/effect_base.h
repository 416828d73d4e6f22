#pragma once
// EffectBase: the optional component of an effect object that the effect manager tells about the
// effect's life. The effect manager lists it while the effect is shown and calls Reset when the
// effect goes back to its pool.

#include "engine/core/component.h"

namespace fw {

class EffectBase : public engine::Behaviour {
public:
    // True while a world effect is shown (the name is kept as the templates write it).
    bool acitve = false;

    // Called when the effect is recycled into its pool.
    virtual void Reset() = 0;

protected:
    EffectBase() : engine::Behaviour(engine::kHookNone) {}
};

}  // namespace fw
