#pragma once
// Framework paths and file names.

#include <string>
#include <string_view>

namespace fw {

struct ProjectPathConfig {
    // The application configuration, as a resource path.
    static constexpr std::string_view appConfigPath = "Resources/Config/AppConfig";
    static constexpr std::string_view uiRootPath = "Resources/UI/UIRoot";
    static constexpr std::string_view assetsBundleRootFolder = "export_bundles/";
    static constexpr std::string_view assetsBundleConfigFile = "asset_bindle_config.bin";
    static constexpr std::string_view blackListBundleFolder = "blacklist/";

    // The application's streaming-assets folder followed by "/export_bundles/".
    static std::string assetsBundleExportPath();
};

struct EngineDefine {
    static constexpr std::string_view BUZZ_STATE = "BuzzState";
};

}  // namespace fw
