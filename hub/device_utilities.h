#pragma once
// The display's abilities, as the hub reads them.

namespace hub {

struct DeviceUtilities {
    DeviceUtilities() = delete;

    // The highest refresh rate (Hz, truncated) among the current display mode and every mode the
    // display lists.
    static int GetDeviceMaxFrameRate();
};

}  // namespace hub
