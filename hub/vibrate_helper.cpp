/*
 * Plays a constant haptic pattern and logs its three values, unless the saved setting turns
 * vibration off.
 */
#include "hub/vibrate_helper.h"

#include <fmt/format.h>

#include "engine/platform/haptics.h"
#include "framework/util/log.h"
#include "hub/save_data.h"
#include "sdk/events/event_args.h"

namespace hub {

void VibrateHelper::Vibrate(float amplitude, float frequency, float duration) {
    // Checked first, so with the setting off there is neither a log line nor a pattern.
    if (!GetHapticSetting()) return;
    fw::Log::logRed(fmt::format("Vibrate-{}-{}-{}", sdk::EventValueText(amplitude), sdk::EventValueText(frequency),
                                sdk::EventValueText(duration)));
    engine::haptics::PlayConstant(amplitude, frequency, duration);
}

bool VibrateHelper::GetHapticSetting() { return SaveData::Vibration(); }

}  // namespace hub
