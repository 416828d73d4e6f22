/*
 * Evaluates keyed values over time and converts keys to and from JSON. EvaluateKeys clamps outside
 * the keys, finds the surrounding pair by binary search and then holds, blends straight or calls
 * Hermite, which takes missing tangents from SmoothSlope. The search relies on time order, so
 * unsorted keys must pass through SortKeys first. Reading and writing a key use one value format
 * for its value and both slopes, and malformed input throws.
 */
#include "engine/anim/keyframe.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

Vector4 Add(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vector4 Sub(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
Vector4 Mul(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }

// The smooth slope at key i (see Keyframe).
Vector4 SmoothSlope(const std::vector<Keyframe>& keys, std::size_t i) {
    // An end key has a neighbour on one side only, so its slope is zero. The test also keeps both
    // neighbour accesses below in range.
    if (i == 0 || i + 1 >= keys.size()) return {};
    const float span = keys[i + 1].time - keys[i - 1].time;
    if (span <= 0) return {};
    // For keys (0 s, 0), (1 s, 5) and (4 s, 8) the middle slope is 8 / 4 = 2 per second, whatever
    // the middle value is.
    return Mul(Sub(keys[i + 1].value, keys[i - 1].value), 1.0f / span);
}

// Needs a key after i. `s` is the fraction of the segment passed and `span` its length in seconds.
Vector4 Hermite(const std::vector<Keyframe>& keys, std::size_t i, float s, float span) {
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    const Vector4 m0 = a.outTangent ? *a.outTangent : SmoothSlope(keys, i);
    const Vector4 m1 = b.inTangent ? *b.inTangent : SmoothSlope(keys, i + 1);
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Slopes are per second but `s` runs from 0 to 1, so they are scaled by the span. Halfway, the
    // value weights are 0.5 each and the slope weights 0.125 and -0.125; values 0 and 10 with flat
    // slopes give 5.
    return Add(Add(Mul(a.value, h00), Mul(m0, h10 * span)), Add(Mul(b.value, h01), Mul(m1, h11 * span)));
}

float Number(const nlohmann::json& j) {
    if (!j.is_number()) throw nlohmann::json::type_error::create(302, "expected a number", &j);
    return j.get<float>();
}

}  // namespace

// Stability matters: among keys of equal time the later one wins in EvaluateKeys, so their order
// decides the value after a jump.
void SortKeys(std::vector<Keyframe>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Vector4 EvaluateKeys(const std::vector<Keyframe>& keys, Interpolation mode, float time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    // Together with the test above, this keeps the search result strictly between the first key
    // and the end, so neither i nor i + 1 can leave the vector.
    if (time >= keys.back().time) return keys.back().value;
    // The last key at or before `time`; time lies strictly inside the keys here.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // With keys at 0, 1, 1 and 2 and time 1, `next` is index 3 and i is 2, the later of the equal
    // keys.
    const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    if (mode == Interpolation::Step || span <= 0) return keys[i].value;
    const float s = (time - keys[i].time) / span;
    if (mode == Interpolation::Linear) return Add(keys[i].value, Mul(Sub(keys[i + 1].value, keys[i].value), s));
    return Hermite(keys, i, s, span);
}

void WriteAnimValue(const Vector4& v, nlohmann::json& j) {
    // Only four equal components may become a bare number, since reading spreads it over all four:
    // {2, 0, 0, 0} must be written as [2].
    if (v.x == v.y && v.y == v.z && v.z == v.w) {
        j = v.x;
        return;
    }
    // Trailing zeros are dropped because reading fills them in again. One element is kept, as an
    // empty array is refused.
    const float c[4] = {v.x, v.y, v.z, v.w};
    std::size_t n = 4;
    while (n > 1 && c[n - 1] == 0) --n;
    j = nlohmann::json::array();
    for (std::size_t i = 0; i < n; ++i) j.push_back(c[i]);
}

Vector4 ReadAnimValue(const nlohmann::json& j) {
    if (j.is_number()) {
        const float v = j.get<float>();
        return {v, v, v, v};
    }
    if (j.is_string()) {
        Color c;
        if (!ParseHexColor(j.get<std::string>(), c)) throw std::invalid_argument("bad colour text " + j.dump());
        return {c.r, c.g, c.b, c.a};
    }
    if (!j.is_array() || j.empty() || j.size() > 4) {
        throw nlohmann::json::type_error::create(302, "expected a number, 1 to 4 numbers or a colour", &j);
    }
    float c[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < j.size(); ++i) c[i] = Number(j[i]);
    return {c[0], c[1], c[2], c[3]};
}

void FieldCodec<Keyframe>::Write(const Keyframe& k, nlohmann::json& j, const FieldWriteContext*) {
    j = nlohmann::json::object();
    j["t"] = k.time;
    WriteAnimValue(k.value, j["v"]);
    // An unset slope is left out, not written as zero: zero would read back as a flat tangent
    // instead of a smooth one.
    if (k.inTangent) WriteAnimValue(*k.inTangent, j["in"]);
    if (k.outTangent) WriteAnimValue(*k.outTangent, j["out"]);
}

void FieldCodec<Keyframe>::Read(Keyframe& k, const nlohmann::json& j, FieldReadContext*) {
    // Clears slopes left from an earlier value of `k`, so slopes absent from the JSON stay unset.
    k = Keyframe{};
    if (j.is_array()) {
        // The array form carries both slopes or neither; a key with just one needs the object
        // form.
        if (j.size() != 2 && j.size() != 4) {
            throw nlohmann::json::type_error::create(302, "a key is [time, value] or [time, value, in, out]", &j);
        }
        k.time = Number(j[0]);
        k.value = ReadAnimValue(j[1]);
        if (j.size() == 4) {
            k.inTangent = ReadAnimValue(j[2]);
            k.outTangent = ReadAnimValue(j[3]);
        }
        return;
    }
    if (!j.is_object() || !j.contains("t") || !j.contains("v")) {
        throw nlohmann::json::type_error::create(302, "a key needs \"t\" and \"v\"", &j);
    }
    k.time = Number(j["t"]);
    k.value = ReadAnimValue(j["v"]);
    if (j.contains("in")) k.inTangent = ReadAnimValue(j["in"]);
    if (j.contains("out")) k.outTangent = ReadAnimValue(j["out"]);
}

}  // namespace engine
