/*
 * Starts the attribution SDK and forwards event tokens and ad revenue to it, logging each call
 * after it is made. Init must come first, since the two tracking methods do not check inited
 * themselves. The SDK settings are taken from a component created on a scene object during Init.
 */
#include "sdk/events/adjust_adapter.h"

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "engine/vendor/vendor_sdks.h"
#include "framework/runtime/app_config.h"
#include "sdk/events/event_report_mgr.h"
#include "sdk/sdk_redaction.h"

namespace sdk {

void AdjustAdapter::Init(EventPlatform plat, std::string_view appId) {
    // A repeated call stops here, before it could create a second "Adjust" object or start the SDK
    // again.
    if (inited()) return;
    SetPlatform(plat);
    SetInited();
    engine::SceneObject& host = engine::SceneObject::Create("Adjust");
    host.KeepAcrossScenes();
    AdjustComponent& component = host.AddComponent<AdjustComponent>();
    m_Adjust = &component;

    using engine::vendor::AttributionEnvironment;
    using engine::vendor::AttributionLogLevel;
    engine::vendor::AttributionConfig config;
    config.appToken = std::string(appId);
    config.environment = fw::AppConfig::S().appMode == fw::APP_MODE::DebugMode ? AttributionEnvironment::Sandbox
                                                                                : AttributionEnvironment::Production;
    // Derived from the component's own log level, so the permission to suppress is given just when
    // Suppress is the level asked for.
    config.allowSuppressLogLevel = component.settings.logLevel == AttributionLogLevel::Suppress;
    config.settings = component.settings;
    ApplySdkRedaction();
    engine::vendor::Sdks().Attribution().Start(config);
    EventReportMgr::Log(fmt::format("init {}:{}", fw::EnumToString(plat), LoggedSecret(appId)));
}

void AdjustAdapter::ReportEvent(std::string_view eventName) {
    engine::vendor::Sdks().Attribution().TrackEvent({std::string(eventName)});
    EventReportMgr::Log(fmt::format("{}:{}", fw::EnumToString(platform()), eventName));
}

void AdjustAdapter::TrackAdRevenue(const engine::vendor::AttributionAdRevenue& revenue) {
    engine::vendor::Sdks().Attribution().TrackAdRevenue(revenue);
    EventReportMgr::Log(fmt::format("{}: track revenue {}", fw::EnumToString(platform()), revenue.revenue));
}

}  // namespace sdk
