#pragma once
// InsertionOrderedMap<K, V>: a hash map whose iteration follows the order in which keys were
// added. Lookups are average O(1); Remove keeps the order of the remaining entries.
//
// Entries live in one vector in insertion order; a removed entry leaves a hole that iteration
// skips, and the holes are squeezed out (order kept) once they outnumber the live entries. An
// open-addressing table (linear probing, at most half full) maps each key's hash to its entry's
// index; deletion shifts the following slots back, so the table never holds tombstones.
//
// String keys can be looked up by std::string_view or a C string without making a string.
// References and pointers to entries stay valid until the next Add/TryAdd (which may grow the
// entry vector) or the next Remove that squeezes the holes out.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace fw {

namespace ordered_map_detail {

// std::hash<std::string> and std::hash<std::string_view> agree, so string keys hash through the
// view and any text-like argument finds them.
template <class K>
struct Hash {
    using is_transparent = void;
    std::size_t operator()(const K& key) const { return std::hash<K>{}(key); }
};
template <>
struct Hash<std::string> {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The key as text for error messages, when the type can be written to a stream.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (requires(std::ostream& out) { out << key; }) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else {
        return "(unprintable key)";
    }
}

}  // namespace ordered_map_detail

template <class K, class V>
class InsertionOrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;

    template <bool Const>
    class Iter {
        using Entries = std::vector<std::optional<std::pair<const K, V>>>;
        using Slots = std::conditional_t<Const, const Entries, Entries>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const K, V>;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iter() = default;
        Iter(Slots* entries, std::size_t at) : m_Entries(entries), m_At(at) { SkipHoles(); }
        // A mutable iterator converts to a const one.
        operator Iter<true>() const requires(!Const) { return Iter<true>(m_Entries, m_At); }

        reference operator*() const { return *(*m_Entries)[m_At]; }
        pointer operator->() const { return &*(*m_Entries)[m_At]; }
        Iter& operator++() {
            ++m_At;
            SkipHoles();
            return *this;
        }
        Iter operator++(int) {
            Iter before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iter& a, const Iter& b) { return a.m_At == b.m_At; }

    private:
        void SkipHoles() {
            while (m_At < m_Entries->size() && !(*m_Entries)[m_At]) ++m_At;
        }
        Slots* m_Entries = nullptr;
        std::size_t m_At = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    InsertionOrderedMap() = default;

    // Adds the entry at the end; throws std::invalid_argument naming the key when it is present.
    V& Add(K key, V value) {
        V* added = Insert(std::move(key), std::move(value));
        if (!added) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        ordered_map_detail::KeyText(key));
        }
        return *added;
    }

    // Adds the entry at the end when the key is absent; a present key keeps its value.
    bool TryAdd(K key, V value) { return Insert(std::move(key), std::move(value)) != nullptr; }

    // Removes the key's entry; the others keep their order. False when the key is absent.
    template <class Q>
    bool Remove(const Q& key) {
        const std::size_t slot = FindSlot(key);
        if (slot == kNone) return false;
        const std::uint32_t entry = m_Slots[slot].entry;
        EraseSlot(slot);
        m_Entries[entry].reset();
        --m_Count;
        if (m_Entries.size() - m_Count > m_Count && m_Entries.size() > kMinSqueeze) Squeeze();
        return true;
    }

    void Clear() {
        m_Entries.clear();
        m_Slots.clear();
        m_Count = 0;
    }

    // Makes room for `count` entries without regrowing.
    void Reserve(std::size_t count) {
        m_Entries.reserve(count);
        if (count * 2 > m_Slots.size()) Rehash(TableSizeFor(count));
    }

    template <class Q>
    V* Find(const Q& key) {
        const std::size_t slot = FindSlot(key);
        return slot == kNone ? nullptr : &m_Entries[m_Slots[slot].entry]->second;
    }
    template <class Q>
    const V* Find(const Q& key) const {
        return const_cast<InsertionOrderedMap*>(this)->Find(key);
    }
    template <class Q>
    bool ContainsKey(const Q& key) const {
        return FindSlot(key) != kNone;
    }
    // The key's value; throws std::out_of_range naming the key when it is absent.
    template <class Q>
    V& At(const Q& key) {
        if (V* value = Find(key)) return *value;
        throw std::out_of_range("The given key was not present in the map. Key: " + ordered_map_detail::KeyText(key));
    }
    template <class Q>
    const V& At(const Q& key) const {
        return const_cast<InsertionOrderedMap*>(this)->At(key);
    }

    std::size_t Count() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }

    // The oldest and the newest entry; the map must not be empty.
    value_type& Front() { return *begin(); }
    const value_type& Front() const { return *begin(); }
    value_type& Back() { return *m_Entries[LastEntry()]; }
    const value_type& Back() const { return *m_Entries[LastEntry()]; }

    iterator begin() { return iterator(&m_Entries, 0); }
    iterator end() { return iterator(&m_Entries, m_Entries.size()); }
    const_iterator begin() const { return const_iterator(&m_Entries, 0); }
    const_iterator end() const { return const_iterator(&m_Entries, m_Entries.size()); }

