#pragma once
// JSON forms of the math types: vectors and colours as arrays ([x, y], [r, g, b, a]); colours are
// also read from "#RRGGBB" or "#RRGGBBAA" text.

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

void to_json(nlohmann::json& j, const Vector2& v);
void from_json(const nlohmann::json& j, Vector2& v);
void to_json(nlohmann::json& j, const Vector3& v);
void from_json(const nlohmann::json& j, Vector3& v);
void to_json(nlohmann::json& j, const Vector4& v);
void from_json(const nlohmann::json& j, Vector4& v);
void to_json(nlohmann::json& j, const Quaternion& q);
void from_json(const nlohmann::json& j, Quaternion& q);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Rect& r);
void from_json(const nlohmann::json& j, Rect& r);

// "#RRGGBB" / "#RRGGBBAA" (the '#' optional); nullopt-like false on bad text.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
