/*
 * Runs the advertising layer from configuration to revenue. Init loads and parses the platform
 * entries, sets the show strategy, creates the adapter and preloads; units are filed by OnAdInit
 * into one map per ad type, keyed by scene. Interstitial and reward requests find their list there
 * and leave the choice to the strategy, while banners are picked directly and remembered. Revenue
 * goes out to the reports and into a lifetime total, guarded by a mutex and saved on the main
 * thread.
 */
#include "sdk/ads/ads_mgr.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "engine/vendor/analytics_sdk.h"
#include "framework/runtime/json_helper.h"
#include "framework/runtime/thread_mgr.h"
#include "framework/runtime/timer.h"
#include "framework/util/log.h"
#include "framework/util/text_extensions.h"
#include "sdk/ads/ad_report_events.h"
#include "sdk/ads/ad_show_strategy.h"
#include "sdk/ads/base_ad.h"
#include "sdk/ads/max_adapter.h"
#include "sdk/events/adjust_adapter.h"
#include "sdk/events/event_report_mgr.h"

namespace sdk {
namespace {

// The text of a resource text asset, or nothing when there is none.
std::optional<std::string> LoadTextAsset(std::string_view path) {
    const engine::Resources resources;
    if (!resources.Locate(path, engine::AssetKind::Text)) return std::nullopt;
    const auto asset = resources.LoadText(path);
    if (!asset) return std::nullopt;
    return asset->text;
}

}  // namespace

AdsMgr::AdsMgr() : AdsMgr(EventReportMgr::S()) {}

// m_Alive is a token for deferred callbacks: they hold it weakly, and locking it fails once the
// manager is destroyed, so they return without touching it.
AdsMgr::AdsMgr(EventReportMgr& reports) : m_Reports(reports), m_Alive(std::make_shared<AdsMgr*>(this)) {}

AdsMgr::~AdsMgr() = default;

engine::Routine AdsMgr::Init(std::string configFile) {
    // m_Inited is set on the last line only, so a run that ended early can be started again.
    if (m_Inited) co_return;
    Log("init config name:" + configFile);
    m_Threads = fw::ThreadMgr::S();
    std::optional<std::string> text = LoadTextAsset(configFile);
    if (!text) {
        engine::log::Error("ad config asset null");
        // The default asset replaces a missing one only; text that is found but does not parse
        // ends the setup below.
        text = LoadTextAsset(m_DefaultAdConfig);
        if (!text) co_return;
    }
    auto configs = fw::JsonHelper::ToObject<std::vector<AdPlatformConfig>>(*text);
    if (!configs) {
        engine::log::Error("ad config is null");
        co_return;
    }
    m_AdPlatformConfigs = std::move(*configs);
    for (AdPlatformConfig& config : m_AdPlatformConfigs) {
        // One bad name in any entry, even a disabled one, ends the setup before a strategy or an
        // adapter is created.
        if (!config.OnLoaded()) co_return;
    }
    SetAdShowStrategy(AdShowStrategy::Priority);
    co_await engine::Wait::Frame();
    // Must come before PreLoadAllAd, which walks the adapters created here.
    InitPlatforms();
    co_await engine::Wait::Frame();
    PreLoadAllAd();
    CheckAdState();
    LoadLTV();
    m_Inited = true;
}

void AdsMgr::SetAdShowStrategy(AdShowStrategy strategy) {
    Log("set show strategy : " + fw::EnumToString(strategy));
    switch (strategy) {
        case AdShowStrategy::Priority: m_AdShowStrategy = std::make_unique<AdPriorityShowStrategy>(); break;
        // This strategy gets the manager because it looks up the Admob rate at each draw.
        case AdShowStrategy::PlatformRate: m_AdShowStrategy = std::make_unique<AdPlatformRateShowStrategy>(*this); break;
    }
}

void AdsMgr::InitPlatforms() {
    for (const AdPlatformConfig& config : m_AdPlatformConfigs) {
        // Only an enabled Max entry gets an adapter; other entries remain available as data
        // through GetPlatformConfig.
        if (config.enable && config.platform() == AdPlatform::Max) CreateMaxAdapter(config);
    }
}

void AdsMgr::CreateMaxAdapter(const AdPlatformConfig& config) {
    // With several enabled Max entries the first one wins.
    if (m_PlatformAdapters.contains(AdPlatform::Max)) return;
    auto adapter = std::make_shared<MaxAdapter>(*this);
    // Registered before Init, so GetPlatConfig already finds the adapter while Init runs.
    m_PlatformAdapters.emplace(AdPlatform::Max, adapter);
    adapter->Init(config);
}

BaseAdPlatformAdapter* AdsMgr::GetPlatConfig(AdPlatform plat) const {
    const auto it = m_PlatformAdapters.find(plat);
    return it == m_PlatformAdapters.end() ? nullptr : it->second.get();
}

// The first entry of the platform wins, enabled or not. The pointer refers into
// m_AdPlatformConfigs, so it must not be kept across a reload of the configuration.
const AdPlatformConfig* AdsMgr::GetPlatformConfig(AdPlatform plat) const {
    for (const AdPlatformConfig& config : m_AdPlatformConfigs) {
        if (config.platform() == plat) return &config;
    }
    return nullptr;
}

AdsMgr::PlacementMap* AdsMgr::MapOf(AdType adType) {
    // Casting const away is valid here because this overload is called on a non-const manager.
    return const_cast<PlacementMap*>(static_cast<const AdsMgr&>(*this).MapOf(adType));
}

const AdsMgr::PlacementMap* AdsMgr::MapOf(AdType adType) const {
    switch (adType) {
        case AdType::Banner: return &m_Banners;
        case AdType::Interstitial: return &m_Inters;
        case AdType::Reward: return &m_Rewards;
    }
    return nullptr;
}

// Units keep their arrival order within a scene. ShowBanner tries them in that order, and the
// priority strategy uses it to settle ties until it sorts.
void AdsMgr::OnAdInit(std::shared_ptr<BaseAd> ad) {
    PlacementMap* map = MapOf(ad->adConfig().adType());
    if (!map) return;
    const std::string& scene = ad->adConfig().sceneName;
    auto it = map->find(scene);
    if (it == map->end()) it = map->emplace(scene, AdList{}).first;
    it->second.push_back(std::move(ad));
}

// An unknown scene gives nullptr silently, whereas FindList logs an error for it.
const AdList* AdsMgr::Units(AdType adType, std::string_view sceneName) const {
    const PlacementMap* map = MapOf(adType);
    if (!map) return nullptr;
    const auto it = map->find(sceneName);
    return it == map->end() ? nullptr : &it->second;
}

void AdsMgr::PreLoadAllAd() {
    for (const auto& [plat, adapter] : m_PlatformAdapters) adapter->LoadAllAd();
}

bool AdsMgr::IsAdReady(AdType adType, std::string_view adScene) {
    // Banners are reported as not ready without being asked.
    if (adType == AdType::Banner) return false;
    const AdList* list = Units(adType, adScene);
    if (!list) return false;
    for (const auto& unit : *list) {
        if (unit->IsReady()) return true;
    }
    return false;
}

// The list is returned mutable because the priority strategy sorts it in place.
AdList* AdsMgr::FindList(PlacementMap& map, std::string_view sceneName) {
    const auto it = map.find(sceneName);
    if (it == map.end()) {
        engine::log::Error("no {}", sceneName);
        return nullptr;
    }
    return &it->second;
}

bool AdsMgr::ShowInter(std::string_view sceneName) {
    m_Reports.ReportEvent(AdReportEvents::game_interstitial_ad_prepare, EventPlatform::Firebase);
    onAdPrepare.Invoke(AdType::Interstitial);
    AdList* list = FindList(m_Inters, sceneName);
    // An unknown scene leaves before the failure report, so ad_all_show_failed covers known
    // placements only.
    if (!list) return false;
    // Having no strategy, as before a successful Init, counts as a failed show.
    const bool shown = m_AdShowStrategy && m_AdShowStrategy->ShowAd(list);
    if (!shown) m_Reports.ReportEvent(AdReportEvents::ad_all_show_failed, "type", "interstitial", EventPlatform::Firebase);
    return shown;
}

bool AdsMgr::ShowReward(std::string_view sceneName, std::function<void(bool)> callback, bool retry) {
    // A retry is not counted as a new request, but the onAdPrepare listeners below still hear of
    // it.
    if (!retry) m_Reports.ReportEvent(AdReportEvents::game_reward_ad_prepare, EventPlatform::Firebase);
    onAdPrepare.Invoke(AdType::Reward);
    AdList* list = FindList(m_Rewards, sceneName);
    if (!list) return false;
    const bool shown = m_AdShowStrategy && m_AdShowStrategy->ShowAd(list);
    if (shown) {
        // Clears every earlier listener, so a reward reaches only the latest callback. A failed
        // show leaves the earlier ones in place.
        onAdReward.Clear();
        if (callback) onAdReward.Add(std::move(callback));
    } else {
        m_Reports.ReportEvent(AdReportEvents::ad_all_show_failed, "type", "reward", EventPlatform::Firebase);
    }
    return shown;
}

void AdsMgr::ShowBanner(std::string_view adScene) {
    // Once a banner has been chosen it is shown again whatever scene is asked for.
    if (m_CurrentBanner) {
        m_CurrentBanner->ShowAd();
        return;
    }
    const AdList* list = Units(AdType::Banner, adScene);
    if (!list) return;
    for (const auto& unit : *list) {
        if (!unit->IsReady()) continue;
        m_CurrentBanner = unit;
        unit->ShowAd();
        return;
    }
}

void AdsMgr::HideBanner() {
    // The banner stays remembered, so the next ShowBanner brings the same unit back.
    if (m_CurrentBanner) m_CurrentBanner->HideAd();
}

void AdsMgr::OnAdRevenue(double value, std::string_view currency, AdPlatform adPlatform, std::string_view mediation,
                         std::string_view precision, std::string_view format) {
    // A value above the limit is dropped entirely: no report, no addition to the total, no
    // onAdRevenue. A value equal to it passes.
    if (value > kMaxImpressionRevenue) {
        Log("revenue is big than 0.2f:" + EventValueText(value));
        return;
    }
    std::string_view source;
    switch (adPlatform) {
        case AdPlatform::Admob:
        case AdPlatform::TradPlus: source = "admob_sdk"; break;
        case AdPlatform::Max: source = "applovin_max_sdk"; break;
    }
    if (!source.empty()) {
        // The cast gives null for a missing adapter as well as for one of another class, and the
        // Adjust report is then skipped.
        if (auto* adjust = dynamic_cast<AdjustAdapter*>(m_Reports.GetEventReportAdapter(EventPlatform::Adjust))) {
            adjust->TrackAdRevenue({std::string(source), value, std::string(currency)});
        }
    }
    m_Reports.ReportEvent(AdReportEvents::ad_impression_revenue,
                          EventArgs{{engine::vendor::kAnalyticsParameterValue, value},
                                    {engine::vendor::kAnalyticsParameterCurrency, std::string(currency)},
                                    {"adNetwork", std::string(mediation)},
                                    {"precisionType", std::string(precision)},
                                    {"format", std::string(format)}},
                          EventPlatform::Firebase);
    {
        // The braces release the lock before the job is posted; that job calls ltv(), which takes
        // the same mutex.
        const std::lock_guard lock(m_LtvMutex);
        m_LifeTimeValue += value;
    }
    if (!m_Threads) return;
    // The job saves the total as it stands when it runs: from 0, revenues of 0.01 and 0.02 in
    // quick succession may both save 0.03. Listeners still get each single value.
    m_Threads->RunOnMainThread([weak = std::weak_ptr<AdsMgr*>(m_Alive), value] {
        const auto alive = weak.lock();
        if (!alive) return;
        AdsMgr& self = **alive;
        engine::Preferences().SetString(m_LifeTimeValueKey, fw::CustomExtensions::DoubleToStr(self.ltv()));
        self.onAdRevenue.Invoke(value);
    });
}

void AdsMgr::CheckAdState() {
    fw::Timer* timer = fw::Timer::S();
    if (!timer) return;
    m_CheckTimerId = timer->Post2Really(
        [weak = std::weak_ptr<AdsMgr*>(m_Alive)](int) {
            const auto alive = weak.lock();
            if (!alive) return;
            AdsMgr& self = **alive;
            for (const PlacementMap* map : {&self.m_Inters, &self.m_Rewards}) {
                for (const auto& [scene, list] : *map) {
                    // The answer is ignored on purpose: asking a unit whether it is ready may
                    // start its reload. Banners are not polled.
                    for (const auto& unit : list) unit->IsReady();
                }
            }
        },
        kCheckAdStateInterval, -1);
}

void AdsMgr::LoadLTV() {
    // With nothing saved yet the total starts from "0".
    const std::string text = engine::Preferences().GetString(m_LifeTimeValueKey, "0");
    const std::lock_guard lock(m_LtvMutex);
    m_LifeTimeValue = fw::CustomExtensions::StrToDouble(text);
}

double AdsMgr::ltv() const {
    // Locked because OnAdRevenue changes the total under the same mutex, possibly on another
    // thread.
    const std::lock_guard lock(m_LtvMutex);
    return m_LifeTimeValue;
}

void AdsMgr::Log(std::string_view text) { fw::Log::i(fmt::format("{}:{}", m_LogTag, text)); }

}  // namespace sdk
