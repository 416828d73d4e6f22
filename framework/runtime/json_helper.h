#pragma once
// JSON text to and from values through the field-table mapping of json_mapping.h. Failures are
// logged on the engine log and give the empty text or nullopt; nothing is thrown to the caller.

#include "framework/runtime/json_mapping.h"

#include <optional>
#include <string>
#include <string_view>

namespace fw {

struct JsonHelper {
    // Compact JSON text, with "$type" members where a run-time type differs from its declared
    // type. On failure logs "to json error:" + the error and returns the empty text.
    template <class T>
    static std::string ToJson(const T& obj) {
        try {
            JsonValue value;
            WriteJson(obj, value);
            return value.dump();
        } catch (const std::exception& e) {
            LogToJsonError(e.what());
            return {};
        }
    }

    // The value read from JSON text (comments allowed). On failure logs "json to obj error :" +
    // the message + " " and returns nullopt.
    template <class T>
    static std::optional<T> ToObject(std::string_view json) {
        try {
            JsonValue value = Parse(json);
            T result{};
            ReadJson(value, result);
            return result;
        } catch (const std::exception& e) {
            LogToObjectError(e.what());
            return std::nullopt;
        }
    }

    // The JSON tree itself, no type names honoured; the same failure handling.
    static std::optional<JsonValue> ToObject(std::string_view json);

private:
    static JsonValue Parse(std::string_view json);
    static void LogToJsonError(std::string_view message);
    static void LogToObjectError(std::string_view message);
};

}  // namespace fw
