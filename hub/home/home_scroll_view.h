#pragma once
// HomeScrollView: remembers the home list's vertical scroll position (1 = top) in the saved
// data across the trip into a game and back.

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace hub {

class HomeScrollView : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    HomeScrollView() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> content;

    void SavePosition();
    void RecoveryPosition();
};

}  // namespace hub
