/*
 * Maps a panel name to its resource name and fetches templates through a ResLoader, asynchronously
 * for panels and synchronously for the UI root.
 */
#include "framework/ui/panel_template_source.h"

#include "engine/resources/asset.h"
#include "framework/resources/asset_data_table.h"
#include "framework/resources/ires.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"

namespace fw {
namespace {

constexpr std::string_view kUIRootRes = "Resources/UI/UIRoot";

std::shared_ptr<engine::Template> TemplateOf(const engine::AssetPtr& asset) {
    return asset ? asset->prototype : nullptr;
}

}  // namespace

std::string PanelTemplateResName(std::string_view name) {
    // "Shop" stays "Shop" when the asset table knows it, and otherwise becomes
    // "Resources/UI/Shop".
    if (AssetDataTable::S().GetAssetData(name)) return std::string(name);
    return "Resources/UI/" + std::string(name);
}

void LoadPanelTemplateAsync(ResLoader& loader, std::string_view name,
                            std::function<void(std::shared_ptr<engine::Template>)> done) {
    ResListener listener = [done](bool success, IRes& res) { done(success ? TemplateOf(res.asset()) : nullptr); };
    // If the loader does not take the request, the caller still gets its answer, and no load is
    // started.
    if (!loader.Add2Load(PanelTemplateResName(name), listener, true)) {
        done(nullptr);
        return;
    }
    loader.LoadAsync();
}

std::shared_ptr<engine::Template> LoadUIRootTemplate() {
    std::shared_ptr<ResLoader> loader = ResLoader::Allocate("UIMgr");
    loader->Add2Load(kUIRootRes, {}, true);
    loader->LoadSync();
    std::shared_ptr<engine::Template> root;
    // Fetched before the loader is recycled, since the loader holds the resource; the shared
    // pointer then keeps the template for the caller.
    if (ResMgr* mgr = ResMgr::S()) root = TemplateOf(mgr->GetAsset(kUIRootRes));
    loader->Recycle2Cache();
    return root;
}

}  // namespace fw
