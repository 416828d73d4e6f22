#pragma once
// Value types of particle emitters: constants or random ranges, bursts and colour gradients.
// Random draws come from the engine's shared random source, so a seeded run repeats itself.

#include <string_view>
#include <vector>

#include "engine/anim/enum_codec.h"
#include "engine/core/field_record.h"
#include "engine/core/math.h"

namespace engine {

// A constant (min == max) or a value drawn uniformly from [min, max] per particle.
// JSON: a number, or [min, max].
struct MinMaxFloat {
    float min = 0;
    float max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float v) : min(v), max(v) {}  // NOLINT: a constant
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float Draw() const;
};

// A constant colour or one drawn between two (each channel at one random point between them).
// JSON: a colour ([r, g, b, a] or "#RRGGBBAA"), or [colour, colour].
struct MinMaxColor {
    Color min = Color::White();
    Color max = Color::White();
    MinMaxColor() = default;
    MinMaxColor(Color c) : min(c), max(c) {}  // NOLINT: a constant
    MinMaxColor(Color a, Color b) : min(a), max(b) {}
    Color Draw() const;
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    static const FieldTable<ParticleBurst>& Fields();
};

// A colour at a point of a particle's life (0 = born, 1 = dies).
struct ColorKey {
    float time = 0;
    Color color = Color::White();
    static const FieldTable<ColorKey>& Fields();
};

// The gradient's colour at `t` (linear between keys, the end keys' colour outside them); white
// when there are no keys. Keys in time order.
Color EvaluateGradient(const std::vector<ColorKey>& keys, float t);

enum class SimulationSpace {
    Local,  // particles move with the emitter's object
    World,  // particles stay where they were emitted
};
inline constexpr std::array<std::string_view, 2> kSimulationSpaceNames{"local", "world"};
template <>
struct FieldCodec<SimulationSpace> : NamedEnumCodec<SimulationSpace, kSimulationSpaceNames> {};

template <>
struct FieldCodec<MinMaxFloat> {
    static void Copy(const MinMaxFloat& src, MinMaxFloat& dst, const CloneMap&) { dst = src; }
    static void Write(const MinMaxFloat& v, nlohmann::json& j, const FieldWriteContext*);
    static void Read(MinMaxFloat& v, const nlohmann::json& j, FieldReadContext*);
};

template <>
struct FieldCodec<MinMaxColor> {
    static void Copy(const MinMaxColor& src, MinMaxColor& dst, const CloneMap&) { dst = src; }
    static void Write(const MinMaxColor& v, nlohmann::json& j, const FieldWriteContext*);
    static void Read(MinMaxColor& v, const nlohmann::json& j, FieldReadContext*);
};

}  // namespace engine
