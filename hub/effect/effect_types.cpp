#include "hub/effect/effect_types.h"

#include "engine/core/field_table.h"
#include "hub/effect/game_toast.h"
#include "hub/effect/game_transition.h"
#include "hub/effect/page_transition.h"
#include "hub/effect/toast_message.h"
#include "hub/ui/safe_area.h"
#include "hub/ui/ui_animation.h"
#include "hub/ui/ui_rotate.h"

namespace hub {

void RegisterEffectTypes() {
    for (const engine::TypeInfo* t :
         {&UIAnimation::StaticType(), &UIRotate::StaticType(), &SafeArea::StaticType(), &GameToast::StaticType(),
          &GameTransition::StaticType(), &PageTransition::StaticType(), &ToastMessage::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
}

}  // namespace hub
