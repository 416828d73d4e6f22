#pragma once
// Mapping between C++ records and JSON. A record type lists its members once; the list is an
// engine field table (engine/core/field_table.h) over fw::JsonValue, so the same table serves JSON
// and copies:
//
//     struct Item {
//         std::string key;
//         int count = 0;
//         static void DescribeJson(fw::JsonFields<Item>& f) { f.Add("key", &Item::key).Add("count", &Item::count); }
//     };
//
// Reading is lenient in the way hand-written content needs: members missing from the JSON keep
// the record's defaults, unknown members are ignored, a member name that matches no field exactly
// matches one whose name differs only in ASCII case; plain values convert as json_value.h says,
// enums with a name table also by member name (framework/util/enum_table.h). A value of the wrong
// shape fails the whole read. A "$type" member names the run-time type of an object held through a
// pointer to a base; only names registered with RegisterJsonType are accepted, and any other name
// fails the read. Writing adds "$type" only where the run-time type differs from the declared one.
//
// Member types: bool, integers, float, double, std::string, enums, records, std::vector,
// std::map with string keys, std::optional (null when empty), and std::unique_ptr /
// std::shared_ptr to a record (polymorphic through the registry; null when empty). A copy through
// the table copies a unique_ptr's object (by its run-time type) and shares a shared_ptr's.

#include "framework/runtime/json_type_registry.h"
#include "framework/runtime/json_value.h"
#include "framework/util/ascii_case.h"
#include "framework/util/enum_table.h"

#include "engine/core/field_table.h"
#include "engine/core/log.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace fw {

template <class T>
class JsonFields;

template <class T>
concept JsonRecord = std::is_class_v<T> && requires(JsonFields<T>& fields) { T::DescribeJson(fields); };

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

std::string_view TypeNameMember(const JsonValue& object);  // empty when there is none

}  // namespace json_detail

// The field table of one record type: built once, on first use, from T::DescribeJson.
template <class T>
class JsonFields {
public:
    using Table = engine::FieldTable<T, JsonValue>;
    using Field = engine::FieldInfo<T, JsonValue>;

    // A member of T or of one of its bases.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    JsonFields& Add(std::string name, M C::*member) {
        m_Table.Field(std::move(name), member);
        return *this;
    }

    // Every field of a base record, in the base's order.
    template <class Base>
        requires JsonRecord<Base> && std::is_base_of_v<Base, T>
    JsonFields& Include() {
        m_Table.Include(JsonFields<Base>::Of().Fields());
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

    const Table& Fields() const { return m_Table; }

    // The field of that exact name, else the first whose name differs only in ASCII case.
    const Field* Find(std::string_view name) const {
        if (const Field* exact = m_Table.Find(name)) return exact;
        for (const auto& field : m_Table.Fields()) {
            if (EqualsIgnoringAsciiCase(field.name, name)) return &field;
        }
        return nullptr;
    }

    // Fills the members of `obj` from a JSON object (the "$type" member is not a field). A member
    // that does not read fails the whole read, naming the member.
    void ReadMembers(const JsonValue& in, T& obj) const {
        for (auto it = in.begin(); it != in.end(); ++it) {
            if (it.key() == kJsonTypeMember) continue;
            const Field* field = Find(it.key());
            if (field == nullptr) continue;
            try {
                field->read(obj, it.value(), nullptr);
            } catch (const std::exception& e) {
                throw JsonMappingError("member '" + it.key() + "': " + e.what());
            }
        }
    }

    void WriteMembers(const T& obj, JsonValue& out) const {
        for (const auto& field : m_Table.Fields()) field.write(obj, out[field.name], nullptr);
    }

    void CopyMembers(const T& src, T& dst, const engine::CloneMap& map) const {
        for (const auto& field : m_Table.Fields()) field.copy(src, dst, map);
    }

private:
    Table m_Table;
};

