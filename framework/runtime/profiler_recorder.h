#pragma once
// ProfilerRecorder: keeps the last samples of one counter (a category and a name), taken once a
// frame by its owner through Sample(). The counter's source is a function; counters the engine
// does not keep have none and read 0. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace fw {

class ProfilerRecorder {
public:
    using Source = std::function<std::int64_t()>;

    ProfilerRecorder() = default;
    // Recording from the start, keeping at most `capacity` samples (at least one).
    ProfilerRecorder(std::string category, std::string name, int capacity, Source source = {})
        : m_Category(std::move(category)), m_Name(std::move(name)),
          m_Capacity(capacity < 1 ? 1u : static_cast<std::size_t>(capacity)), m_Source(std::move(source)),
          m_Valid(true) {}

    // Takes one sample (0 without a source) while recording.
    void Sample() {
        if (!m_Valid) return;
        m_Samples.push_back(m_Source ? m_Source() : 0);
        while (m_Samples.size() > m_Capacity) m_Samples.pop_front();
    }
    // The newest sample; 0 without any.
    std::int64_t LastValue() const { return m_Samples.empty() ? 0 : m_Samples.back(); }
    const std::deque<std::int64_t>& Samples() const { return m_Samples; }
    // Stops recording and drops the samples.
    void Dispose() {
        m_Valid = false;
        m_Samples.clear();
    }
    bool Valid() const { return m_Valid; }
    const std::string& Name() const { return m_Name; }
    const std::string& Category() const { return m_Category; }

private:
    std::string m_Category;
    std::string m_Name;
    std::size_t m_Capacity = 1;
    Source m_Source;
    std::deque<std::int64_t> m_Samples;
    bool m_Valid = false;
};

}  // namespace fw
