/*
 * Reads the version code over the Android bridge, turning standard exceptions and values below 1
 * into 1.
 */
#include "hub/app_utilities.h"

#include "engine/platform/android_bridge.h"

namespace hub {

int AppUtilities::GetAppVersionCode() {
    try {
        const int code = engine::GetAndroidBridge().GetAppVersionCode();
        return code < 1 ? 1 : code;
    } catch (const std::exception&) {
        return 1;
    }
}

}  // namespace hub
