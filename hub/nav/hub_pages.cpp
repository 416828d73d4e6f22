/*
 * Registers the component types that the hub's pages are built from, then the panel records of the
 * logo, home and game info pages, and opens the logo page on request. RegisterHubPages runs before
 * OpenLogoPanel, so that the types and the record exist by then.
 */
#include "hub/nav/hub_pages.h"

#include "engine/core/field_table.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "framework/ui/ui_framework_types.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/ui_mgr.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/home/game_item.h"
#include "hub/home/home_panel.h"
#include "hub/home/home_scroll_view.h"
#include "hub/info/difficulty_face.h"
#include "hub/info/difficulty_slider.h"
#include "hub/info/game_info_panel.h"
#include "hub/logo/launch_survey.h"
#include "hub/logo/logo_panel.h"
#include "hub/logo/survey_card.h"
#include "hub/logo/survey_item.h"

namespace hub {

void RegisterHubPages() {
    // The pages' templates are made of the engine's and the framework's UI types.
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    fw::RegisterUiFrameworkTypes();
    // The sub-game base class gets a type entry but no panel record below, as each game records
    // its own panel through GameHelper.
    for (const engine::TypeInfo* t :
         {&SubGameBasePanel::StaticType(), &HomePanel::StaticType(), &GameItem::StaticType(),
          &HomeScrollView::StaticType(), &GameInfoPanel::StaticType(), &DifficultySlider::StaticType(),
          &DifficultyFace::StaticType(), &DifficultyLabel::StaticType(), &LogoPanel::StaticType(),
          &LaunchSurvey::StaticType(), &SurveyCard::StaticType(), &SurveyItem::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    fw::UIDataTable::Register<LogoPanel>();
    fw::UIDataTable::Register<HomePanel>();
    fw::UIDataTable::Register<GameInfoPanel>();
}

void OpenLogoPanel() {
    // Without a panel manager this does nothing, and no retry follows.
    if (fw::UIMgr* mgr = fw::UIMgr::S()) mgr->OpenPanel<LogoPanel>();
}

}  // namespace hub
