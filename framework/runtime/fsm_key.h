#pragma once
// Keys of states in a state machine: integers or enumeration values, turned into int before any
// map is used. A key's text names an enumeration member when the enumeration has a name table
// (framework/util/enum_table.h), else it is the number's digits.

#include "framework/util/enum_table.h"

#include <concepts>
#include <string>
#include <type_traits>

namespace fw {

template <class K>
concept FSMKey = (std::integral<K> && !std::same_as<K, bool>) || std::is_enum_v<K>;

template <FSMKey K>
constexpr int FSMKeyToInt(K key) {
    if constexpr (std::is_enum_v<K>) {
        return static_cast<int>(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return static_cast<int>(key);
    }
}

template <FSMKey K>
std::string FSMKeyText(K key) {
    if constexpr (NamedEnum<K>) {
        return EnumToString(key);
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

}  // namespace fw
