#pragma once
// Turns a card: the front page folds to nothing on x, then the back page unfolds; the pages then
// swap roles for the next flip.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"

namespace fw {

class FlipAnim : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    FlipAnim() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Transform> m_FrontPage;
    engine::Ref<engine::Transform> m_BackPage;

    // Front scale (1, 1, 1) and back (0, 1, 1) at once; the front's x scale to 0 over `duration`,
    // then the back's to 1 over `duration` after a delay of `duration`; the pages swap.
    void FlipPage(engine::Ease easeType, float duration);
    // 0.3 s with the default ease.
    void FlipPage() { FlipPage(engine::kDefaultEase, 0.3f); }
};

}  // namespace fw
