/*
 * Turns each report into one line of text and appends it to a list that tests read back. The
 * overloads with arguments share one formatter, so a single argument and a one-entry map give the
 * same text. A mutex guards the list, which lets reports and reads come from different threads.
 */
#pragma once
// An event-report adapter that records what reaches it, as "name" or "name{key=value,...}".

#include <mutex>
#include <string>
#include <vector>

#include "sdk/events/base_event_report_adapter.h"

namespace sdk_test {

class RecordingAdapter : public sdk::BaseEventReportAdapter {
public:
    // Marks the adapter ready at once, with no SDK to wait for; the second argument is ignored.
    void Init(sdk::EventPlatform plat, std::string_view) override {
        SetPlatform(plat);
        SetInited();
    }
    // A bare name gets no braces, so it stays distinct from an empty map, which is recorded as
    // "name{}".
    void ReportEvent(std::string_view eventName) override { Add(std::string(eventName)); }
    void ReportEvent(std::string_view eventName, std::string_view argName, std::string_view argValue) override {
        Add(Format(eventName, {{std::string(argName), std::string(argValue)}}));
    }
    void ReportEvent(std::string_view eventName, std::string_view argName, std::int32_t argValue) override {
        Add(Format(eventName, {{std::string(argName), argValue}}));
    }
    void ReportEvent(std::string_view eventName, std::string_view argName, double argValue) override {
        Add(Format(eventName, {{std::string(argName), argValue}}));
    }
    void ReportEvent(std::string_view eventName, std::string_view argName, std::int64_t argValue) override {
        Add(Format(eventName, {{std::string(argName), argValue}}));
    }
    void ReportEvent(std::string_view eventName, const sdk::EventArgs& args) override { Add(Format(eventName, args)); }

    // Returns a copy, so the caller can loop over it while other threads go on reporting.
    std::vector<std::string> Events() const {
        const std::lock_guard lock(m_Mutex);
        return m_Events;
    }
    // Matches by prefix: "buy" counts "buy", "buy{id=3}" and also "buy_more". Pass "buy{" to count
    // only reports with arguments.
    int Count(std::string_view prefix) const {
        int n = 0;
        for (const std::string& e : Events()) n += e.rfind(prefix, 0) == 0;
        return n;
    }
    void Clear() {
        const std::lock_guard lock(m_Mutex);
        m_Events.clear();
    }

private:
    // Pairs appear in the iteration order of args, without escaping: "buy" with id 3 and n 2, in
    // that order, becomes "buy{id=3,n=2}".
    static std::string Format(std::string_view name, const sdk::EventArgs& args) {
        std::string text(name);
        text += "{";
        bool first = true;
        for (const auto& [key, value] : args) {
            if (!first) text += ",";
            first = false;
            text += key + "=" + sdk::EventValueText(value);
        }
        return text + "}";
    }
    void Add(std::string event) {
        const std::lock_guard lock(m_Mutex);
        m_Events.push_back(std::move(event));
    }

    // Mutable so that the const Events() can lock it.
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Events;
};

}  // namespace sdk_test
