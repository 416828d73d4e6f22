#pragma once
// Stand-in of the attribution SDK: start with a configuration (app token, environment, settings),
// then event tokens and ad revenue. Every call is one event-log line (sdk "attribution"); the app
// token is written as its last four characters, event tokens as they are. Calls before a
// successful start are logged with "dropped" and a warning, as the real SDK would drop them.
// Safe from any thread.

#include "engine/vendor/event_log.h"

#include <mutex>
#include <string>

namespace engine::vendor {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// The settings of the SDK's scene component, copied into the configuration before start.
struct AttributionSettings {
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;
};

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionSettings settings;
};

struct AttributionEvent {
    std::string eventToken;
};

struct AttributionAdRevenue {
    std::string source;  // the mediation that paid, as the caller names it
    double revenue = 0;
    std::string currency;  // ISO 4217, "USD"
};

class AttributionSdk {
public:
    // `log` must outlive the SDK.
    explicit AttributionSdk(EventLog& log) : m_Log(log) {}

    // Refused (logged) without an app token, and when already started.
    void Start(const AttributionConfig& config);
    bool IsStarted() const;

    // Tokens that are not six lower-case letters or digits are sent anyway, with a warning.
    void TrackEvent(const AttributionEvent& event);
    void TrackAdRevenue(const AttributionAdRevenue& revenue);

private:
    // Adds "dropped" to `args` (with a warning) when the SDK has not started.
    void Call(std::string_view name, Json args);

    EventLog& m_Log;
    mutable std::mutex m_Mutex;
    bool m_Started = false;
};

}  // namespace engine::vendor
