#pragma once
// Mapping between C++ values and JSON. A record type lists its members once in a field table:
//
//     struct Item {
//         std::string key;
//         int count = 0;
//         static void DescribeJson(fw::JsonFields<Item>& f) { f.Add("key", &Item::key).Add("count", &Item::count); }
//     };
//
// Reading is lenient in the way hand-written content needs: members missing from the JSON keep
// the record's defaults, unknown members are ignored, a member name that matches no field exactly
// matches one whose name differs only in ASCII case, numbers may come as strings, enums come by
// name or by number. A "$type" member names the run-time type of an object held through a
// pointer to a base; only names registered with RegisterJsonType are accepted, and any other name
// fails the read. Writing adds "$type" only where the run-time type differs from the declared one.
//
// Supported member types: bool, integers, float, double, std::string, enums (by name when they
// have a name table, framework/util/enum_table.h), records,
// std::vector, std::map with string keys, std::optional (null when empty), and std::unique_ptr /
// std::shared_ptr to a record (polymorphic through the registry; null when empty).

#include "framework/runtime/json_type_registry.h"
#include "framework/runtime/json_value.h"
#include "framework/util/enum_table.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace fw {

// A JSON value that does not fit the C++ type it is read into, or a value that cannot be written.
class JsonMappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class JsonFields;

template <class T>
concept JsonRecord = std::is_class_v<T> && requires(JsonFields<T>& fields) { T::DescribeJson(fields); };

// Read(json, value) fills `value` or raises JsonMappingError; Write(value, json) sets `json`.
template <class V, class Enable = void>
struct JsonCodec;

namespace json_detail {

inline constexpr int kMaxDepth = 200;

// Counts nested reads on this thread so that deeply nested input fails instead of overflowing the
// stack.
class DepthGuard {
public:
    DepthGuard() {
        if (++Depth() > kMaxDepth) {
            --Depth();
            throw JsonMappingError("json nested too deeply");
        }
    }
    ~DepthGuard() { --Depth(); }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    static int& Depth() {
        thread_local int depth = 0;
        return depth;
    }
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
[[noreturn]] void Mismatch(const JsonValue& value, std::string_view wanted);
std::string_view TypeNameMember(const JsonValue& object);  // empty when there is none
bool ReadBool(const JsonValue& value);
double ReadDouble(const JsonValue& value);
void WriteDouble(double value, JsonValue& out);
void WriteFloat(float value, JsonValue& out);
std::string ReadString(const JsonValue& value);
// An integer text in the invariant culture (framework/util/number_parse.h); nullopt otherwise.
std::optional<std::int64_t> ParseIntegerText(std::string_view text);

template <class I>
I ReadInteger(const JsonValue& value) {
    auto check = [&](auto number) -> I {
        using N = decltype(number);
        if constexpr (std::is_signed_v<N>) {
            if (number < 0) {
                if constexpr (std::is_unsigned_v<I>) {
                    Mismatch(value, "integer in range");
                } else {
                    if (number < static_cast<long long>(std::numeric_limits<I>::min())) Mismatch(value, "integer in range");
                    return static_cast<I>(number);
                }
            }
        }
        if (static_cast<unsigned long long>(number) > static_cast<unsigned long long>(std::numeric_limits<I>::max())) {
            Mismatch(value, "integer in range");
        }
        return static_cast<I>(number);
    };
    if (value.is_number_unsigned()) return check(value.get<unsigned long long>());
    if (value.is_number_integer()) return check(value.get<long long>());
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::trunc(d) != d || std::abs(d) > 9.2e18) Mismatch(value, "integer");
        return check(static_cast<long long>(d));
    }
    if (value.is_string()) {
        auto number = ParseIntegerText(value.get_ref<const std::string&>());
        if (!number) Mismatch(value, "integer");
        return check(static_cast<long long>(*number));
    }
    Mismatch(value, "integer");
}

}  // namespace json_detail

// The field table of one record type: built once, on first use, from T::DescribeJson.
template <class T>
class JsonFields {
public:
    struct Field {
        std::string name;
        std::function<void(const T&, JsonValue&)> write;
        std::function<void(const JsonValue&, T&)> read;
    };

