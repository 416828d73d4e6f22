#pragma once
// Extension operations on lists (std::vector), arrays (std::span over any contiguous storage) and
// dictionaries (any map type; "enumeration order" is the map's iteration order).
//
// Random draws: Shuffle takes the process-wide generator (process_random.h); SortRandom and
// GetRandomChilds take the engine's shared source (engine::random). Main thread only.

#include <algorithm>
#include <concepts>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/platform_random.h"
#include "framework/util/enum_table.h"
#include "framework/util/format_arg.h"
#include "framework/util/number_text.h"
#include "framework/util/process_random.h"

namespace fw::CustomExtensions {

// The default text of an element: numbers, bools, characters and texts as FormatArg writes them,
// other types through their ToString().
template <class T>
std::string ElementText(const T& value) {
    if constexpr (std::constructible_from<FormatArg, const T&>) {
        return ToText(FormatArg(value));
    } else {
        return value.ToString();
    }
}

// Fisher-Yates on the process-wide generator; returns the same list.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n > 1; --n) {
        const auto k = static_cast<std::size_t>(ProcessRandom::Next(static_cast<int>(n)));
        std::swap(list[k], list[n - 1]);
    }
    return list;
}

// Fisher-Yates on the engine's source: element i swaps with a uniform index in [0, i].
template <class T>
std::vector<T>& SortRandom(std::vector<T>& list) {
    for (std::size_t i = list.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(engine::random::Range(0, static_cast<int>(i) + 1));
        std::swap(list[i], list[j]);
    }
    return list;
}

// The array form: element i swaps with a uniform index in [0, i - 1], so no element stays in
// place (only cyclic permutations come out: not a uniform shuffle).
template <class T>
std::span<T> SortRandom(std::span<T> array) {
    for (std::size_t i = array.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(engine::random::Range(0, static_cast<int>(i)));
        std::swap(array[i], array[j]);
    }
    return array;
}

// A shuffled copy (list form of SortRandom) cut to its first `count` elements; a count above the
// size gives every element, none below 1.
template <class T>
std::vector<T> GetRandomChilds(const std::vector<T>& list, int count) {
    std::vector<T> copy = list;
    SortRandom(copy);
    copy.resize(std::min(copy.size(), static_cast<std::size_t>(std::max(count, 0))));
    return copy;
}

// The same through the array form of SortRandom.
template <class T>
std::vector<T> GetRandomChilds(std::span<const T> array, int count) {
    std::vector<T> copy(array.begin(), array.end());
    SortRandom(std::span<T>(copy));
    copy.resize(std::min(copy.size(), static_cast<std::size_t>(std::max(count, 0))));
    return copy;
}

// Exchanges two elements; an index outside the list throws std::out_of_range.
template <class T>
void Swap(std::span<T> list, int index1, int index2) {
    if (index1 < 0 || index2 < 0 || static_cast<std::size_t>(std::max(index1, index2)) >= list.size()) {
        throw std::out_of_range("Swap index out of range");
    }
    std::swap(list[static_cast<std::size_t>(index1)], list[static_cast<std::size_t>(index2)]);
}
template <class T>
void Swap(std::vector<T>& list, int index1, int index2) {
    Swap(std::span<T>(list), index1, index2);
}

// `length` elements copied from `index`; a range outside the data throws std::out_of_range.
template <class T>
std::vector<T> SubArray(std::span<const T> data, int index, int length) {
    if (index < 0 || length < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(length) > data.size()) {
        throw std::out_of_range("SubArray range outside the data");
    }
    const auto first = data.begin() + index;
    return std::vector<T>(first, first + length);
}

// Consecutive slices of `sliceSize` elements, the last one shorter; none for a size below 1.
template <class T>
std::vector<std::vector<T>> SliceList(const std::vector<T>& list, int sliceSize) {
    std::vector<std::vector<T>> slices;
    if (sliceSize < 1) {
        return slices;
    }
    const auto size = static_cast<std::size_t>(sliceSize);
    for (std::size_t start = 0; start < list.size(); start += size) {
        const std::size_t end = std::min(list.size(), start + size);
        slices.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(start), list.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return slices;
}

template <class T>
concept MapLike = requires { typename T::key_type; typename T::mapped_type; };

// "List ToString:" followed by every element's text, each followed by `end`.
template <class Range>
    requires(!MapLike<Range>)
std::string ToStr(const Range& list, std::string_view end = ",") {
    std::string out = "List ToString:";
    for (const auto& element : list) {
        out += ElementText(element);
        out += end;
    }
    return out;
}

// For every entry: key text, ":", value text, ",".
template <MapLike Map>
std::string ToStr(const Map& dic) {
    std::string out;
    for (const auto& [key, value] : dic) {
        out += ElementText(key);
        out += ':';
        out += ElementText(value);
        out += ',';
    }
    return out;
}

// "key=value" for every entry, joined by "&"; nothing is escaped, so only for trusted texts.
template <class Map>
std::string AppendUrlStr(const Map& dic) {
    std::string out;
    for (const auto& [key, value] : dic) {
        if (!out.empty()) out += '&';
        out += ElementText(key);
        out += '=';
        out += ElementText(value);
    }
    return out;
}

// Stores the value under the key; true when the key was present (its value is replaced).
template <class Map, class K, class V>
bool AddAndCover(Map& dict, const K& key, V&& value) {
    const auto [it, inserted] = dict.insert_or_assign(key, std::forward<V>(value));
    return !inserted;
}

// The value under the key, or the default value.
template <class Map, class K>
typename Map::mapped_type GetValue(const Map& dict, const K& key) {
    const auto it = dict.find(key);
    return it == dict.end() ? typename Map::mapped_type{} : it->second;
}
template <class Map, class K>
typename Map::mapped_type TryGetValue(const Map& dict, const K& key) {
    return GetValue(dict, key);
}

// The key of the last entry, in enumeration order, holding the value; the default key when none.
template <class Map, class V>
typename Map::key_type GetKey(const Map& dict, const V& value) {
    typename Map::key_type found{};
    for (const auto& [key, held] : dict) {
        if (held == value) found = key;
    }
    return found;
}

// The entries in ascending key order (descending when `down`), as an ordered list of pairs.
template <class Map>
std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> SortDictionary(const Map& dic, bool down) {
    std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> entries(dic.begin(), dic.end());
    std::stable_sort(entries.begin(), entries.end(), [down](const auto& a, const auto& b) {
        return down ? b.first < a.first : a.first < b.first;
    });
    return entries;
}

// The enumeration value named by the text (the platform's enumeration parse); a text that names
// no value throws std::invalid_argument.
template <NamedEnum E>
E GetStringEnum(std::string_view val) {
    if (const auto parsed = EnumParse<E>(val)) {
        return *parsed;
    }
    throw std::invalid_argument("Requested value '" + std::string(val) + "' was not found.");
}

}  // namespace fw::CustomExtensions
