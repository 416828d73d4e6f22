#pragma once
// The JSON value type of the runtime services: member order is kept as written, on read and write.

#include <nlohmann/json.hpp>

#include <string_view>

namespace fw {

using JsonValue = nlohmann::ordered_json;

// The member that names an object's run-time type.
inline constexpr std::string_view kJsonTypeMember = "$type";

}  // namespace fw
