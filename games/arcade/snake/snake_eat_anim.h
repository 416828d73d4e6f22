#pragma once
// SnakeEatAnim: the burst where the snake eats: pieces flying out from the cell, growing and
// fading, and a particle effect. The board makes a copy per food eaten; the copy destroys itself
// after a second. Its draws (distance, angle, turn, delay and size per piece) come from the
// RandomDraw it is given. Seconds of scaled time; main thread only.

#include <vector>

#include "engine/anim/particle_emitter.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "games/common/random_draw.h"

namespace games::snake {

class SnakeEatAnim : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kLifeSeconds = 1.0f;

    SnakeEatAnim() : engine::Behaviour(engine::kHookNone) {}

    std::vector<engine::Ref<engine::Image>> images;  // the burst's pieces; part of the template
    engine::Ref<engine::ParticleEmitter> system;     // may be absent

    // Plays the burst, then destroys the object it is on; PlayAnim is the same.
    void DoAnim(RandomDraw& random);
    void PlayAnim(RandomDraw& random) { DoAnim(random); }

private:
    engine::Task<> Life();
};

}  // namespace games::snake
