#pragma once
// Field-table codec of a small enumeration written by name: `names[i]` is the name of the value i.
// Reads a name or the value's number; anything else throws (the reader logs it and goes on).
//
//   inline constexpr std::array<std::string_view, 2> kModeNames{"once", "loop"};
//   template <> struct FieldCodec<Mode> : NamedEnumCodec<Mode, kModeNames> {};

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/field_table.h"

namespace engine {

template <class E, const auto& Names>
struct NamedEnumCodec {
    static void Copy(E src, E& dst, const CloneMap&) { dst = src; }
    static void Write(E v, nlohmann::json& j, const FieldWriteContext*) {
        const auto i = static_cast<std::size_t>(v);
        j = i < Names.size() ? nlohmann::json(std::string(Names[i])) : nlohmann::json(static_cast<int>(v));
    }
    static void Read(E& v, const nlohmann::json& j, FieldReadContext*) {
        if (j.is_number_integer()) {
            const auto n = j.get<long long>();
            if (n >= 0 && static_cast<std::size_t>(n) < Names.size()) {
                v = static_cast<E>(n);
                return;
            }
        } else if (j.is_string()) {
            const auto& text = j.template get_ref<const std::string&>();
            for (std::size_t i = 0; i < Names.size(); ++i) {
                if (text == Names[i]) {
                    v = static_cast<E>(i);
                    return;
                }
            }
        }
        throw std::invalid_argument("unknown value " + j.dump());
    }
};

}  // namespace engine
