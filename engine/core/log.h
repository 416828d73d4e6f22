#pragma once
// The engine's log: info, warning and error lines, always printed. Lines go to stderr and, once a
// file is set, to that file; tests capture them with LogCapture. Safe to call from any thread.

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void Write(LogLevel level, std::string_view text);

template <class... A>
void Info(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
}

// Copies every later line to a file (appending). An empty path closes the file.
bool SetFile(const std::string& path);
// Stops printing to stderr (tests keep their output quiet; capture still sees every line).
void SetQuiet(bool quiet);

// Calls `listener` with every later line, on the thread that wrote it, under the log's lock: a
// listener must not write to the log itself. Returns the id that removes it.
using Listener = std::function<void(LogLevel, std::string_view)>;
int AddListener(Listener listener);
void RemoveListener(int id);

}  // namespace log

// Records every line written while it lives (nested captures each see every line).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts() const;
    // Number of lines that contain `part`.
    int Count(std::string_view part) const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    void Clear();

private:
    friend void log::Write(LogLevel, std::string_view);
    mutable std::mutex m_Mutex;
    std::vector<LogLine> m_Lines;
};

}  // namespace engine
