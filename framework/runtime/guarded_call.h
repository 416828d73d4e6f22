#pragma once
// Runs a callable and turns an exception into one line on the engine's error log: `prefix`
// directly followed by the exception's message (no blank, no stack trace). Returns false when
// the callable threw.

#include <exception>
#include <string_view>
#include <utility>

#include "engine/core/log.h"

namespace fw {

template <class F>
bool GuardedCall(std::string_view prefix, F&& call) {
    try {
        std::forward<F>(call)();
        return true;
    } catch (const std::exception& e) {
        engine::log::Error("{}{}", prefix, e.what());
    } catch (...) {
        engine::log::Error("{}{}", prefix, "unknown exception");
    }
    return false;
}

}  // namespace fw
