/*
 * Looks the token up in the application configuration on each call and returns a copy, so nothing
 * is cached here.
 */
#include "hub/adjust_event.h"

#include "engine/core/log.h"
#include "framework/runtime/app_config.h"

namespace hub {

std::string AdJustEvent::Token(std::string_view milestone) {
    const auto& tokens = fw::AppConfig::S().attributionTokens;
    const auto it = tokens.find(milestone);
    if (it == tokens.end()) {
        engine::log::Error("no attribution token for {}", milestone);
        return {};
    }
    return it->second;
}

}  // namespace hub
