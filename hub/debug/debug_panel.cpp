/*
 * Builds the debug page: the row template is loaded when the UI is set up, and opening the page
 * copies it under the content node for each listed game that DebugItem accepts. Each copy is
 * handed its game's config and looks after its own levels from there. OnUIInit has to run before
 * OnPanelOpen, because without the template no row can be made.
 */
#include "hub/debug/debug_panel.h"

#include "engine/core/scene_object.h"
#include "framework/ui/panel_template_source.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/debug/debug_item.h"
#include "hub/settings/page_services.h"

namespace hub {

const engine::TypeInfo& DebugPanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<DebugPanel>("DebugPanel", &fw::AbstractPanel::StaticType());
    return info;
}

bool DebugPanel::AutoUIInit() {
    static const fw::UIBindTable<DebugPanel> table = fw::UIBindTable<DebugPanel>()
                                                         .Bind("SafeArea/Top/+Close", &DebugPanel::Close)
                                                         .Bind("SafeArea/Scroll View/Viewport/+content", &DebugPanel::content);
    return table.Apply(Owner(), *this);
}

void DebugPanel::OnUIInit() {
    fw::AbstractPanel::OnUIInit();
    const engine::AssetPtr asset = LoadPageRes(fw::PanelTemplateResName(kItemResName));
    // A missing asset, or one of another kind, leaves item null, and CreateItem then adds nothing.
    if (asset && asset->kind == engine::AssetKind::Template) item = asset->prototype;
}

void DebugPanel::OnPanelOpen(const fw::PanelArgs& args) {
    fw::AbstractPanel::OnPanelOpen(args);
    InitView();
    if (fw::MyButton* b = Close.Get()) b->AddListener([this] { OnCloseClick(); });
}

void DebugPanel::InitView() {
    for (const GameConfig& config : PageServices::GetGameList()) {
        if (DebugItem::HasDebugLevels(config.GetGameType())) CreateItem(config);
    }
}

void DebugPanel::CreateItem(const GameConfig& config) {
    if (!item || !content) return;
    engine::SceneObject* copy = item->Instantiate(&content->Owner(), false);
    if (!copy) return;
    if (DebugItem* row = copy->GetComponent<DebugItem>()) row->InitGameConfig(config);
}

}  // namespace hub
