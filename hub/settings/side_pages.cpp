/*
 * Makes the side pages known to the engine and the panel manager, and opens three of them on
 * request. RegisterSidePages enters the engine's and framework's types first, then the pages' own
 * component types, then the panel records. The openers do nothing while there is no panel manager.
 */
#include "hub/settings/side_pages.h"

#include <any>

#include "engine/core/field_table.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/ui_framework_types.h"
#include "framework/ui/ui_mgr.h"
#include "hub/base/base_how_to_play.h"
#include "hub/debug/debug_item.h"
#include "hub/debug/debug_panel.h"
#include "hub/help/feedback_panel.h"
#include "hub/help/help_panel.h"
#include "hub/message/base_dialog_panel.h"
#include "hub/message/message_panel.h"
#include "hub/settings/language_checker.h"
#include "hub/settings/setting_checker.h"
#include "hub/settings/setting_panel.h"
#include "hub/settings/setting_slider.h"

namespace hub {

void RegisterSidePages() {
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    fw::RegisterUiFrameworkTypes();
    for (const engine::TypeInfo* t :
         {&SettingPanel::StaticType(), &SettingChecker::StaticType(), &SettingSlider::StaticType(),
          &LanguageChecker::StaticType(), &HelpPanel::StaticType(), &BaseHowToPlay::StaticType(),
          &FeedbackPanel::StaticType(), &DebugPanel::StaticType(), &DebugItem::StaticType(),
          &MessagePanel::StaticType(), &BaseDialogPanel::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    // Only panels that are opened by type get a record here; parts such as SettingChecker need
    // just their component type. A new page needs both entries.
    fw::UIDataTable::Register<SettingPanel>();
    fw::UIDataTable::Register<HelpPanel>();
    fw::UIDataTable::Register<FeedbackPanel>();
    fw::UIDataTable::Register<DebugPanel>();
    fw::UIDataTable::Register<MessagePanel>();
}

void OpenSettingPanel() {
    if (fw::UIMgr* mgr = fw::UIMgr::S()) mgr->OpenPanel<SettingPanel>();
}

void OpenFeedbackPanel() {
    if (fw::UIMgr* mgr = fw::UIMgr::S()) mgr->OpenPanel<FeedbackPanel>();
}

void OpenHelpPanel(const GameConfig& config) {
    // std::any holds its own copy of the configuration, so the caller's object need not outlive
    // the call. The receiver must ask for exactly GameConfig.
    if (fw::UIMgr* mgr = fw::UIMgr::S()) mgr->OpenPanel<HelpPanel>(fw::PanelArgs{std::any(config)});
}

}  // namespace hub
