#pragma once
// Where panel templates come from: the one place the panel manager loads them. Panels load by
// their registered name from "UI/<name>" in a resource folder (the application's Resources/ by
// default); the UI root from "UI/UIRoot". Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Template;
}

namespace fw {

// Replaces the resource folder panel templates are read from (tests point it at a fixture).
void SetPanelTemplateFolder(std::filesystem::path root);
// Loads the template named `name` and calls `done` with it, or with nullptr when the asset is
// missing or not a template; in a later frame, or at once when nothing needs reading.
void LoadPanelTemplateAsync(std::string_view name, std::function<void(std::shared_ptr<engine::Template>)> done);
// The UI root's template, loaded at once; nullptr when missing.
std::shared_ptr<engine::Template> LoadUIRootTemplate();

}  // namespace fw
