#pragma once
// One stored preference: an int, a float or a string, with its key.

#include <optional>
#include <string>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;

// A change to write: a new value for `key`, or its removal when `value` is empty.
struct PreferenceChange {
    std::string key;
    std::optional<PreferenceValue> value;
};

}  // namespace engine
