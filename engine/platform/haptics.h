#pragma once
// The device's vibration. A desktop cannot vibrate, so each pattern is written to the engine log
// ("vibrate: constant amplitude=0.5 frequency=0.5 duration=0.010s"). Safe from any thread.

namespace engine::haptics {

// A constant pattern: amplitude and frequency in [0, 1] (clamped), duration in seconds. A
// negative or non-finite duration, or a non-finite amplitude or frequency, is refused with a
// warning.
void PlayConstant(float amplitude, float frequency, float durationSeconds);

}  // namespace engine::haptics
