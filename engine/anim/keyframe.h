#pragma once
// Keyframes of an animated value and their interpolation. A value has up to four components
// (x for a float, x y z for a vector, r g b a for a colour); times are seconds from the start of
// the clip that holds the keys. Keys are kept in time order (SortKeys).

#include <optional>
#include <vector>

#include "engine/anim/enum_codec.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"

namespace engine {

enum class Interpolation {
    Linear,  // straight between neighbouring keys
    Curve,   // cubic Hermite through the keys, with their tangents
    Step,    // each key's value holds until the next key
};

struct Keyframe {
    float time = 0;  // seconds
    Vector4 value;
    // Slopes (value units per second) arriving at and leaving the key, for Curve. Unset: smooth —
    // the slope between the neighbouring keys, flat at the first and last key.
    std::optional<Vector4> inTangent;
    std::optional<Vector4> outTangent;
};

// Sorts keys by time, keeping the order of keys of equal time.
void SortKeys(std::vector<Keyframe>& keys);

// The value at `time` (seconds): the first key's value before it, the last key's after it; zero
// when there are no keys.
Vector4 EvaluateKeys(const std::vector<Keyframe>& keys, Interpolation mode, float time);

// JSON: a key is [time, value] or [time, value, inTangent, outTangent], or an object
// {"t": time, "v": value, "in": slope, "out": slope}. A value (or slope) is a number, which fills
// every component, an array of up to four numbers (missing components are 0), or a colour text
// "#RRGGBB" / "#RRGGBBAA". Keys are written as objects, values in the shortest of those forms.
template <>
struct FieldCodec<Keyframe> {
    static void Copy(const Keyframe& src, Keyframe& dst, const CloneMap&) { dst = src; }
    static void Write(const Keyframe& k, nlohmann::json& j, const FieldWriteContext*);
    static void Read(Keyframe& k, const nlohmann::json& j, FieldReadContext*);
};

inline constexpr std::array<std::string_view, 3> kInterpolationNames{"linear", "curve", "step"};
template <>
struct FieldCodec<Interpolation> : NamedEnumCodec<Interpolation, kInterpolationNames> {};

// A four-component animated value in the JSON forms above.
void WriteAnimValue(const Vector4& v, nlohmann::json& j);
Vector4 ReadAnimValue(const nlohmann::json& j);

}  // namespace engine
