/*
 * Joins the bundle folder name to the streaming-assets folder, keeping the trailing slash.
 */
#include "framework/runtime/project_path_config.h"

#include "engine/resources/folders.h"

namespace fw {

std::string ProjectPathConfig::assetsBundleExportPath() {
    return (engine::folders::StreamingAssetsFolder() / std::string(assetsBundleRootFolder)).string();
}

}  // namespace fw
