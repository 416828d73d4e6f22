#include "framework/runtime/json_mapping.h"

#include "framework/util/number_parse.h"
#include "framework/util/number_text.h"

#include <fmt/format.h>


namespace fw::json_detail {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

const char* KindName(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::value_t::null: return "null";
        case JsonValue::value_t::boolean: return "boolean";
        case JsonValue::value_t::string: return "string";
        case JsonValue::value_t::array: return "array";
        case JsonValue::value_t::object: return "object";
        default: return "number";
    }
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

void Mismatch(const JsonValue& value, std::string_view wanted) {
    std::string shown = value.is_structured() ? std::string(KindName(value)) : value.dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    throw JsonMappingError(fmt::format("expected {}, found {}", wanted, shown));
}

std::string_view TypeNameMember(const JsonValue& object) {
    auto it = object.find(kJsonTypeMember);
    if (it == object.end()) return {};
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        throw JsonMappingError("the type name member is not a type name");
    }
    return it->get_ref<const std::string&>();
}

bool ReadBool(const JsonValue& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<long long>() != 0;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (EqualsIgnoringCase(text, "true")) return true;
        if (EqualsIgnoringCase(text, "false")) return false;
    }
    Mismatch(value, "boolean");
}

double ReadDouble(const JsonValue& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (auto number = ParseDouble(text)) return *number;
    }
    Mismatch(value, "number");
}

void WriteDouble(double value, JsonValue& out) {
    if (std::isnan(value)) {
        out = "NaN";
    } else if (std::isinf(value)) {
        out = value > 0 ? "Infinity" : "-Infinity";
    } else {
        out = value;
    }
}

void WriteFloat(float value, JsonValue& out) {
    if (!std::isfinite(value)) return WriteDouble(value, out);
    // The shortest text that reads back as the same float, as a double: 0.1f is written 0.1.
    out = *ParseDouble(ToText(value, "R"));
}

std::string ReadString(const JsonValue& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    if (value.is_number()) return value.dump();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    Mismatch(value, "string");
}

std::optional<std::int64_t> ParseIntegerText(std::string_view text) { return ParseInt64(text); }

}  // namespace fw::json_detail
