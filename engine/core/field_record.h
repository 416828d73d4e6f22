#pragma once
// Plain data records in field tables: a struct that declares its own table
//
//   struct Burst {
//       float time = 0;
//       int count = 0;
//       static const engine::FieldTable<Burst>& Fields();
//   };
//
// copies member by member and reads and writes as a JSON object of its fields. Members missing
// from the JSON keep their defaults; members the table does not know are ignored. A field of the
// wrong shape throws (the template reader logs it and goes on).

#include <concepts>

#include "engine/core/field_table.h"

namespace engine {

template <class T>
concept FieldRecord = requires {
    { T::Fields() } -> std::same_as<const FieldTable<T>&>;
};

template <FieldRecord T>
struct FieldCodec<T, void> {
    static void Copy(const T& src, T& dst, const CloneMap& map) {
        for (const auto& f : T::Fields().Fields()) f.copy(src, dst, map);
    }
    static void Write(const T& v, nlohmann::json& j, const FieldWriteContext* ctx) {
        j = nlohmann::json::object();
        for (const auto& f : T::Fields().Fields()) f.write(v, j[f.name], ctx);
    }
    static void Read(T& v, const nlohmann::json& j, FieldReadContext* ctx) {
        if (j.is_null()) return;
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);
        for (const auto& f : T::Fields().Fields()) {
            auto it = j.find(f.name);
            if (it != j.end()) f.read(v, *it, ctx);
        }
    }
};

}  // namespace engine
