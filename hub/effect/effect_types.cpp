/*
 * Makes the effect panel's components and the shared UI animation components known to the engine's
 * type registry, then records the panel itself with the UI data table.
 */
#include "hub/effect/effect_types.h"

#include "engine/core/field_table.h"
#include "framework/ui/ui_data_table.h"
#include "hub/effect/effect_panel.h"
#include "hub/effect/game_finished_dialog.h"
#include "hub/effect/game_over_dialog.h"
#include "hub/effect/game_review_dialog.h"
#include "hub/effect/game_toast.h"
#include "hub/effect/game_transition.h"
#include "hub/effect/level_dialogs.h"
#include "hub/effect/outcome_dialogs.h"
#include "hub/effect/page_transition.h"
#include "hub/effect/prompts.h"
#include "hub/effect/toast_message.h"
#include "hub/ui/safe_area.h"
#include "hub/ui/ui_animation.h"
#include "hub/ui/ui_rotate.h"

namespace hub {

void RegisterEffectPanel() {
    // The list holds the addresses of the objects StaticType returns, not copies of them. A new
    // dialog component of the panel needs its own entry here, or this function leaves its type out
    // of the registry.
    for (const engine::TypeInfo* t :
         {&UIAnimation::StaticType(), &UIRotate::StaticType(), &SafeArea::StaticType(), &GameToast::StaticType(),
          &GameTransition::StaticType(), &PageTransition::StaticType(), &ToastMessage::StaticType(),
          &NextPuzzle::StaticType(), &PassedPuzzle::StaticType(), &PlayNext::StaticType(), &GameFailed::StaticType(),
          &GameOver::StaticType(), &GameFinished::StaticType(), &GameReview::StaticType(),
          &ContinuePuzzle::StaticType(), &RestartGame::StaticType(), &ConfirmQuit::StaticType(),
          &EffectPanel::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    fw::UIDataTable::Register<EffectPanel>();
}

}  // namespace hub
