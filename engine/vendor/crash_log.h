#pragma once
// Stand-in of the analytics SDK's crash-logging module: log lines and non-fatal exceptions go to
// the event log (sdk "crash") with the exception's type and message. Safe from any thread.

#include "engine/vendor/event_log.h"

#include <exception>
#include <string_view>

namespace engine::vendor {

class CrashLog {
public:
    // `log` must outlive the crash log.
    explicit CrashLog(EventLog& log) : m_Log(log) {}

    void Log(std::string_view message);
    void LogException(const std::exception& exception);

private:
    EventLog& m_Log;
};

}  // namespace engine::vendor