private:
    using Hasher = ordered_map_detail::Hash<K>;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::uint32_t kEmpty = 0xffffffffu;
    static constexpr std::size_t kMinTable = 16;
    static constexpr std::size_t kMinSqueeze = 32;

    // One slot of the index: the entry's position and the low 32 bits of its key's hash, which
    // place the slot and are compared before the keys themselves.
    struct Slot {
        std::uint32_t entry = kEmpty;
        std::uint32_t hash = 0;
    };

    static std::size_t TableSizeFor(std::size_t count) {
        std::size_t size = kMinTable;
        while (size < count * 2) size *= 2;
        return size;
    }

    // The home slot of a hash's low 32 bits (all a slot keeps, so growing never rehashes keys).
    // Fibonacci mixing spreads weak hashes (integers hash to themselves) over the table.
    std::size_t Home(std::uint32_t bits) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(bits) * 0x9E3779B97F4A7C15ull) >> m_Shift);
    }

    template <class Q>
    std::size_t FindSlot(const Q& key) const {
        if (m_Count == 0) return kNone;
        const auto bits = static_cast<std::uint32_t>(Hasher{}(key));
        const std::size_t mask = m_Slots.size() - 1;
        for (std::size_t at = Home(bits);; at = (at + 1) & mask) {
            const Slot& slot = m_Slots[at];
            if (slot.entry == kEmpty) return kNone;
            if (slot.hash == bits && m_Entries[slot.entry]->first == key) return at;
        }
    }

    V* Insert(K&& key, V&& value) {
        if ((m_Count + 1) * 2 > m_Slots.size()) Rehash(TableSizeFor(m_Count + 1));
        const auto bits = static_cast<std::uint32_t>(Hasher{}(key));
        const std::size_t mask = m_Slots.size() - 1;
        std::size_t at = Home(bits);
        for (;; at = (at + 1) & mask) {
            const Slot& slot = m_Slots[at];
            if (slot.entry == kEmpty) break;
            if (slot.hash == bits && m_Entries[slot.entry]->first == key) return nullptr;
        }
        if (m_Entries.size() >= kEmpty) throw std::length_error("InsertionOrderedMap is full");
        m_Slots[at] = Slot{static_cast<std::uint32_t>(m_Entries.size()), bits};
        m_Entries.emplace_back(std::in_place, std::move(key), std::move(value));
        ++m_Count;
        return &m_Entries.back()->second;
    }

    // Backward-shift deletion: later slots of the same probe run move up into the gap.
    void EraseSlot(std::size_t gap) {
        const std::size_t mask = m_Slots.size() - 1;
        for (std::size_t at = (gap + 1) & mask; m_Slots[at].entry != kEmpty; at = (at + 1) & mask) {
            const std::size_t home = Home(m_Slots[at].hash);
            // The slot may fill the gap when its home does not lie in (gap, at], cyclically.
            const bool homeAfterGap = gap <= at ? (home > gap && home <= at) : (home > gap || home <= at);
            if (!homeAfterGap) {
                m_Slots[gap] = m_Slots[at];
                gap = at;
            }
        }
        m_Slots[gap] = Slot{};
    }

    void Rehash(std::size_t size) {
        std::vector<Slot> old(size);
        old.swap(m_Slots);
        m_Shift = 64;
        for (std::size_t s = size; s > 1; s /= 2) --m_Shift;
        const std::size_t mask = size - 1;
        for (const Slot& slot : old) {
            if (slot.entry == kEmpty) continue;
            std::size_t at = Home(slot.hash);
            while (m_Slots[at].entry != kEmpty) at = (at + 1) & mask;
            m_Slots[at] = slot;
        }
    }

    // Drops the holes left by Remove, keeping the order, and renumbers the index.
    void Squeeze() {
        std::vector<std::uint32_t> moved(m_Entries.size(), kEmpty);
        std::vector<std::optional<value_type>> kept;
        kept.reserve(m_Count);
        for (std::size_t i = 0; i < m_Entries.size(); ++i) {
            if (!m_Entries[i]) continue;
            moved[i] = static_cast<std::uint32_t>(kept.size());
            kept.emplace_back(std::in_place, std::move(*m_Entries[i]));
        }
        m_Entries = std::move(kept);
        for (Slot& slot : m_Slots) {
            if (slot.entry != kEmpty) slot.entry = moved[slot.entry];
        }
    }

    std::size_t LastEntry() const {
        std::size_t at = m_Entries.size();
        while (!m_Entries[at - 1]) --at;
        return at - 1;
    }

    std::vector<std::optional<value_type>> m_Entries;
    std::vector<Slot> m_Slots;
    std::size_t m_Count = 0;
    int m_Shift = 64;
};

}  // namespace fw
