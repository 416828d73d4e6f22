/*
 * Plays a short cover fade as a detached task that activates the node, fades the canvas and
 * deactivates the node again.
 */
#include "hub/effect/page_transition.h"

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/tween_kit.h"

namespace hub {

const engine::TypeInfo& PageTransition::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<PageTransition>("PageTransition", &engine::Behaviour::StaticType())
            .Field("canvas", &PageTransition::canvas);
    return info;
}

engine::Task<> PageTransition::Run() {
    Owner().SetActive(true);
    if (canvas) {
        // The previous run left the alpha at 0, so it must be reset before fading.
        canvas->SetAlpha(1);
        fw::TweenKit::DoFade(*canvas, 0, kFadeSeconds);
    }
    co_await engine::Delay(kFadeSeconds);
    Owner().SetActive(false);
}

}  // namespace hub
