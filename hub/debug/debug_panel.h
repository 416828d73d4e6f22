#pragma once
// DebugPanel: a tool page that overwrites the stored level progress of colour connect, two dots,
// word search and water sort: one DebugItem row per such entry of the game list, in list order,
// copied from the page resource "DebugItem". Registered, opened by nothing. Main thread only.

#include <memory>

#include "engine/core/ref.h"
#include "engine/resources/template.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "hub/game_config.h"

namespace hub {

class DebugPanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"DebugPanel", 0, 0, "DebugPanel"};
    static constexpr const char* kItemResName = "DebugItem";

    std::shared_ptr<engine::Template> item;  // the row template, held by the page's loader too
    engine::Ref<fw::MyButton> Close;
    engine::Ref<engine::VerticalLayoutGroup> content;

    void CreateItem(const GameConfig& config);
    void OnCloseClick() { CloseSelfPanel(); }

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;

private:
    void InitView();
};

}  // namespace hub
