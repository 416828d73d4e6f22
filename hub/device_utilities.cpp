/*
 * Takes the maximum starting from the current mode, so an empty mode list still gives a rate;
 * 59.94 comes out as 59.
 */
#include "hub/device_utilities.h"

#include <algorithm>

#include "engine/platform/screen.h"

namespace hub {

int DeviceUtilities::GetDeviceMaxFrameRate() {
    const engine::Screen& screen = engine::GetScreen();
    double highest = screen.CurrentResolution().refreshRate.Value();
    for (const auto& mode : screen.Resolutions()) highest = std::max(highest, mode.refreshRate.Value());
    return static_cast<int>(highest);
}

}  // namespace hub
