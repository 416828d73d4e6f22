#pragma once
// Stand-in of the ad mediation SDK: initialise with an SDK key, then interstitial, rewarded and
// banner units by ad-unit id, with load, readiness, show and the SDK's callbacks per format.
//
// Nothing is fetched: a load is answered after AdSimulation::loadDelay seconds of Tick time, filled
// by chance (fillRate) unless scripted to fail; a show puts a ShownAd on the presenter and pays
// AdSimulation::revenue once per display. Callbacks never run inside the call that caused them; the
// CallbackDispatcher delivers them on the Tick thread or on its worker thread. Every call and every
// callback is one line of the event log (sdk "ads").
//
// Safe from any thread. Units are created on first use of their id and live as long as the SDK.
// Banner expanded and collapsed callbacks exist for the callers' sake; a desktop banner never raises
// them.

#include "engine/vendor/ad_presenter.h"
#include "engine/vendor/ad_types.h"
#include "engine/vendor/callback_dispatcher.h"
#include "engine/vendor/event_log.h"
#include "engine/vendor/callback_list.h"
#include "engine/vendor/vendor_config.h"
#include "engine/platform/random_source.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine::vendor {

// Each callback carries the ad-unit id first.
struct FullScreenAdEvents {
    CallbackList<std::string, AdInfo> loaded;
    CallbackList<std::string, AdError> loadFailed;
    CallbackList<std::string, AdInfo> displayed;
    CallbackList<std::string, AdError, AdInfo> displayFailed;
    CallbackList<std::string, AdInfo> hidden;
    CallbackList<std::string, AdInfo> revenuePaid;
};

struct RewardedAdEvents : FullScreenAdEvents {
    CallbackList<std::string, AdReward, AdInfo> receivedReward;
};

struct BannerAdEvents {
    CallbackList<std::string, AdInfo> loaded;
    CallbackList<std::string, AdError> loadFailed;
    CallbackList<std::string, AdInfo> revenuePaid;
    CallbackList<std::string, AdInfo> expanded;
    CallbackList<std::string, AdInfo> collapsed;
};

// What a banner looks like now, for the UI that will draw it.
struct BannerState {
    BannerPosition position = BannerPosition::BottomCenter;
    AdColor background;
    bool loaded = false;
    bool visible = false;
    bool autoRefresh = false;
};

class AdMediationSdk {
public:
    // `log` and `dispatcher` must outlive the SDK, and the dispatcher must be stopped before the SDK
    // goes (VendorSdks does both).
    AdMediationSdk(EventLog& log, CallbackDispatcher& dispatcher, AdSimulation simulation);

    void SetSimulation(AdSimulation simulation);
    AdSimulation Simulation() const;
    // The overlay for shown ads; null (the default) closes each ad when its countdown ends.
    void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    // Clears the presenter only if it is still `presenter` (its owner going away).
    void ReleasePresenter(const AdPresenter& presenter);

    CallbackList<SdkConfiguration>& InitializedEvent() { return m_InitializedEvent; }
    FullScreenAdEvents& InterstitialEvents() { return m_InterstitialEvents; }
    RewardedAdEvents& RewardedEvents() { return m_RewardedEvents; }
    BannerAdEvents& BannerEvents() { return m_BannerEvents; }

    void SetSdkKey(std::string_view sdkKey);
    // One initialised callback follows after AdSimulation::initDelay; later calls are ignored.
    void Initialize();
    bool IsInitialized() const;

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId);
    void ShowInterstitial(const std::string& adUnitId);

    void LoadRewarded(const std::string& adUnitId);
    bool IsRewardedReady(const std::string& adUnitId);
    void ShowRewarded(const std::string& adUnitId);

    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerExtraParameter(const std::string& adUnitId, std::string_view key, std::string_view value);
    void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color);
    void LoadBanner(const std::string& adUnitId);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void StartBannerAutoRefresh(const std::string& adUnitId);
    void StopBannerAutoRefresh(const std::string& adUnitId);

    // The full-screen ad on display, if any.
    std::shared_ptr<ShownAd> CurrentAd() const;
    std::optional<BannerState> Banner(const std::string& adUnitId) const;

    // Advances the SDK's clock by dt unscaled seconds: answers due loads and the initialisation,
    // counts the shown ad down, grants rewards, ends closed displays, refreshes banners.
    void Tick(double dt);

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct FullScreenUnit {
        UnitState state = UnitState::Idle;
        double answerAt = 0;  // SDK clock, seconds
    };
    struct BannerUnit {
        BannerState view;
        std::map<std::string, std::string, std::less<>> extras;
        bool loading = false;
        double answerAt = 0;
        double refreshAt = 0;
    };

    FullScreenAdEvents& EventsOf(AdFormat format);
    std::map<std::string, FullScreenUnit>& UnitsOf(AdFormat format);
    AdInfo InfoFor(const std::string& adUnitId, AdFormat format) const;
    // Writes the callback's log line and posts it; `deliver` runs on the dispatcher.
    void Raise(std::string_view name, Json args, std::function<void()> deliver);
    void RaiseLoaded(AdFormat format, const std::string& adUnitId);
    void RaiseLoadFailed(AdFormat format, const std::string& adUnitId, AdError error);
    void RaiseRevenue(AdFormat format, const std::string& adUnitId);
    // Decides a load's outcome: success, or the error of a scripted failure or of no fill.
    std::optional<AdError> DrawLoadOutcome();

    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId);
    // Null when there is no such banner (logged as refused).
    BannerUnit* FindBanner(const std::string& adUnitId, std::string_view call);
    void StartBannerLoad(BannerUnit& banner);
    void TickLoads();
    void TickBanners();
    std::shared_ptr<ShownAd> TickShownAd(double dt);

    EventLog& m_Log;
    CallbackDispatcher& m_Dispatcher;

    mutable std::mutex m_Mutex;  // guards everything below
    AdSimulation m_Simulation;
    RandomSource m_Random;
    std::shared_ptr<AdPresenter> m_Presenter;
    std::string m_SdkKey;
    bool m_Initializing = false;
    bool m_Initialized = false;
    double m_InitializedAt = 0;
    double m_Now = 0;  // seconds of Tick time since creation
    std::map<std::string, FullScreenUnit> m_Interstitials;
    std::map<std::string, FullScreenUnit> m_Rewarded;
    std::map<std::string, BannerUnit> m_Banners;
    std::shared_ptr<ShownAd> m_Shown;
    bool m_RewardSent = false;

    CallbackList<SdkConfiguration> m_InitializedEvent;
    FullScreenAdEvents m_InterstitialEvents;
    RewardedAdEvents m_RewardedEvents;
    BannerAdEvents m_BannerEvents;
};

}  // namespace engine::vendor
