/*
 * Reads bool, double and string leniently from stored JSON values, and writes floating-point
 * numbers. Each reader tries the kinds it accepts in turn; whatever is left ends in Mismatch,
 * which throws, so no reader returns a made-up default. WriteFloat ends in WriteDouble, which
 * keeps the spelling of non-finite values in one place.
 */
#include "framework/runtime/json_value.h"

#include "framework/util/ascii_case.h"
#include "framework/util/number_parse.h"
#include "framework/util/number_text.h"

#include <fmt/format.h>

namespace fw::json_detail {

// Stored values are read in place (get_ptr, get_ref) throughout: get<>() would come back here.

namespace {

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


void Mismatch(const JsonValue& value, std::string_view wanted) {
    // An array or object is shown by its kind alone, because dumping it would serialise the whole
    // subtree just for an error message.
    std::string shown = value.is_structured() ? std::string(KindName(value)) : value.dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    throw JsonMappingError(fmt::format("expected {}, found {}", wanted, shown));
}

// A stored float has no branch here, so 1.0 is refused although ReadInteger takes it; the text "1"
// is refused too.
bool ReadBool(const JsonValue& value) {
    if (auto b = value.get_ptr<const bool*>()) return *b;
    if (auto i = value.get_ptr<const std::int64_t*>()) return *i != 0;
    if (auto u = value.get_ptr<const std::uint64_t*>()) return *u != 0;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (EqualsIgnoringAsciiCase(text, "true")) return true;
        if (EqualsIgnoringAsciiCase(text, "false")) return false;
    }
    Mismatch(value, "boolean");
}

double ReadDouble(const JsonValue& value) {
    if (auto d = value.get_ptr<const double*>()) return *d;
    if (auto i = value.get_ptr<const std::int64_t*>()) return static_cast<double>(*i);
    if (auto u = value.get_ptr<const std::uint64_t*>()) return static_cast<double>(*u);
    if (value.is_string()) {
        // Text that ParseDouble cannot read falls through to Mismatch instead of counting as zero.
        if (auto number = ParseDouble(value.get_ref<const std::string&>())) return *number;
    }
    Mismatch(value, "number");
}

void WriteDouble(double value, JsonValue& out) {
    // JSON has no number for NaN or infinity, and the library would dump either as null, so they
    // are stored as texts.
    if (std::isnan(value)) {
        out = "NaN";
    } else if (std::isinf(value)) {
        out = value > 0 ? "Infinity" : "-Infinity";
    } else {
        // Goes to the library's serializer directly: assigning the double to out would come back
        // here through JsonSerializer and recurse without end.
        nlohmann::adl_serializer<double>::to_json(out, value);
    }
}

void WriteFloat(float value, JsonValue& out) {
    if (!std::isfinite(value)) return WriteDouble(value, out);
    // The shortest text that reads back as the same float, as a double: 0.1f is written 0.1.
    WriteDouble(*ParseDouble(ToText(value, "R")), out);
}

std::string ReadString(const JsonValue& value) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    if (value.is_null()) return {};
    if (value.is_number()) return value.dump();
    if (auto b = value.get_ptr<const bool*>()) return *b ? "True" : "False";
    Mismatch(value, "string");
}

std::optional<std::int64_t> ParseIntegerText(std::string_view text) { return ParseInt64(text); }

}  // namespace fw::json_detail
