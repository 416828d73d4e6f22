#pragma once
// Short synthesised sounds from a JSON description, for clips that have no recording:
//
//   {"folder": "audio", "sampleRate": 44100, "sounds": [
//     {"name": "button", "duration": 0.08, "gain": 0.8, "layers": [
//       {"wave": "sine", "frequency": 1200, "frequencyEnd": 700,
//        "attack": 0.002, "decay": 0.03, "sustain": 0.3, "release": 0.04}]}]}
//
// A sound is the sum of its layers times its gain, clamped to [-1, 1], exactly duration x rate
// frames long (mono). A layer: "wave" sine, square, triangle, saw or noise; "frequency" in Hz and an
// optional "frequencyEnd" it sweeps to ("sweep" exponential (default) or linear); "start" and
// "duration" in seconds within the sound (default: all of it); "gain"; "duty" of a square (0..1);
// "seed" of the noise; an ADSR envelope: "attack", "decay" and "release" in seconds, "sustain"
// level (0..1). Every field but "name" and "duration" is optional.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/result.h"

namespace engine {

enum class SynthWave { Sine, Square, Triangle, Saw, Noise };

struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    float frequency = 440;     // Hz
    float frequencyEnd = -1;   // Hz; negative: no sweep
    bool linearSweep = false;
    float start = 0;           // seconds into the sound
    float duration = -1;       // seconds; negative: to the end of the sound
    float gain = 1;
    float duty = 0.5f;
    unsigned seed = 1;
    float attack = 0.005f, decay = 0, sustain = 1, release = 0.01f;  // seconds, level
};

struct SynthSound {
    std::string name;   // file name without ".wav"
    float duration = 0;  // seconds
    float gain = 1;
    std::vector<SynthLayer> layers;
};

struct SynthBank {
    std::string folder;  // below the resource root, where the files go ("audio": the sounds bundle)
    int sampleRate = 44100;
    std::vector<SynthSound> sounds;
};

// Errors name the sound and the field; names and the folder must be safe relative paths.
Result<SynthBank> ParseSynthBank(const nlohmann::json& description);
// Mono samples of the sound at `sampleRate`: round(duration x sampleRate) of them.
std::vector<float> RenderSound(const SynthSound& sound, int sampleRate);

}  // namespace engine