    // A member of T or of one of its bases.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    JsonFields& Add(std::string name, M C::*member) {
        m_Fields.push_back({std::move(name), [member](const T& obj, JsonValue& out) { JsonCodec<M>::Write(obj.*member, out); },
                            [member](const JsonValue& in, T& obj) { JsonCodec<M>::Read(in, obj.*member); }});
        return *this;
    }

    // Every field of a base record, in the base's order.
    template <class Base>
        requires JsonRecord<Base> && std::is_base_of_v<Base, T>
    JsonFields& Include() {
        for (const auto& field : JsonFields<Base>::Of().Fields()) {
            m_Fields.push_back({field.name, [write = field.write](const T& obj, JsonValue& out) { write(obj, out); },
                                [read = field.read](const JsonValue& in, T& obj) { read(in, obj); }});
        }
        return *this;
    }

    static const JsonFields& Of() {
        static const JsonFields fields = [] {
            JsonFields built;
            T::DescribeJson(built);
            return built;
        }();
        return fields;
    }

    const std::vector<Field>& Fields() const { return m_Fields; }

    // The field of that exact name, else the first whose name differs only in ASCII case.
    const Field* Find(std::string_view name) const {
        for (const auto& field : m_Fields) {
            if (field.name == name) return &field;
        }
        for (const auto& field : m_Fields) {
            if (json_detail::EqualsIgnoringCase(field.name, name)) return &field;
        }
        return nullptr;
    }

    // Fills the members of `obj` from a JSON object (the "$type" member is not a field).
    void ReadMembers(const JsonValue& in, T& obj) const {
        for (auto it = in.begin(); it != in.end(); ++it) {
            if (it.key() == kJsonTypeMember) continue;
            if (const Field* field = Find(it.key())) {
                try {
                    field->read(it.value(), obj);
                } catch (const JsonMappingError& e) {
                    throw JsonMappingError("member '" + it.key() + "': " + e.what());
                }
            }
        }
    }

    void WriteMembers(const T& obj, JsonValue& out) const {
        for (const auto& field : m_Fields) field.write(obj, out[field.name]);
    }

private:
    std::vector<Field> m_Fields;
};

template <>
struct JsonCodec<bool> {
    static void Read(const JsonValue& in, bool& out) { out = json_detail::ReadBool(in); }
    static void Write(bool value, JsonValue& out) { out = value; }
};

template <class I>
struct JsonCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void Read(const JsonValue& in, I& out) { out = json_detail::ReadInteger<I>(in); }
    static void Write(I value, JsonValue& out) { out = value; }
};

template <>
struct JsonCodec<double> {
    static void Read(const JsonValue& in, double& out) { out = json_detail::ReadDouble(in); }
    static void Write(double value, JsonValue& out) { json_detail::WriteDouble(value, out); }
};

template <>
struct JsonCodec<float> {
    static void Read(const JsonValue& in, float& out) { out = static_cast<float>(json_detail::ReadDouble(in)); }
    static void Write(float value, JsonValue& out) { json_detail::WriteFloat(value, out); }
};

template <>
struct JsonCodec<std::string> {
    static void Read(const JsonValue& in, std::string& out) { out = json_detail::ReadString(in); }
    static void Write(const std::string& value, JsonValue& out) { out = value; }
};

// Enums are written as numbers; read from numbers, from numeric texts, and, for enums with a name
// table (framework/util/enum_table.h), from member names: as the platform parses them, else
// ignoring ASCII case.
template <class E>
struct JsonCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;
    static void Read(const JsonValue& in, E& out) {
        if constexpr (NamedEnum<E>) {
            if (in.is_string()) {
                const auto& text = in.get_ref<const std::string&>();
                if (auto parsed = EnumParse<E>(text)) return void(out = *parsed);
                for (const auto& entry : EnumEntries<E>()) {
                    if (json_detail::EqualsIgnoringCase(entry.name, text)) return void(out = entry.value);
                }
            }
        }
        out = static_cast<E>(json_detail::ReadInteger<Underlying>(in));
    }
    static void Write(E value, JsonValue& out) { out = static_cast<Underlying>(value); }
};

template <class V>
struct JsonCodec<std::optional<V>> {
    static void Read(const JsonValue& in, std::optional<V>& out) {
        if (in.is_null()) return out.reset();
        V value{};
        JsonCodec<V>::Read(in, value);
        out = std::move(value);
    }
    static void Write(const std::optional<V>& value, JsonValue& out) {
        if (!value) {
            out = nullptr;
        } else {
            JsonCodec<V>::Write(*value, out);
        }
    }
};

// A null list reads as an empty one.
template <class V>
struct JsonCodec<std::vector<V>> {
    static void Read(const JsonValue& in, std::vector<V>& out) {
        json_detail::DepthGuard guard;
        out.clear();
        if (in.is_null()) return;
        if (!in.is_array()) json_detail::Mismatch(in, "array");
        out.reserve(in.size());
        for (const auto& item : in) {
            V value{};
            JsonCodec<V>::Read(item, value);
            out.push_back(std::move(value));
        }
    }
    static void Write(const std::vector<V>& values, JsonValue& out) {
        out = JsonValue::array();
        for (const auto& value : values) {
            JsonValue item;
            JsonCodec<V>::Write(value, item);
            out.push_back(std::move(item));
        }
    }
};

