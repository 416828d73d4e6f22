/*
 * Records attribution calls in the event log, gated by one started flag. Start sets the flag once
 * it is given a non-empty app token; TrackEvent and TrackAdRevenue build their arguments and pass
 * them to Call, which marks them as dropped while the flag is unset. The mutex is held across both
 * the flag and the append, so log lines follow the order in which the calls took effect.
 */
#include "engine/vendor/attribution_sdk.h"

#include "engine/core/log.h"

#include <algorithm>
#include <array>

namespace engine::vendor {
namespace {

constexpr std::string_view kSdk = "attribution";

std::string_view LevelName(AttributionLogLevel level) {
    constexpr std::array<std::string_view, 7> kNames{"verbose", "debug", "info", "warn",
                                                     "error",   "assert", "suppress"};
    return kNames[static_cast<std::size_t>(level)];
}

bool IsWellFormedToken(std::string_view token) {
    // "abc123" passes; "ABC123" fails on its letters and "abc12" on its length.
    return token.size() == 6 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

}  // namespace

void AttributionSdk::Start(const AttributionConfig& config) {
    std::lock_guard lock(m_Mutex);
    Json args{{"appToken", MaskSecret(config.appToken)},
              {"environment", config.environment == AttributionEnvironment::Sandbox ? "sandbox" : "production"},
              {"allowSuppressLogLevel", config.allowSuppressLogLevel},
              {"logLevel", LevelName(config.settings.logLevel)},
              {"sendInBackground", config.settings.sendInBackground},
              {"eventBuffering", config.settings.eventBuffering},
              {"launchDeferredDeeplink", config.settings.launchDeferredDeeplink}};
    // Tested first, so a second start without a token is reported as "already started" and logs no
    // error.
    if (m_Started) {
        args["refused"] = "already started";
    } else if (config.appToken.empty()) {
        args["refused"] = "no app token";
        log::Error("attribution: start refused without an app token");
    }
    // Read before `args` is moved into the log.
    bool refused = args.contains("refused");
    m_Log.Append(kSdk, "call", "Start", std::move(args));
    // A refused start leaves the flag alone: a later Start with a token can still succeed, and a
    // repeated one does not undo the first.
    if (!refused) m_Started = true;
}

bool AttributionSdk::IsStarted() const {
    std::lock_guard lock(m_Mutex);
    return m_Started;
}

void AttributionSdk::Call(std::string_view name, Json args) {
    std::lock_guard lock(m_Mutex);
    if (!m_Started) {
        args["dropped"] = "not started";
        log::Warning("attribution: {} before start is dropped", name);
    }
    m_Log.Append(kSdk, "call", name, std::move(args));
}

void AttributionSdk::TrackEvent(const AttributionEvent& event) {
    if (!IsWellFormedToken(event.eventToken)) {
        log::Warning("attribution: event token \"{}\" is not six lower-case letters or digits", event.eventToken);
    }
    Call("TrackEvent", Json{{"eventToken", event.eventToken}});
}

void AttributionSdk::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    Call("TrackAdRevenue", Json{{"source", revenue.source}, {"revenue", revenue.revenue}, {"currency", revenue.currency}});
}

}  // namespace engine::vendor
