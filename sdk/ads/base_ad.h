#pragma once
// One ad unit: one ad-unit id of the mediation SDK of one ad type, wrapped so that it loads,
// answers whether it can be shown, shows, retries failed loads (one load and up to three
// immediate retries; then the next readiness question starts afresh) and reports its life to the
// ads manager and to analytics.
//
// The SDK's callbacks arrive on the SDK's delivery thread: there a unit keeps its bookkeeping
// (retry count, reward flag, showing flag; atomics), sends its analytics events and reports paid
// impressions; the notifications (load success or failure, show, close) and the ready time (game
// clock, read on the main thread only) are queued to the main thread. Each unit ignores callbacks
// carrying another ad-unit id.
//
// Units are made on the main thread and held by shared pointers (adapter and manager); queued
// steps hold weak ones, so a step queued for a unit that is gone does nothing. SDK subscriptions
// end with the unit.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/vendor/callback_list.h"
#include "sdk/ads/ad_config.h"

namespace fw {
class ThreadMgr;
}

namespace sdk {

class AdsMgr;

class BaseAd : public std::enable_shared_from_this<BaseAd> {
public:
    // Main thread. `mgr` outlives the unit.
    explicit BaseAd(AdsMgr& mgr);
    virtual ~BaseAd() = default;
    BaseAd(const BaseAd&) = delete;
    BaseAd& operator=(const BaseAd&) = delete;

    virtual void Init(const AdConfig& config) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsReady() = 0;
    virtual void ShowAd() = 0;
    virtual void HideAd() = 0;
    virtual void DestroyAd() = 0;

    // Main thread: the manager's hooks.
    virtual void OnAdLoadSuccess();
    virtual void OnAdLoadFailed();
    virtual void OnAdShow();
    virtual void OnAdReward(bool reward);
    virtual void OnAdClick();
    virtual void OnAdClose();

    // When the retries are not used up: count one and load again at once.
    void TryAdReload();
    // When the retries are used up: start a fresh cycle ("ad_reload_failed_max", load).
    void TryReloadWhenLoadFailedMax();

    const AdConfig& adConfig() const { return m_Config; }
    int tryReloadCount() const { return m_TryReloadCount.load(); }

protected:
    // Runs `step` on the main thread at the queue's next drain, if the unit still exists.
    void OnMainThread(std::function<void(BaseAd&)> step);
    // "{platform} {type} {ad unit}" for log lines.
    std::string Describe() const;
    std::string PlatformName() const;
    std::string TypeName() const;
    // True when a callback's ad-unit id is this unit's.
    bool Mine(const std::string& adUnitId) const { return adUnitId == m_Config.adUnit; }
    // The common revenue step of the three unit kinds.
    void ReportRevenue(double revenue, const std::string& networkName, const std::string& precision,
                       std::string_view format);

    AdsMgr& m_Mgr;
    fw::ThreadMgr* m_Threads;  // the main thread's queue, found at construction; not owned
    AdConfig m_Config;
    const int m_TryReloadMax = 3;
    std::atomic<int> m_TryReloadCount{0};
    std::vector<engine::vendor::Subscription> m_Subscriptions;
};

}  // namespace sdk
