#pragma once
// YazyFlash: the five-dice game's burst effect, a picture that flares up and fades out over its
// owner (a locked cell, a die of a five of a kind). Its canvas group sits at alpha 0 while idle;
// Play shows it at alpha 1, grows it from 0.6 to 1.4 times its size and fades it out over 0.45 s. The tweens are linked to the flash, so they end with it. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"

namespace games::fivedice {

class YazyFlash : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kSeconds = 0.45f;

    YazyFlash() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::CanvasGroup> group;  // the faded group (on this object)

    void Play();
    // Back to idle at once.
    void Stop();
    int Plays() const { return m_Plays; }

private:
    int m_Plays = 0;
};

}  // namespace games::fivedice
