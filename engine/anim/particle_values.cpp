/*
 * Draws random start values, evaluates colour gradients and converts these value types to and from
 * JSON. A range with equal ends counts as a constant throughout: Draw returns it directly and
 * Write stores a single value instead of a pair. Read accepts both forms, so written values come
 * back as the same kind.
 */
#include "engine/anim/particle_values.h"

#include <algorithm>

#include "engine/platform/platform_random.h"

namespace engine {

// A constant takes nothing from the shared random source, so turning one into a range shifts all
// later draws of a seeded run.
float MinMaxFloat::Draw() const { return min == max ? min : random::Range(min, max); }

// One draw serves all channels, so the result lies on the line between the two colours: black to
// white gives only greys.
Color MinMaxColor::Draw() const { return min == max ? min : Color::Lerp(min, max, random::Value()); }

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid.
const FieldTable<ParticleBurst>& ParticleBurst::Fields() {
    static const FieldTable<ParticleBurst> table = FieldTable<ParticleBurst>()
                                                       .Field("time", &ParticleBurst::time)
                                                       .Field("count", &ParticleBurst::count)
                                                       .Field("cycles", &ParticleBurst::cycles)
                                                       .Field("interval", &ParticleBurst::interval);
    return table;
}

const FieldTable<ColorKey>& ColorKey::Fields() {
    static const FieldTable<ColorKey> table =
        FieldTable<ColorKey>().Field("time", &ColorKey::time).Field("color", &ColorKey::color);
    return table;
}

Color EvaluateGradient(const std::vector<ColorKey>& keys, float t) {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after `t` ends the segment. For keys at 0.2 and 0.6, t = 0.3 blends
        // by 0.1 / 0.4 = 0.25. Of two keys at the same time, the earlier gives the colour exactly
        // there and the later applies just after.
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            return span > 0 ? Color::Lerp(keys[i - 1].color, keys[i].color, (t - keys[i - 1].time) / span) : keys[i].color;
        }
    }
    return keys.back().color;
}

void FieldCodec<MinMaxFloat>::Write(const MinMaxFloat& v, nlohmann::json& j, const FieldWriteContext*) {
    j = v.min == v.max ? nlohmann::json(v.min) : nlohmann::json{v.min, v.max};
}

void FieldCodec<MinMaxFloat>::Read(MinMaxFloat& v, const nlohmann::json& j, FieldReadContext*) {
    if (j.is_number()) {
        v = MinMaxFloat(j.get<float>());
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        v = MinMaxFloat(j[0].get<float>(), j[1].get<float>());
    } else {
        throw nlohmann::json::type_error::create(302, "expected a number or [min, max]", &j);
    }
}

void FieldCodec<MinMaxColor>::Write(const MinMaxColor& v, nlohmann::json& j, const FieldWriteContext*) {
    if (v.min == v.max) {
        j = v.min;
    } else {
        j = nlohmann::json::array({nlohmann::json(v.min), nlohmann::json(v.max)});
    }
}

void FieldCodec<MinMaxColor>::Read(MinMaxColor& v, const nlohmann::json& j, FieldReadContext*) {
    // Two colours are two arrays or texts; one colour is numbers or one text.
    if (j.is_array() && j.size() == 2 && !j[0].is_number()) {
        v = MinMaxColor(j[0].get<Color>(), j[1].get<Color>());
    } else {
        v = MinMaxColor(j.get<Color>());
    }
}

}  // namespace engine
