#pragma once
// GlobalVar: process-wide debug counters and the switch of the back-key tracker. Main thread only.
#include <map>
#include <string>

namespace fw {

struct GlobalVar {
    // key -> level -> count
    using DebugMap = std::map<std::string, std::map<int, int>>;

    inline static DebugMap ReportStartDebugMap;
    inline static DebugMap ReportEndWinDebugMap;
    inline static DebugMap ReportEndLoseDebugMap;
    // The back-key tracker works only while this is set.
    inline static bool KeycodeTrackerLock = true;
    static constexpr float GridShowSecond = 0.2f;

    static void AddReportStartDebug(const std::string& key, int level) { ++ReportStartDebugMap[key][level]; }
    static void AddReportEndWinDebug(const std::string& key, int level) { ++ReportEndWinDebugMap[key][level]; }
    static void AddReportEndLoseDebug(const std::string& key, int level) { ++ReportEndLoseDebugMap[key][level]; }
};

}  // namespace fw
