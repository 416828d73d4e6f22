/*
 * Checks a vibration pattern and writes it to the log, as a warning when refused and otherwise
 * with its strengths clamped.
 */
#include "engine/platform/haptics.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine::haptics {

void PlayConstant(float amplitude, float frequency, float durationSeconds) {
    // Tested before the clamping below, because std::clamp lets NaN through.
    if (!std::isfinite(amplitude) || !std::isfinite(frequency) || !std::isfinite(durationSeconds) ||
        durationSeconds < 0.0f) {
        log::Warning("vibrate: pattern refused (amplitude={} frequency={} duration={})", amplitude, frequency,
                     durationSeconds);
        return;
    }
    log::Info("vibrate: constant amplitude={} frequency={} duration={:.3f}s", std::clamp(amplitude, 0.0f, 1.0f),
              std::clamp(frequency, 0.0f, 1.0f), durationSeconds);
}

}  // namespace engine::haptics
