/*
 * Passes platform calls on to the engine's bridge and settles what a failure turns into. The text
 * lookups run through Guarded and end as a logged empty text, while a failing version code query
 * throws to the caller. InitAndroid or UseBridge must have set the bridge before any call.
 */
#include "framework/helpers/android_native_helper.h"

#include <exception>
#include <functional>

#include "engine/core/log.h"
#include "engine/platform/android_bridge.h"
#include "framework/util/text_case.h"

namespace fw {

namespace {

// Runs one lookup; any failure is logged and reads as the empty text.
std::string Guarded(const std::function<std::string()>& lookup) {
    try {
        // The lookup runs inside the try, so what the bridge throws is caught below; "en" is
        // returned as "EN".
        return ToUpperText(lookup());
    } catch (const std::exception& e) {
        engine::log::Error("{}", e.what());
        return {};
    }
}

}  // namespace

void AndroidNativeHelper::InitAndroid() { m_Bridge = &engine::GetAndroidBridge(); }

int AndroidNativeHelper::GetAppVersionCode() const { return m_Bridge->GetAppVersionCode(); }

void AndroidNativeHelper::ShowAndroidToast(std::string_view msg, bool longStr) const {
    try {
        m_Bridge->ShowAndroidToast(msg, longStr);
    } catch (const std::exception& e) {
        engine::log::Error("android toast:{}", e.what());
    }
}

std::string AndroidNativeHelper::GetAndroidCountryFromResources() const {
    return Guarded([this] { return m_Bridge->GetCountryFormResources(); });
}

std::string AndroidNativeHelper::GetAndroidLanguageFromResources() const {
    return Guarded([this] { return m_Bridge->GetLanguageFromResources(); });
}

std::string AndroidNativeHelper::GetAndroidCountryFromSim() const {
    return Guarded([this] { return m_Bridge->GetCountryFromSim(); });
}

}  // namespace fw
