/*
 * Builds one redaction list on first use and serves both the SDKs and the adapters' parameter log
 * lines from it, so the two mask the same keys.
 */
#include "sdk/sdk_redaction.h"

#include "engine/vendor/vendor_sdks.h"

namespace sdk {

const engine::vendor::Redaction& SdkRedaction() {
    static const engine::vendor::Redaction redaction{{"context", "other"}};
    return redaction;
}

void ApplySdkRedaction() { engine::vendor::Sdks().SetRedaction(SdkRedaction()); }

std::string LoggedParameter(std::string_view key, std::string_view value) {
    if (SdkRedaction().Masks(key)) return engine::vendor::MaskAsLength(value);
    return std::string(value);
}

std::string LoggedSecret(std::string_view secret) { return engine::vendor::MaskSecret(secret); }

}  // namespace sdk
