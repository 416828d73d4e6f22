#pragma once
// MyButtonIdle: a looping pulse of its object's scale (to 0.95 and back to 1, 0.7 s each, in-out
// quadratic), started when the component is created. Destroying it kills the pulse and every
// tween of the transform and puts the scale back to one.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/tween/sequence.h"

namespace fw {

class MyButtonIdle : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    MyButtonIdle() : engine::Behaviour(engine::kHookNone) {}

    void PlayIdle();
    void Stop();
    bool IsPlaying() const { return seq.IsPlaying(); }

protected:
    void Awake() override { PlayIdle(); }
    void OnDestroy() override;

private:
    engine::Sequence seq;
};

}  // namespace fw
