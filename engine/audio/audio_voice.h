#pragma once
// Internal: one playing sound of a source (its main clip or a one-shot). The source and the mixer
// share it. Two clocks run it: the play state on the frame clock (main thread only), which decides
// when the sound ends and what `time` reads, and the mixing cursor (guarded by the mixer's lock),
// which the device's pace moves.

#include <cstdint>
#include <memory>

#include "engine/audio/decoded_clip.h"

namespace engine {

struct AudioVoice {
    std::shared_ptr<const DecodedClip> clip;  // never null, never changes

    // Frame clock, main thread only.
    double elapsed = 0;  // clip seconds played
    bool paused = false;
    bool ended = false;  // played to the end or stopped

    // What the mixing thread reads and writes; the mixer's lock guards it.
    struct Mix {
        double cursor = 0;  // clip frames
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        bool stopped = false;
    } mix;
};

}  // namespace engine
