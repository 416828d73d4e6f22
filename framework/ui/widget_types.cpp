/*
 * Hands the type descriptors of the framework's UI components to the engine's type registry in one
 * explicit pass. The includes are here only to make each StaticType visible; no component is
 * created. A new component type needs its header above and an entry in the list below.
 */
#include "framework/ui/widget_types.h"

#include "engine/core/field_table.h"
#include "framework/runtime/capture_helper_tester.h"
#include "framework/runtime/performance_tool.h"
#include "framework/ui/alpha_gradient.h"
#include "framework/ui/anim/circle_rotate_anim.h"
#include "framework/ui/anim/cloud_anim.h"
#include "framework/ui/anim/flip_anim.h"
#include "framework/ui/anim/number_update_anim.h"
#include "framework/ui/anim/position_tween_behaviour.h"
#include "framework/ui/anim/rotate_forever.h"
#include "framework/ui/anim/sprite_anim.h"
#include "framework/ui/anim/star_anim.h"
#include "framework/ui/anim/tween_behaviour.h"
#include "framework/ui/async_texture.h"
#include "framework/ui/book_effect.h"
#include "framework/ui/effect_mask.h"
#include "framework/ui/event_trigger_listener.h"
#include "framework/ui/follow_target.h"
#include "framework/ui/gradient.h"
#include "framework/ui/model_show_3d.h"
#include "framework/ui/multi_step_progress_bar.h"
#include "framework/ui/net_image_view.h"
#include "framework/ui/position_adjuster.h"
#include "framework/ui/progress_position_setter.h"
#include "framework/ui/raycast_area.h"
#include "framework/ui/rect_transform_modify.h"
#include "framework/ui/size_adjuster.h"
#include "framework/ui/outline.h"
#include "framework/ui/sorting_order_observer.h"
#include "framework/ui/step_progress_bar.h"
#include "framework/ui/test_mesh_effect.h"
#include "framework/ui/ui_mesh_modify.h"
#include "framework/ui/world_ui.h"

namespace fw {

// No flag records that the function has run, so each call submits the whole list again. UIRoot,
// EmojiText and HyperLinkText also have a StaticType but are not in this list, so this call does
// not register them by name.
void RegisterWidgetTypes() {
    // The list holds pointers because an initializer list cannot hold references. RaycastTarget,
    // WorldUIBindPos and WorldUIBindTransform have no include of their own name; their
    // declarations arrive through the other headers. Two entries, PerformanceTool and
    // CaptureHelperTester, come from the runtime folder and not from the UI one.
    for (const engine::TypeInfo* t : {
             &AsyncTexture::StaticType(),           &NetImageView::StaticType(),
             &PositionAdjuster::StaticType(),       &RectTransformModify::StaticType(),
             &SizeAdjuster::StaticType(),           &FollowTarget::StaticType(),
             &UIMeshModify::StaticType(),           &Gradient::StaticType(),
             &Outline::StaticType(),
             &AlphaGradient::StaticType(),          &TestMeshEffect::StaticType(),
             &RaycastArea::StaticType(),            &RaycastTarget::StaticType(),
             &BookEffect::StaticType(),             &StepProgressBar::StaticType(),
             &MultiStepProgressBar::StaticType(),   &ProgressPositionSetter::StaticType(),
             &SortingOrderObserver::StaticType(),   &EffectMask::StaticType(),
             &ModelShow3D::StaticType(),            &EventTriggerListener::StaticType(),
             &WorldUI::StaticType(),                &WorldUIBindPos::StaticType(),
             &WorldUIBindTransform::StaticType(),   &TweenBehaviour::StaticType(),
             &PositionTweenBehaviour::StaticType(), &CircleRotateAnim::StaticType(),
             &CloudAnim::StaticType(),              &FlipAnim::StaticType(),
             &NumberUpdateAnim::StaticType(),       &RotateForever::StaticType(),
             &SpriteAnim::StaticType(),             &StarAnim::StaticType(),
             &PerformanceTool::StaticType(),        &CaptureHelperTester::StaticType(),
         }) {
        // Register receives the descriptor that StaticType returned by reference, not a temporary
        // made for this loop.
        engine::TypeRegistry::Register(*t);
    }
}

}  // namespace fw
