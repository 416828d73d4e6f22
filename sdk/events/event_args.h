#pragma once
// The parameters of one analytics report: names with boxed values, kept in the order they were
// first set (setting a name again replaces its value in place).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

// std::monostate stands for a missing (null) value.
using EventValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

class EventArgs {
public:
    using Entry = std::pair<std::string, EventValue>;

    EventArgs() = default;
    EventArgs(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Set(e.first, e.second);
    }

    void Set(std::string_view name, EventValue value) {
        for (Entry& e : m_Entries) {
            if (e.first == name) {
                e.second = std::move(value);
                return;
            }
        }
        m_Entries.emplace_back(std::string(name), std::move(value));
    }
    const EventValue* Find(std::string_view name) const {
        for (const Entry& e : m_Entries) {
            if (e.first == name) return &e.second;
        }
        return nullptr;
    }

    std::size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    std::vector<Entry> m_Entries;
};

// The value's text as the analytics layer writes it: integers in decimal, floats and doubles as
// their shortest round-trip text ("2", "0.25", "1e+20"), bools "True"/"False", a missing value "".
std::string EventValueText(const EventValue& value);

}  // namespace sdk
