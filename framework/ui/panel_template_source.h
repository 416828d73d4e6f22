#pragma once
// Where panel templates come from: the one place the panel manager loads them, through the
// resource loaders. A panel's template loads by its registered name: a bundle asset when the
// asset table knows the name, else "UI/<name>" in the application's resource folder
// ("Resources/UI/<name>"). The UI root loads from "Resources/UI/UIRoot". Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Template;
}

namespace fw {

class ResLoader;

// The resource name the template of the panel registered as `name` loads under.
std::string PanelTemplateResName(std::string_view name);
// Adds the template of `name` to `loader` (which holds it from then on) and starts the loader's
// asynchronous load. `done` gets the template, or nullptr when the asset is missing or not a
// template: in a later frame, or at once when the template is loaded already. `done` is
// registered on the resource through the loader, so releasing or recycling the loader drops it
// uncalled.
void LoadPanelTemplateAsync(ResLoader& loader, std::string_view name,
                            std::function<void(std::shared_ptr<engine::Template>)> done);
// The UI root's template, read at once through a loader named "UIMgr" that is recycled before
// returning (the template is the caller's); nullptr when missing or not a template.
std::shared_ptr<engine::Template> LoadUIRootTemplate();

}  // namespace fw
