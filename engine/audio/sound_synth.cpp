/*
 * Parses a JSON description into checked sounds and renders each one to mono samples.
 * ParseSynthBank works down through ParseSound and ParseLayer; the first error abandons the whole
 * bank, and a layer's error gains the sound's name on its way up. RenderSound relies on the ranges
 * checked there, such as a frequency of at least 1, by which the exponential sweep divides. It
 * adds wave times envelope for each layer into one buffer and applies the sound's gain last.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/math.h"
#include "engine/resources/safe_path.h"

namespace engine {
namespace {

constexpr float kMaxDuration = 30.0f;  // seconds; these are short effects
constexpr float kTwoPi = 2.0f * kPi;

Result<SynthWave> ParseWave(const std::string& name) {
    if (name == "sine") return SynthWave::Sine;
    if (name == "square") return SynthWave::Square;
    if (name == "triangle") return SynthWave::Triangle;
    if (name == "saw") return SynthWave::Saw;
    if (name == "noise") return SynthWave::Noise;
    return Fail(fmt::format("unknown wave \"{}\"", name));
}

// Reads a number field in [lo, hi]; missing keeps `value`.
Result<bool> ReadNumber(const nlohmann::json& j, const char* key, float lo, float hi, float& value) {
    if (!j.contains(key)) return true;
    const nlohmann::json& v = j[key];
    if (!v.is_number()) return Fail(fmt::format("\"{}\" is not a number", key));
    const float f = v.get<float>();
    // NaN would pass both range comparisons, so finiteness has its own test. The bounds themselves
    // are allowed, and a failure leaves value untouched.
    if (!std::isfinite(f) || f < lo || f > hi) return Fail(fmt::format("\"{}\" = {} is outside [{}, {}]", key, f, lo, hi));
    value = f;
    return true;
}

Result<SynthLayer> ParseLayer(const nlohmann::json& j) {
    if (!j.is_object()) return Fail("a layer is not an object");
    SynthLayer l;
    if (j.contains("wave")) {
        if (!j["wave"].is_string()) return Fail("\"wave\" is not a text");
        Result<SynthWave> w = ParseWave(j["wave"].get<std::string>());
        if (!w) return Fail(w.Error());
        l.wave = w.Value();
    }
    struct Num {
        const char* key;
        float lo, hi;
        float* value;
    };
    // Read as a float because the table below holds float pointers: 7.9 becomes seed 7, and whole
    // seeds are exact only up to 16777216.
    float seed = 1;
    // Absent keys keep the layer's defaults. The negative defaults of frequencyEnd and duration
    // mean "not given" and cannot be written in the JSON, since their ranges start at 1 and 0.
    for (Num n : {Num{"frequency", 1, 24000, &l.frequency}, Num{"frequencyEnd", 1, 24000, &l.frequencyEnd},
                  Num{"start", 0, kMaxDuration, &l.start}, Num{"duration", 0, kMaxDuration, &l.duration},
                  Num{"gain", 0, 16, &l.gain}, Num{"duty", 0.01f, 0.99f, &l.duty}, Num{"seed", 0, 1e9f, &seed},
                  Num{"attack", 0, kMaxDuration, &l.attack}, Num{"decay", 0, kMaxDuration, &l.decay},
                  Num{"sustain", 0, 1, &l.sustain}, Num{"release", 0, kMaxDuration, &l.release}}) {
        Result<bool> r = ReadNumber(j, n.key, n.lo, n.hi, *n.value);
        if (!r) return Fail(r.Error());
    }
    l.seed = static_cast<unsigned>(seed);
    if (j.contains("sweep")) {
        const nlohmann::json& s = j["sweep"];
        if (!s.is_string() || (s != "linear" && s != "exponential")) return Fail("\"sweep\" is not linear or exponential");
        l.linearSweep = s == "linear";
    }
    return l;
}

Result<SynthSound> ParseSound(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return Fail("a sound has no \"name\"");
    SynthSound s;
    s.name = j["name"].get<std::string>();
    auto fail = [&](const std::string& what) { return Fail(fmt::format("sound \"{}\": {}", s.name, what)); };
    Result<std::string> safe = SafeRelativePath(s.name);
    // The name becomes a single file name, so "ui/click" is refused even though it is a relative
    // path.
    if (!safe || safe.Value().find('/') != std::string::npos) return fail("the name is not a plain file name");
    // ReadNumber accepts a missing key, so a required field needs this separate test.
    if (!j.contains("duration")) return fail("no \"duration\"");
    if (Result<bool> r = ReadNumber(j, "duration", 0.001f, kMaxDuration, s.duration); !r) return fail(r.Error());
    if (Result<bool> r = ReadNumber(j, "gain", 0, 16, s.gain); !r) return fail(r.Error());
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) return fail("no \"layers\"");
    for (const auto& lj : j["layers"]) {
        Result<SynthLayer> l = ParseLayer(lj);
        if (!l) return fail(l.Error());
        s.layers.push_back(l.Value());
    }
    return s;
}

// One period of the wave at phase p in [0, 1).
float Wave(const SynthLayer& l, float p, unsigned& noise) {
    switch (l.wave) {
        case SynthWave::Sine: return std::sin(kTwoPi * p);
        case SynthWave::Square: return p < l.duty ? 1.0f : -1.0f;
        // Rises from -1 at p = 0 to 1 at p = 0.5 and falls back, crossing 0 at 0.25 and 0.75.
        case SynthWave::Triangle: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case SynthWave::Saw: return 2.0f * p - 1.0f;
        case SynthWave::Noise:
            // Each sample draws a new value whatever the phase, so frequency does not affect
            // noise. The unsigned product wraps by design, and the top 24 bits map to [-1, 1): 0
            // gives -1 and 2^23 gives 0.
            noise = noise * 1664525u + 1013904223u;  // a fixed generator: the same file every build
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0;
}

// A zero attack or decay fails its time test, so neither is ever divided by. Release multiplies
// whatever level is current, even during the attack. With length 0.1, release 0.04 and sustain
// 0.5, a time of 0.08 past the decay gives 0.5 x 0.02 / 0.04 = 0.25.
float Envelope(const SynthLayer& l, float t, float length) {
    float level = l.sustain;
    if (t < l.attack) level = t / l.attack;
    else if (t < l.attack + l.decay) level = 1.0f - (1.0f - l.sustain) * (t - l.attack) / l.decay;
    const float untilEnd = length - t;
    if (l.release > 0 && untilEnd < l.release) level *= std::max(untilEnd, 0.0f) / l.release;
    return level;
}

}  // namespace

Result<SynthBank> ParseSynthBank(const nlohmann::json& j) {
    if (!j.is_object()) return Fail("the description is not a JSON object");
    SynthBank bank;
    if (j.contains("folder")) {
        if (!j["folder"].is_string()) return Fail("\"folder\" is not a text");
        Result<std::string> folder = SafeRelativePath(j["folder"].get<std::string>());
        if (!folder) return Fail(fmt::format("\"folder\": {}", folder.Error()));
        bank.folder = folder.Value();
    }
    if (j.contains("sampleRate")) {
        if (!j["sampleRate"].is_number_integer()) return Fail("\"sampleRate\" is not a whole number");
        bank.sampleRate = j["sampleRate"].get<int>();
        if (bank.sampleRate < 8000 || bank.sampleRate > 96000) return Fail("\"sampleRate\" is outside [8000, 96000]");
    }
    if (!j.contains("sounds") || !j["sounds"].is_array()) return Fail("no \"sounds\" list");
    for (const auto& sj : j["sounds"]) {
        Result<SynthSound> s = ParseSound(sj);
        if (!s) return Fail(s.Error());
        // Names are compared as exact text, because each one stands for one file in the bank's
        // folder.
        for (const SynthSound& other : bank.sounds) {
            if (other.name == s->name) return Fail(fmt::format("sound \"{}\" is described twice", other.name));
        }
        bank.sounds.push_back(std::move(s).Value());
    }
    return bank;
}

std::vector<float> RenderSound(const SynthSound& sound, int sampleRate) {
    // Rounding matters: 0.08 as a float is slightly too small, and at 44100 Hz truncation would
    // give 3527 frames instead of 3528.
    const auto frames = static_cast<std::size_t>(std::lround(static_cast<double>(sound.duration) * sampleRate));
    std::vector<float> out(frames, 0.0f);
    const float dt = 1.0f / static_cast<float>(sampleRate);
    for (const SynthLayer& l : sound.layers) {
        // A layer never outlasts its sound: in a 1-second sound, start 0.25 with duration 2 yields
        // 0.75. A start at or past the end yields nothing to render.
        const float length = l.duration < 0 ? sound.duration - l.start : std::min(l.duration, sound.duration - l.start);
        if (length <= 0) continue;
        const auto first = static_cast<std::size_t>(std::lround(static_cast<double>(l.start) * sampleRate));
        const auto count = static_cast<std::size_t>(std::lround(static_cast<double>(length) * sampleRate));
        const float f1 = l.frequencyEnd > 0 ? l.frequencyEnd : l.frequency;
        unsigned noise = l.seed;
        double phase = 0;
        // Start and length are rounded separately and can overrun the buffer together: 2.5 and 7.5
        // frames round to 3 and 8, which is 11 in a buffer of 10.
        for (std::size_t i = 0; i < count && first + i < frames; ++i) {
            const float t = static_cast<float>(i) * dt;
            const float k = t / length;
            // Halfway from 400 to 1600 Hz the linear sweep is at 1000 and the exponential one at
            // 800. Without an end frequency the ratio is 1 and the pitch stays constant.
            const float f = l.linearSweep ? l.frequency + (f1 - l.frequency) * k : l.frequency * std::pow(f1 / l.frequency, k);
            out[first + i] += l.gain * Envelope(l, t, length) * Wave(l, static_cast<float>(phase), noise);
            // Phase is accumulated step by step, which keeps the wave continuous while the
            // frequency changes; the wrap keeps it within the single period Wave expects.
            phase += static_cast<double>(f) * dt;
            phase -= std::floor(phase);
        }
    }
    // Clamping waits for the full sum, so two layers at 0.8 with gain 0.5 come out as 0.8,
    // unclipped.
    for (float& s : out) s = std::clamp(s * sound.gain, -1.0f, 1.0f);
    return out;
}

}  // namespace engine
