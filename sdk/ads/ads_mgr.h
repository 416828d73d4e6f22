#pragma once
// The ads manager, the single entry point to advertising: reads "Config/ad_configs" (falling back
// to "GameConfig/ad_configs"), starts one network adapter per enabled mediation platform (only the
// MAX mediation has one), files every unit the adapter creates under its placement and type,
// shows interstitial and rewarded ads through the show strategy, re-checks every interstitial and
// rewarded unit every 45 s of real time, and turns each paid impression into an attribution
// revenue record, an analytics event and the stored lifetime ad value ("life_time_ad_value",
// plain preference text).
//
// Main thread, except OnAdRevenue, which runs on the SDK's callback thread (the lifetime value is
// guarded; the save and the revenue hook are queued to the main thread). The manager lives for
// the process; queued steps and the readiness timer hold a weak token and do nothing once a
// manager is gone.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/listener_list.h"
#include "engine/routines/routine.h"
#include "framework/runtime/singleton.h"
#include "sdk/ads/ad_config.h"
#include "sdk/ads/ad_enums.h"

namespace fw {
class ThreadMgr;
}

namespace sdk {

class BaseAd;
class BaseAdPlatformAdapter;
class BaseAdShowStrategy;
class EventReportMgr;

using AdList = std::vector<std::shared_ptr<BaseAd>>;

class AdsMgr : public fw::TSingleton<AdsMgr> {
public:
    static constexpr std::string_view m_LogTag = "[AdsMgrLog]";
    static constexpr std::string_view m_DefaultAdConfig = "GameConfig/ad_configs";
    static constexpr std::string_view m_LifeTimeValueKey = "life_time_ad_value";
    // Seconds of real time between readiness checks.
    static constexpr float kCheckAdStateInterval = 45.0f;
    // The largest accepted impression revenue: the single-precision 0.2 widened to double.
    static constexpr double kMaxImpressionRevenue = static_cast<double>(0.2f);

    // Reports through `reports` (the process-wide event-report manager by default), which must
    // outlive the manager.
    AdsMgr();
    explicit AdsMgr(EventReportMgr& reports);
    ~AdsMgr();

    // The initialisation routine (resumed once per frame; the caller need not wait for it).
    engine::Routine Init(std::string configFile);

    void SetAdShowStrategy(AdShowStrategy strategy);
    void InitPlatforms();
    void CreateMaxAdapter(const AdPlatformConfig& config);
    // The platform's adapter or null; not owned.
    BaseAdPlatformAdapter* GetPlatConfig(AdPlatform plat) const;
    // The platform's configuration entry (first of that platform), or null.
    const AdPlatformConfig* GetPlatformConfig(AdPlatform plat) const;

    // Files a unit the adapter created under its placement. Main thread.
    void OnAdInit(std::shared_ptr<BaseAd> ad);
    void PreLoadAllAd();
    bool IsAdReady(AdType adType, std::string_view adScene);
    // True when a unit was asked to show.
    bool ShowInter(std::string_view sceneName);
    // `callback` receives whether the reward was earned, once, when the shown ad closes (false
    // too when it fails to display); `retry` suppresses the prepare event.
    bool ShowReward(std::string_view sceneName, std::function<void(bool)> callback, bool retry);
    void ShowBanner(std::string_view adScene);
    void HideBanner();

    // Any thread.
    void OnAdRevenue(double value, std::string_view currency, AdPlatform adPlatform, std::string_view mediation,
                     std::string_view precision, std::string_view format);

    void CheckAdState();
    void LoadLTV();
    double ltv() const;
    bool inited() const { return m_Inited; }
    int checkTimerId() const { return m_CheckTimerId; }

    EventReportMgr& Reports() { return m_Reports; }
    // The units of a placement, null when it has none. Main thread.
    const AdList* Units(AdType adType, std::string_view sceneName) const;

    // "[AdsMgrLog]:" + text on the Normal channel.
    static void Log(std::string_view text);

    engine::ListenerList<AdType> onAdPrepare;
    engine::ListenerList<AdType> onAdLoaded;
    engine::ListenerList<AdType> onAdLoadFailed;
    engine::ListenerList<AdType> onAdShow;
    // Also where ShowReward keeps the caller's result callback (replacing what was there).
    engine::ListenerList<bool> onAdReward;
    engine::ListenerList<AdType> onAdClick;
    engine::ListenerList<AdType> onAdClose;
    engine::ListenerList<double> onAdRevenue;

private:
    using PlacementMap = std::map<std::string, AdList, std::less<>>;
    PlacementMap* MapOf(AdType adType);
    const PlacementMap* MapOf(AdType adType) const;
    // The placement's list, or null after logging "no " + placement.
    AdList* FindList(PlacementMap& map, std::string_view sceneName);

    EventReportMgr& m_Reports;
    std::vector<AdPlatformConfig> m_AdPlatformConfigs;
    std::map<AdPlatform, std::shared_ptr<BaseAdPlatformAdapter>> m_PlatformAdapters;
    PlacementMap m_Banners;
    PlacementMap m_Inters;
    PlacementMap m_Rewards;
    bool m_Inited = false;
    mutable std::mutex m_LtvMutex;  // guards m_LifeTimeValue
    double m_LifeTimeValue = 0;
    std::unique_ptr<BaseAdShowStrategy> m_AdShowStrategy;
    std::shared_ptr<BaseAd> m_CurrentBanner;
    int m_CheckTimerId = -1;
    fw::ThreadMgr* m_Threads = nullptr;  // found by Init on the main thread; not owned
    std::shared_ptr<AdsMgr*> m_Alive;     // weak copies in queued steps and the timer
};

}  // namespace sdk
