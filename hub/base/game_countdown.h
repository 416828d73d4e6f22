#pragma once
// GameCountdown: a 3-2-1 countdown with a tick sound per digit and a closing sound, 1.75 s of
// scaled time from ShowCountdown until the countdown's object deactivates. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/routines/routine.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace hub {

class GameCountdown : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    GameCountdown() : engine::Behaviour(engine::kHookNone) {}

    // Part of the countdown's layout; not owned.
    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<engine::Image> count;
    engine::SpritePtr num1;
    engine::SpritePtr num2;
    engine::SpritePtr num3;

    // Activates the countdown's object and starts the countdown; returns at once.
    void ShowCountdown();
    void HideCountdown();

private:
    engine::Routine Countdown();
};

}  // namespace hub