template <class V>
struct JsonCodec<std::map<std::string, V>> {
    static void Read(const JsonValue& in, std::map<std::string, V>& out) {
        json_detail::DepthGuard guard;
        out.clear();
        if (in.is_null()) return;
        if (!in.is_object()) json_detail::Mismatch(in, "object");
        for (auto it = in.begin(); it != in.end(); ++it) {
            V value{};
            JsonCodec<V>::Read(it.value(), value);
            out[it.key()] = std::move(value);
        }
    }
    static void Write(const std::map<std::string, V>& values, JsonValue& out) {
        out = JsonValue::object();
        for (const auto& [key, value] : values) JsonCodec<V>::Write(value, out[key]);
    }
};

// A record held by value: its declared type is its run-time type, so a "$type" member, when
// present, must name the record's own registered type. A null leaves the defaults.
template <JsonRecord T>
struct JsonCodec<T> {
    static void Read(const JsonValue& in, T& out) {
        json_detail::DepthGuard guard;
        if (in.is_null()) return;
        if (!in.is_object()) json_detail::Mismatch(in, "object");
        std::string_view typeName = json_detail::TypeNameMember(in);
        if (!typeName.empty()) {
            const std::string* own = JsonTypeNames::Find(typeid(T));
            if (own == nullptr || *own != typeName) {
                throw JsonMappingError("type name '" + std::string(typeName) + "' does not name this member's type");
            }
        }
        JsonFields<T>::Of().ReadMembers(in, out);
    }
    static void Write(const T& value, JsonValue& out) {
        out = JsonValue::object();
        JsonFields<T>::Of().WriteMembers(value, out);
    }
};

namespace json_detail {

// Reads a record held through a pointer to `Base`: the "$type" member picks a registered type
// derived from `Base`; without one the object is a `Base`.
template <class Base, class Make>
auto ReadPointer(const JsonValue& in, Make make) -> decltype(make(std::unique_ptr<Base>())) {
    DepthGuard guard;
    if (in.is_null()) return nullptr;
    if (!in.is_object()) Mismatch(in, "object");
    std::string_view typeName = TypeNameMember(in);
    if (!typeName.empty()) {
        const auto* entry = JsonDerivedTypes<Base>::FindByName(typeName);
        if (entry == nullptr) throw JsonMappingError("type name '" + std::string(typeName) + "' is not registered");
        std::unique_ptr<Base> object = entry->create();
        entry->read(in, *object);
        return make(std::move(object));
    }
    if constexpr (std::is_abstract_v<Base>) {
        throw JsonMappingError("object without a type name for an abstract type");
    } else {
        auto object = std::make_unique<Base>();
        JsonFields<Base>::Of().ReadMembers(in, *object);
        return make(std::move(object));
    }
}

template <class Base>
void WritePointer(const Base* object, JsonValue& out) {
    if (object == nullptr) {
        out = nullptr;
        return;
    }
    out = JsonValue::object();
    if (typeid(*object) == typeid(Base)) {
        if constexpr (!std::is_abstract_v<Base>) JsonFields<Base>::Of().WriteMembers(*object, out);
        return;
    }
    const auto* entry = JsonDerivedTypes<Base>::FindByType(typeid(*object));
    if (entry == nullptr) throw JsonMappingError(std::string("run-time type without a registered name: ") + typeid(*object).name());
    out[kJsonTypeMember] = entry->name;
    entry->write(*object, out);
}

}  // namespace json_detail

template <JsonRecord Base>
struct JsonCodec<std::unique_ptr<Base>> {
    static void Read(const JsonValue& in, std::unique_ptr<Base>& out) {
        out = json_detail::ReadPointer<Base>(in, [](std::unique_ptr<Base> p) { return p; });
    }
    static void Write(const std::unique_ptr<Base>& value, JsonValue& out) { json_detail::WritePointer(value.get(), out); }
};

template <JsonRecord Base>
struct JsonCodec<std::shared_ptr<Base>> {
    static void Read(const JsonValue& in, std::shared_ptr<Base>& out) {
        out = json_detail::ReadPointer<Base>(in, [](std::unique_ptr<Base> p) { return std::shared_ptr<Base>(std::move(p)); });
    }
    static void Write(const std::shared_ptr<Base>& value, JsonValue& out) { json_detail::WritePointer(value.get(), out); }
};

// Registers `Derived` under `name` for members declared as pointers to `Base` (and `Derived`
// itself). Names are unique across every type; register at start-up, before the first read.
template <JsonRecord Derived, class Base>
    requires std::is_base_of_v<Base, Derived> && std::has_virtual_destructor_v<Base>
void RegisterJsonType(const std::string& name) {
    if (!JsonTypeNames::Add(typeid(Derived), name)) return;
    JsonDerivedTypes<Base>::Add({name, typeid(Derived), [] { return std::unique_ptr<Base>(std::make_unique<Derived>()); },
                                 [](const JsonValue& in, Base& obj) {
                                     JsonFields<Derived>::Of().ReadMembers(in, static_cast<Derived&>(obj));
                                 },
                                 [](const Base& obj, JsonValue& out) {
                                     JsonFields<Derived>::Of().WriteMembers(static_cast<const Derived&>(obj), out);
                                 }});
}

}  // namespace fw
