/*
 * Converts the math types to and from JSON through the to_json and from_json overloads that
 * nlohmann::json finds by argument-dependent lookup. Writing gives a flat array of every field,
 * while reading is lenient: missing elements take defaults through At. Colours and quaternions
 * also accept a second form.
 */
#include "engine/core/math_json.h"

#include <stdexcept>

namespace engine {
namespace {
// A value that isn't an array yields the fallback for every index, but an element that isn't a
// number still throws from get.
float At(const nlohmann::json& j, std::size_t i, float fallback) {
    return j.is_array() && i < j.size() ? j[i].get<float>() : fallback;
}
}  // namespace

void to_json(nlohmann::json& j, const Vector2& v) { j = {v.x, v.y}; }
void from_json(const nlohmann::json& j, Vector2& v) { v = {At(j, 0, 0), At(j, 1, 0)}; }
void to_json(nlohmann::json& j, const Vector3& v) { j = {v.x, v.y, v.z}; }
void from_json(const nlohmann::json& j, Vector3& v) { v = {At(j, 0, 0), At(j, 1, 0), At(j, 2, 0)}; }
void to_json(nlohmann::json& j, const Vector4& v) { j = {v.x, v.y, v.z, v.w}; }
void from_json(const nlohmann::json& j, Vector4& v) { v = {At(j, 0, 0), At(j, 1, 0), At(j, 2, 0), At(j, 3, 0)}; }
void to_json(nlohmann::json& j, const Quaternion& q) { j = {q.x, q.y, q.z, q.w}; }
void from_json(const nlohmann::json& j, Quaternion& q) {
    // Length selects the meaning: three numbers are Euler angles, and other lengths are raw x, y,
    // z, w with w defaulting to 1. Writing uses the four-number form.
    if (j.is_array() && j.size() == 3) {
        q = Quaternion::Euler(At(j, 0, 0), At(j, 1, 0), At(j, 2, 0));  // Euler degrees
    } else {
        q = {At(j, 0, 0), At(j, 1, 0), At(j, 2, 0), At(j, 3, 1)};
    }
}
void to_json(nlohmann::json& j, const Color& c) { j = {c.r, c.g, c.b, c.a}; }
void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        if (!ParseHexColor(j.get<std::string>(), c)) throw std::invalid_argument("bad colour text");
        return;
    }
    // Missing alpha means opaque.
    c = {At(j, 0, 0), At(j, 1, 0), At(j, 2, 0), At(j, 3, 1)};
}
void to_json(nlohmann::json& j, const Rect& r) { j = {r.x, r.y, r.width, r.height}; }
// The last two numbers are width and height, not the far corner.
void from_json(const nlohmann::json& j, Rect& r) { r = {At(j, 0, 0), At(j, 1, 0), At(j, 2, 0), At(j, 3, 0)}; }

// Two hex digits make one channel: "#FF8000" gives 255, 128, 0, so r = 1, g = 0.502, b = 0, and
// alpha stays 1. On failure out is left untouched, as it is assigned only after every digit has
// passed.
bool ParseHexColor(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = hex(text[2 * i]), lo = hex(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace engine
