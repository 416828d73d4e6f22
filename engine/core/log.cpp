/*
 * Sends each line, under one process-wide mutex, to stderr unless quiet, then to the file if one
 * is open, then to the live captures and last to the listeners. All of that state sits in one
 * shared Sink, so setup calls and writes from different threads take turns. Captures register by
 * address while they live, and each guards its own lines with a second mutex.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace engine {
namespace {

struct Sink {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool quiet = false;
    std::vector<LogCapture*> captures;
    std::vector<std::pair<int, log::Listener>> listeners;
    int nextListener = 1;
};

// Built on first use, so logging from another static initialiser works whatever order those run
// in.
Sink& TheSink() {
    static Sink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view text) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (!sink.quiet) {
        // The view need not be null-terminated, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (sink.file) {
        std::fprintf(sink.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(sink.file);
    }
    for (LogCapture* capture : sink.captures) {
        // Lock order is sink, then capture. The readers of LogCapture take just the capture's
        // lock, so they can't deadlock with a write.
        std::lock_guard inner(capture->m_Mutex);
        capture->m_Lines.push_back({level, std::string(text)});
    }
    for (const auto& [id, listener] : sink.listeners) listener(level, text);
}

int AddListener(Listener listener) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    const int id = sink.nextListener++;
    sink.listeners.emplace_back(id, std::move(listener));
    return id;
}

void RemoveListener(int id) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    std::erase_if(sink.listeners, [id](const auto& entry) { return entry.first == id; });
}

bool SetFile(const std::string& path) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (sink.file) {
        // The old file is closed first, so a failed open leaves no log file at all.
        std::fclose(sink.file);
        sink.file = nullptr;
    }
    if (path.empty()) return true;
    sink.file = std::fopen(path.c_str(), "a");
    return sink.file != nullptr;
}

void SetQuiet(bool quiet) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.quiet = quiet;
}

}  // namespace log

LogCapture::LogCapture() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.captures.push_back(this);
}

LogCapture::~LogCapture() {
    Sink& sink = TheSink();
    // Waits for a write in progress, so Write can't reach a capture that is already gone.
    std::lock_guard lock(sink.mutex);
    std::erase(sink.captures, this);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    out.reserve(m_Lines.size());
    for (const auto& line : m_Lines) out.push_back(line.text);
    return out;
}

int LogCapture::Count(std::string_view part) const {
    std::lock_guard lock(m_Mutex);
    return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(), [&](const LogLine& l) {
        return l.text.find(part) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

}  // namespace engine