namespace json_detail {

// Reads a record held through a pointer to `Base`: the "$type" member picks a registered type
// derived from `Base`; without one the object is a `Base`.
template <class Base>
std::unique_ptr<Base> ReadPointer(const JsonValue& in) {
    DepthGuard guard;
    if (in.is_null()) return nullptr;
    if (!in.is_object()) Mismatch(in, "object");
    std::string_view typeName = TypeNameMember(in);
    if (!typeName.empty()) {
        const auto* entry = JsonDerivedTypes<Base>::FindByName(typeName);
        if (entry == nullptr) throw JsonMappingError("type name '" + std::string(typeName) + "' is not registered");
        std::unique_ptr<Base> object = entry->create();
        entry->read(in, *object);
        return object;
    }
    if constexpr (std::is_abstract_v<Base>) {
        throw JsonMappingError("object without a type name for an abstract type");
    } else {
        auto object = std::make_unique<Base>();
        JsonFields<Base>::Of().ReadMembers(in, *object);
        return object;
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

// A copy of `object` of the same run-time type. A run-time type without a registered name cannot
// be made: logged, null.
template <class Base>
std::unique_ptr<Base> CopyPointer(const Base* object, const engine::CloneMap& map) {
    if (object == nullptr) return nullptr;
    if constexpr (!std::is_abstract_v<Base>) {
        if (typeid(*object) == typeid(Base)) {
            auto copy = std::make_unique<Base>();
            JsonFields<Base>::Of().CopyMembers(*object, *copy, map);
            return copy;
        }
    }
    const auto* entry = JsonDerivedTypes<Base>::FindByType(typeid(*object));
    if (entry == nullptr) {
        engine::log::Error("cannot copy an object of unregistered type {}", typeid(*object).name());
        return nullptr;
    }
    std::unique_ptr<Base> copy = entry->create();
    entry->copy(*object, *copy, map);
    return copy;
}

}  // namespace json_detail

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
                                 },
                                 [](const Base& src, Base& dst, const engine::CloneMap& map) {
                                     JsonFields<Derived>::Of().CopyMembers(static_cast<const Derived&>(src),
                                                                           static_cast<Derived&>(dst), map);
                                 }});
}

// Writes any mapped value as JSON; raises JsonMappingError (or nlohmann's errors) when it cannot.
template <class T>
void WriteJson(const T& value, JsonValue& out) {
    engine::FieldCodec<T>::Write(value, out, nullptr);
}

// Reads any mapped value from JSON; raises JsonMappingError (or nlohmann's errors) when the JSON
// does not fit.
template <class T>
void ReadJson(const JsonValue& in, T& value) {
    engine::FieldCodec<T>::Read(value, in, nullptr);
}

}  // namespace fw

namespace engine {

// A record held by value: its declared type is its run-time type, so a "$type" member, when
// present, must name the record's own registered type. A null leaves the defaults.
template <class T>
struct FieldCodec<T, std::enable_if_t<fw::JsonRecord<T>>> {
    static void Copy(const T& src, T& dst, const CloneMap& map) { fw::JsonFields<T>::Of().CopyMembers(src, dst, map); }
    static void Write(const T& value, fw::JsonValue& out, const FieldWriteContext*) {
        out = fw::JsonValue::object();
        fw::JsonFields<T>::Of().WriteMembers(value, out);
    }
    static void Read(T& out, const fw::JsonValue& in, FieldReadContext*) {
        fw::json_detail::DepthGuard guard;
        if (in.is_null()) return;
        if (!in.is_object()) fw::json_detail::Mismatch(in, "object");
        std::string_view typeName = fw::json_detail::TypeNameMember(in);
        if (!typeName.empty()) {
            const std::string* own = fw::JsonTypeNames::Find(typeid(T));
            if (own == nullptr || *own != typeName) {
                throw fw::JsonMappingError("type name '" + std::string(typeName) + "' does not name this member's type");
            }
        }
        fw::JsonFields<T>::Of().ReadMembers(in, out);
    }
};

template <class Base>
struct FieldCodec<std::unique_ptr<Base>, std::enable_if_t<fw::JsonRecord<Base>>> {
    static void Copy(const std::unique_ptr<Base>& src, std::unique_ptr<Base>& dst, const CloneMap& map) {
        dst = fw::json_detail::CopyPointer(src.get(), map);
    }
    static void Write(const std::unique_ptr<Base>& value, fw::JsonValue& out, const FieldWriteContext*) {
        fw::json_detail::WritePointer(value.get(), out);
    }
    static void Read(std::unique_ptr<Base>& out, const fw::JsonValue& in, FieldReadContext*) {
        out = fw::json_detail::ReadPointer<Base>(in);
    }
};

template <class Base>
struct FieldCodec<std::shared_ptr<Base>, std::enable_if_t<fw::JsonRecord<Base>>> {
    static void Copy(const std::shared_ptr<Base>& src, std::shared_ptr<Base>& dst, const CloneMap&) { dst = src; }
    static void Write(const std::shared_ptr<Base>& value, fw::JsonValue& out, const FieldWriteContext*) {
        fw::json_detail::WritePointer(value.get(), out);
    }
    static void Read(std::shared_ptr<Base>& out, const fw::JsonValue& in, FieldReadContext*) {
        out = fw::json_detail::ReadPointer<Base>(in);
    }
};

}  // namespace engine
