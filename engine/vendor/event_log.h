#pragma once
// The stand-ins' record of what the game sent them and what they answered: one JSON object per
// line, appended to a file in the data folder (vendor_events.jsonl), flushed line by line, so a
// person or a test can read it during the run. Each line holds
//   {"seq": n, "time_ms": wall clock, "sdk": "ads" | "analytics" | "crash" | "attribution" |
//    "social" | "vendor", "kind": "call" | "callback" | "session", "name": ..., "args": {...}}
// in the order the lines were written; seq counts from 1 in each run, and each run starts with a
// "session" line. Safe from any thread.

#include "engine/vendor/redaction.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace engine::vendor {

using Json = nlohmann::ordered_json;

// Milliseconds of wall-clock time stamped on each line; injectable for tests.
using WallClock = std::function<std::int64_t()>;
std::int64_t SystemWallClockMs();

class EventLog {
public:
    static constexpr const char* kFileName = "vendor_events.jsonl";

    // Appends to folder/vendor_events.jsonl, on a new line when the file ends inside one (a run
    // that died mid-write). An empty folder keeps no file; a file that cannot be opened is logged
    // as an error and the lines are dropped.
    explicit EventLog(const std::filesystem::path& folder, WallClock clock = SystemWallClockMs);

    const std::filesystem::path& Path() const { return m_Path; }

    void Append(std::string_view sdk, std::string_view kind, std::string_view name, Json args = Json::object());

    void SetRedaction(Redaction redaction);
    // A parameter value as it may appear in the log: masked to its length when the key is listed.
    Json Parameter(std::string_view key, Json value) const;

private:
    mutable std::mutex m_Mutex;
    std::filesystem::path m_Path;
    std::ofstream m_File;
    WallClock m_Clock;
    std::uint64_t m_Sequence = 0;
    Redaction m_Redaction;
};

}  // namespace engine::vendor
