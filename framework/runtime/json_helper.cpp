/*
 * Parses JSON text into a tree and logs failures; the tree form of ToObject and the typed template
 * both go through Parse, so they accept the same syntax.
 */
#include "framework/runtime/json_helper.h"

#include "engine/core/log.h"

namespace fw {

std::optional<JsonValue> JsonHelper::ToObject(std::string_view json) {
    try {
        return Parse(json);
    } catch (const std::exception& e) {
        LogToObjectError(e.what());
        return std::nullopt;
    }
}

JsonValue JsonHelper::Parse(std::string_view json) {
    // Exceptions must stay on, since the callers detect bad text by catching them.
    return JsonValue::parse(json, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

void JsonHelper::LogToJsonError(std::string_view message) { engine::log::Error("to json error:{}", message); }

void JsonHelper::LogToObjectError(std::string_view message) { engine::log::Error("json to obj error :{} ", message); }

}  // namespace fw
