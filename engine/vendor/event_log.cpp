#include "engine/vendor/event_log.h"

#include "engine/core/log.h"

#include <chrono>
#include <fstream>
#include <system_error>

namespace engine::vendor {
namespace {

// Whether the file holds bytes after its last newline.
bool EndsInsideALine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = 0;
    return in.get(last) && last != '\n';
}

}  // namespace

std::int64_t SystemWallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

EventLog::EventLog(const std::filesystem::path& folder, WallClock clock) : m_Clock(std::move(clock)) {
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    m_Path = folder / kFileName;
    const bool torn = EndsInsideALine(m_Path);
    m_File.open(m_Path, std::ios::app | std::ios::binary);
    if (!m_File) {
        log::Error("vendor: cannot open the event log {}; its lines are dropped", m_Path.string());
        return;
    }
    // A run that died while writing leaves its last line unfinished: this run's lines start on a
    // line of their own.
    if (torn) m_File << '\n' << std::flush;
}

void EventLog::Append(std::string_view sdk, std::string_view kind, std::string_view name, Json args) {
    std::lock_guard lock(m_Mutex);
    Json line;
    line["seq"] = ++m_Sequence;
    line["time_ms"] = m_Clock();
    line["sdk"] = sdk;
    line["kind"] = kind;
    line["name"] = name;
    line["args"] = std::move(args);
    if (!m_File) return;
    // Invalid UTF-8 from the caller is replaced rather than thrown on, so each line stays JSON.
    m_File << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    m_File.flush();
}

void EventLog::SetRedaction(Redaction redaction) {
    std::lock_guard lock(m_Mutex);
    m_Redaction = std::move(redaction);
}

Json EventLog::Parameter(std::string_view key, Json value) const {
    std::lock_guard lock(m_Mutex);
    if (!m_Redaction.Masks(key) || value.is_null()) return value;
    return MaskAsLength(value.is_string() ? value.get<std::string>() : value.dump());
}

}  // namespace engine::vendor
