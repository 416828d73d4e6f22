#pragma once
// Name tables of enumerations, generated from one list per enumeration. The list is a macro
// taking a macro X and calling X(name, value) for each member, in declaration order:
//
//   #define MY_COLOURS(X) X(Red, 1) X(Green, 2)
//   enum class Colour { MY_COLOURS(FW_ENUM_MEMBER) };
//   FW_ENUM_TABLE(Colour, MY_COLOURS, Plain)   // or Flags; in the enumeration's namespace
//
// EnumToString and EnumParse then work on Colour (the table is found by argument-dependent lookup).

#include "engine/core/field_table.h"
#include "framework/util/ascii_case.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fw {

enum class EnumKind {
    Plain,
    Flags,  // members are bits; a value's text is the names of its set members
};

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

template <class E, std::size_t N>
struct EnumTable {
    EnumKind kind;
    std::array<EnumEntry<E>, N> entries;
};

template <class E, std::size_t N>
constexpr EnumTable<E, N> MakeEnumTable(EnumKind kind, const std::array<EnumEntry<E>, N>& entries) {
    return {kind, entries};
}

#define FW_ENUM_MEMBER(name, value) name = value,
#define FW_ENUM_ENTRY(name, value) ::fw::EnumEntry<FwEnumType>{#name, FwEnumType::name},
#define FW_ENUM_TABLE(Enum, LIST, Kind)                                                        \
    [[maybe_unused]] constexpr auto EnumTableOf(Enum) {                                        \
        using FwEnumType = Enum;                                                               \
        return ::fw::MakeEnumTable(::fw::EnumKind::Kind, std::array{LIST(FW_ENUM_ENTRY)});     \
    }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTableOf(E{}); };

template <NamedEnum E>
inline constexpr auto kEnumTable = EnumTableOf(E{});

// The members in declaration order.
template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
    return kEnumTable<E>.entries;
}

namespace enum_detail {

std::string NumberText(std::int64_t value);
std::string NumberText(std::uint64_t value);
// The value of a text starting with a digit or sign: optional white space, a sign, decimal
// digits, optional white space. nullopt when it is not such a text; `overflow` when it is one
// outside [min, max].
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::uint64_t max,
                                         bool& overflow);
std::string_view Trim(std::string_view text);

template <class E>
std::uint64_t Bits(E value) {
    return static_cast<std::uint64_t>(static_cast<std::underlying_type_t<E>>(value));
}

template <class E>
std::string Number(E value) {
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) return NumberText(static_cast<std::int64_t>(value));
    else return NumberText(static_cast<std::uint64_t>(value));
}

}  // namespace enum_detail

// The exact member of that name (case-sensitive).
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : kEnumTable<E>.entries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

// The first member whose name differs from `name` at most in the case of ASCII letters.
template <NamedEnum E>
std::optional<E> EnumFromNameIgnoringCase(std::string_view name) {
    for (const auto& entry : kEnumTable<E>.entries) {
        if (EqualsIgnoringAsciiCase(entry.name, name)) return entry.value;
    }
    return std::nullopt;
}

// A plain enumeration: the first member of that value, else its number. A flags enumeration:
// the names of the members that make up the value, ascending by value and joined by ", ",
// taking the largest members first (so a member that covers several bits is named alone); 0
// gives the member of value 0 or "0"; a value with bits no member covers gives its number.
template <NamedEnum E>
std::string EnumToString(E value) {
    const auto& table = kEnumTable<E>;
    if (table.kind == EnumKind::Plain) {
        for (const auto& entry : table.entries) {
            if (entry.value == value) return std::string(entry.name);
        }
        return enum_detail::Number(value);
    }
    auto sorted = table.entries;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return enum_detail::Bits(a.value) < enum_detail::Bits(b.value);
    });
    const std::uint64_t bits = enum_detail::Bits(value);
    if (bits == 0) {
        if (!sorted.empty() && enum_detail::Bits(sorted.front().value) == 0) {
            return std::string(sorted.front().name);
        }
        return "0";
    }
    std::uint64_t rest = bits;
    std::vector<std::string_view> names;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        const std::uint64_t member = enum_detail::Bits(it->value);
        if (member != 0 && (rest & member) == member) {
            rest -= member;
            names.push_back(it->name);
        }
    }
    if (rest != 0) return enum_detail::Number(value);
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += ", ";
        out += *it;
    }
    return out;
}

// The platform's enumeration parse: surrounding white space is ignored; a text starting with a
// digit or sign is read as a number of the underlying type, defined as a member or not ("99");
// otherwise a comma list of member names (case-sensitive, each trimmed), ORed together. Anything
// else, or a number out of range, gives nothing.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view text) {
    using U = std::underlying_type_t<E>;
    text = enum_detail::Trim(text);
    if (text.empty()) return std::nullopt;
    const char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        bool overflow = false;
        const auto number = enum_detail::ParseInteger(
            text, static_cast<std::int64_t>(std::numeric_limits<U>::min()),
            static_cast<std::uint64_t>(std::numeric_limits<U>::max()), overflow);
        if (overflow) return std::nullopt;
        if (number) return static_cast<E>(static_cast<U>(*number));
    }
    std::uint64_t bits = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const auto member = EnumFromName<E>(enum_detail::Trim(text.substr(0, comma)));
        if (!member) return std::nullopt;
        bits |= enum_detail::Bits(*member);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return static_cast<E>(static_cast<U>(bits));
}

}  // namespace fw

namespace engine {

// Field tables (templates, JSON records) write an enumeration that has a table as its number and
// read it from a member name (as EnumParse takes it, else ignoring ASCII case) or from a number.
template <class E>
struct FieldCodec<E, std::enable_if_t<fw::NamedEnum<E>>> {
    using Underlying = std::underlying_type_t<E>;
    static void Copy(const E& src, E& dst, const CloneMap&) { dst = src; }
    template <class Json>
    static void Write(const E& v, Json& j, const FieldWriteContext*) { j = static_cast<Underlying>(v); }
    template <class Json>
    static void Read(E& v, const Json& j, FieldReadContext*) {
        if (j.is_string()) {
            const auto& text = j.template get_ref<const std::string&>();
            if (auto parsed = fw::EnumParse<E>(text)) return void(v = *parsed);
            if (auto named = fw::EnumFromNameIgnoringCase<E>(text)) return void(v = *named);
        }
        v = static_cast<E>(j.template get<Underlying>());
    }
};

}  // namespace engine
