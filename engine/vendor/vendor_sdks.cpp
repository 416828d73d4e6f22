/*
 * Owns one set of simulated SDKs around a shared event log and dispatcher, and a process-wide slot
 * for the current set. InstallSdks swaps the slot's content, and Sdks fills an empty slot with
 * defaults.
 */
#include "engine/vendor/vendor_sdks.h"

#include "engine/core/log.h"

#include <mutex>

namespace engine::vendor {

VendorSdks::VendorSdks(const std::filesystem::path& dataFolder, const VendorConfig& config, WallClock clock)
    : m_Log(dataFolder, std::move(clock)),
      m_Dispatcher(config.callbackThread),
      m_Ads(m_Log, m_Dispatcher, config.ads),
      m_Analytics(m_Log, m_Dispatcher, config.analytics),
      m_Crash(m_Log),
      m_Attribution(m_Log),
      m_Social(m_Log, m_Dispatcher, config.social) {
    m_Log.Append("vendor", "session", "Start", Json{{"callbackThread", CallbackThreadName(config.callbackThread)}});
}

VendorSdks::~VendorSdks() {
    // Members are destroyed in reverse order, SDKs before the dispatcher, so delivery must end
    // first or a callback could reach an SDK already gone.
    m_Dispatcher.Stop();
}

void VendorSdks::Tick(double dt) {
    m_Ads.Tick(dt);
    m_Social.Tick(dt);
    // Comes last so that callbacks posted by the two ticks above can run in the same frame.
    m_Dispatcher.RunPending();
}

namespace {

struct Installed {
    std::mutex mutex;
    std::unique_ptr<VendorSdks> sdks;
};

Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

}  // namespace

void InstallSdks(std::unique_ptr<VendorSdks> sdks) {
    Installed& installed = TheInstalled();
    // Declared outside the locked block, so the old set is destroyed after the mutex is released
    // and its teardown does not hold up the slot.
    std::unique_ptr<VendorSdks> old;
    {
        std::lock_guard lock(installed.mutex);
        old = std::exchange(installed.sdks, std::move(sdks));
    }
}

VendorSdks& Sdks() {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    if (!installed.sdks) {
        log::Warning("vendor: no SDK stand-ins installed; using defaults without an event log file");
        installed.sdks = std::make_unique<VendorSdks>(std::filesystem::path{}, VendorConfig{});
    }
    return *installed.sdks;
}

VendorSdks* InstalledSdks() {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    return installed.sdks.get();
}

}  // namespace engine::vendor
