#include "framework/ui/panel_template_source.h"

#include <optional>
#include <string>

#include "engine/resources/resources.h"

namespace fw {
namespace {

std::optional<engine::Resources>& Folder() {
    static std::optional<engine::Resources> folder;
    if (!folder) folder.emplace();
    return folder;
}

}  // namespace

void SetPanelTemplateFolder(std::filesystem::path root) { Folder().emplace(std::move(root)); }

void LoadPanelTemplateAsync(std::string_view name, std::function<void(std::shared_ptr<engine::Template>)> done) {
    std::shared_ptr<engine::AssetRequest> request =
        Folder()->LoadAsync("UI/" + std::string(name), engine::AssetKind::Template);
    request->OnCompleted([done = std::move(done)](engine::AsyncOperation& op) {
        const engine::AssetPtr& asset = static_cast<engine::AssetRequest&>(op).GetAsset();
        done(asset ? asset->prototype : nullptr);
    });
}

std::shared_ptr<engine::Template> LoadUIRootTemplate() { return Folder()->LoadTemplate("UI/UIRoot"); }

}  // namespace fw
