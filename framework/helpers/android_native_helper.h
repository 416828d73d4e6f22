#pragma once
// AndroidNativeHelper: the framework's way to the phone platform (the engine's bridge): the
// device's language and countries, the package version code and toasts. The localisation manager
// asks it for the device language at start-up. Main thread only.

#include <string>
#include <string_view>

#include "framework/runtime/singleton.h"

namespace engine {
class AndroidBridge;
}

namespace fw {

class AndroidNativeHelper : public TSingleton<AndroidNativeHelper> {
public:
    // Takes the process-wide bridge.
    void OnSingletonInit() override { InitAndroid(); }
    void InitAndroid();
    // Tests point the helper at a bridge of their own; not owned, it must outlive its use here.
    void UseBridge(engine::AndroidBridge* bridge) { m_Bridge = bridge; }

    // The package version code; a bridge that cannot tell throws to the caller.
    int GetAppVersionCode() const;
    void ShowToast(std::string_view msg) const { ShowAndroidToast(msg, false); }
    // A failure is logged as "android toast:" and the message.
    void ShowAndroidToast(std::string_view msg, bool longStr) const;

    // Upper-case codes; the empty text when the platform has none or the lookup fails (logged).
    std::string GetCountryFormResources() const { return GetAndroidCountryFromResources(); }
    std::string GetAndroidCountryFromResources() const;
    std::string GetLanguageFromResources() const { return GetAndroidLanguageFromResources(); }
    std::string GetAndroidLanguageFromResources() const;
    std::string GetCountryFromSim() const { return GetAndroidCountryFromSim(); }
    std::string GetAndroidCountryFromSim() const;

private:
    engine::AndroidBridge* m_Bridge = nullptr;  // not owned: the engine's process-wide bridge
};

}  // namespace fw
