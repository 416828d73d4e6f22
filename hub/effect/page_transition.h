#pragma once
// PageTransition: the light cover over a page that has just opened: opaque when shown, faded out
// over 0.25 s and deactivated 0.25 s (scaled time) after the request. Each request runs its own
// fade; an earlier request's deactivation still happens at its own end. Main thread only.

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
}

namespace hub {

class PageTransition : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kFadeSeconds = 0.25f;

    PageTransition() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::CanvasGroup> canvas;

    void ShowTransition() { Run().Forget(); }

private:
    engine::Task<> Run();
};

}  // namespace hub
