#pragma once
// Random values of a named enumeration, drawn from the process-wide generator (process_random.h).
// Values are told apart by name, as the exclusion lists name them. A draw chooses uniformly among
// the values that are left, so it always ends: when the exclusions leave nothing, or fewer values
// than asked for, the result is what exists (or the default value) and an error is logged.

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "framework/util/enum_table.h"
#include "framework/util/process_random.h"

namespace fw {

class EnumHelper {
public:
    EnumHelper() = delete;

    // A uniformly chosen value of E.
    template <NamedEnum E>
    static E GetRandomEnum() {
        return GetRandomEnum<E>(std::span<const E>{});
    }
    // A uniformly chosen value whose name is not the name of `except`.
    template <NamedEnum E>
    static E GetRandomEnum(E except) {
        return GetRandomEnum<E>(std::span<const E>(&except, 1));
    }
    // A uniformly chosen value whose name is none of the excluded values' names; the default value
    // (error logged) when none is left.
    template <NamedEnum E>
    static E GetRandomEnum(std::span<const E> except) {
        std::vector<E> left = Candidates<E>(except);
        if (left.empty()) {
            engine::log::Error("GetRandomEnum: no value of the enumeration is left after the exclusions");
            return E{};
        }
        return left[static_cast<std::size_t>(ProcessRandom::Next(static_cast<int>(left.size())))];
    }

    // Nothing when E has fewer values than `count`; else `count` values with distinct names, none
    // excluded. When the exclusions leave fewer, all that are left (in random order), with an
    // error logged.
    template <NamedEnum E>
    static std::optional<std::vector<E>> GetRandomEnumByCount(int count, std::span<const E> except = {}) {
        if (static_cast<int>(EnumEntries<E>().size()) < count) return std::nullopt;
        std::vector<E> result;
        std::vector<E> left = Candidates<E>(except);
        while (static_cast<int>(result.size()) < count && !left.empty()) {
            const auto pick = static_cast<std::size_t>(ProcessRandom::Next(static_cast<int>(left.size())));
            result.push_back(left[pick]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        if (static_cast<int>(result.size()) < count) {
            engine::log::Error("GetRandomEnumByCount: the exclusions leave {} values, {} were asked for",
                               result.size(), count);
        }
        return result;
    }

private:
    // The distinct values of E whose name is not an excluded value's name.
    template <NamedEnum E>
    static std::vector<E> Candidates(std::span<const E> except) {
        std::vector<E> left;
        for (const auto& entry : EnumEntries<E>()) {
            const E value = entry.value;
            if (std::find(left.begin(), left.end(), value) != left.end()) continue;
            const bool banned = std::any_of(except.begin(), except.end(),
                                            [&](E e) { return NameOf(e) == NameOf(value); });
            if (!banned) left.push_back(value);
        }
        return left;
    }

    // The first member's name for the value (the name its text is).
    template <NamedEnum E>
    static std::string_view NameOf(E value) {
        for (const auto& entry : EnumEntries<E>()) {
            if (entry.value == value) return entry.name;
        }
        return {};
    }
};

}  // namespace fw
