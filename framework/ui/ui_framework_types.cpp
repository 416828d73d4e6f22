/*
 * Hands the type descriptions of the framework's own components to the engine's type registry in
 * one pass, then lets RegisterWidgetTypes add its share. It covers page and panel bases, buttons,
 * texts, list views, transitions and the framework's own panels.
 */
#include "framework/ui/ui_framework_types.h"

#include "engine/core/field_table.h"
#include "framework/helpers/camera_size_adjuster.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/widget_types.h"
#include "framework/ui/widgets/emoji_text.h"
#include "framework/ui/effects/ui_particle_panel.h"
#include "framework/ui/float_message/float_message_item.h"
#include "framework/ui/list_view/scroll_rect_protect.h"
#include "framework/ui/list_view/u_grid_list_view.h"
#include "framework/ui/list_view/u_simple_list_view.h"
#include "framework/ui/list_view/u_simple_diff_size_list_view.h"
#include "framework/ui/loop_scroll/init_on_start.h"
#include "framework/ui/loop_scroll/list_view.h"
#include "framework/ui/float_message/float_message_panel.h"
#include "framework/ui/float_message/logo_panel.h"
#include "framework/ui/transitions/color_fade_transition.h"
#include "framework/ui/transitions/switch_anim_shader_effect.h"
#include "framework/ui/transitions/transition_panel.h"
#include "framework/ui/widgets/hyper_link_text.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_button_idle.h"
#include "framework/ui/widgets/my_text.h"
#include "framework/ui/widgets/my_tmp.h"
#include "framework/ui/widgets/pop_button.h"
#include "framework/ui/widgets/text_count_changer.h"
#include "framework/ui/widgets/toggle_extend.h"
#include "framework/ui/widgets/ui_click_sound_component.h"

namespace fw {

// A new framework component needs its header included above and its StaticType() address added to
// the list, unless RegisterWidgetTypes or a panel's own registration already covers it.
void RegisterUiFrameworkTypes() {
    // The list holds addresses, so StaticType() must return a reference to an object that outlives
    // this call, as a function-local static does. Calling it here also builds each description
    // that does not exist yet.
    for (const engine::TypeInfo* t :
         {&UIRoot::StaticType(), &AbstractPage::StaticType(), &AbstractPanel::StaticType(), &MyButton::StaticType(),
          &MyButtonIdle::StaticType(), &PopButton::StaticType(), &ToggleExtend::StaticType(),
          &UIClickSoundComponent::StaticType(), &TextCountChanger::StaticType(), &HyperLinkText::StaticType(),
          &EmojiText::StaticType(), &MyText::StaticType(), &MyTMP::StaticType(),
          &CameraSizeAdjuster::StaticType(),
          &UIParticlePanel::StaticType(), &TransitionPanel::StaticType(), &ColorFadeTransition::StaticType(), &SwitchAnimShaderEffect::StaticType(),
          &FloatMessagePanel::StaticType(), &FloatMessageItem::StaticType(), &LogoPanel::StaticType(),
          &IUListItemView::StaticType(), &USimpleListView::StaticType(), &UGridListView::StaticType(), &ScrollRectProtect::StaticType(),
          &USimpleDiffSizeListView::StaticType(), &LoopScrollRect::StaticType(), &ListView::StaticType(), &InitOnStart::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    RegisterWidgetTypes();
}

}  // namespace fw
