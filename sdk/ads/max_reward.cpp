/*
 * Runs a rewarded unit from load to result, logging and reporting the stages on the way. The
 * outcome rests on one flag, m_CanReward: a show request lowers it, the received-reward callback
 * raises it, and OnAdClose reads it to answer the manager's waiting callback. A failed display
 * answers false instead. Both answers go through AnswerWaitingCallback on the main thread.
 */
#include "sdk/ads/max_reward.h"

#include <fmt/format.h>

#include "engine/vendor/vendor_sdks.h"
#include "framework/util/log.h"
#include "sdk/ads/ad_report_events.h"
#include "sdk/ads/ads_mgr.h"
#include "sdk/events/event_report_mgr.h"

namespace sdk {

void MaxReward::Init(const AdConfig& config) {
    m_Config = config;
    AdsMgr::Log(fmt::format("init ad :{}", Describe()));
    SubscribeCommon();
    // The event carries an ad unit id, so Mine filters out rewards that belong to another unit.
    // The flag is atomic because this callback writes it while OnAdClose reads it on the main
    // thread.
    m_Subscriptions.push_back(engine::vendor::Sdks().Ads().RewardedEvents().receivedReward.Add(
        [this](const std::string& id, const engine::vendor::AdReward&, const engine::vendor::AdInfo&) {
            if (Mine(id)) m_CanReward = true;
        }));
}

void MaxReward::OnLoadRequested() {
    m_Mgr.Reports().ReportEvent(AdReportEvents::ad_load_prepare, EventArgs{{"platform", "max"}, {"type", "reward"}},
                                EventPlatform::Firebase);
}

void MaxReward::OnShowRequested() {
    // Drops a flag left from an earlier display, which would otherwise grant a reward for this
    // one.
    m_CanReward = false;
    AdsMgr::Log(fmt::format("show ad :{}", Describe()));
}

void MaxReward::OnReadyAnswer(bool ready) {
    AdsMgr::Log(fmt::format("ad : {} ready : {} ", Describe(), ready ? "True" : "False"));
}

void MaxReward::OnLoaded() {
    AdsMgr::Log(fmt::format("ad load success:{}", Describe()));
    m_Mgr.Reports().ReportEvent(AdReportEvents::ad_load_success, EventArgs{{"platform", "max"}, {"type", "reward"}},
                                EventPlatform::Firebase);
    MarkLoaded();
}

void MaxReward::OnLoadFailed(const engine::vendor::AdError& error) {
    fw::Log::e(fmt::format("ad load failed {} :{}", error.message, Describe()), fw::LogFlag::Error);
    m_Mgr.Reports().ReportEvent(AdReportEvents::ad_load_failed,
                                EventArgs{{"platform", "max"}, {"type", "reward"}, {"msg", error.message}},
                                EventPlatform::Firebase);
    OnMainThread([](BaseAd& unit) { unit.OnAdLoadFailed(); });
}

void MaxReward::OnDisplayed() {
    AdsMgr::Log(fmt::format("ad open:{}", Describe()));
    m_Mgr.Reports().ReportEvent(AdReportEvents::game_reward_ad_show, "platform", "max", EventPlatform::Firebase);
    OnMainThread([](BaseAd& unit) { unit.OnAdShow(); });
}

void MaxReward::OnDisplayFailed(const engine::vendor::AdError& error) {
    LoadAd();
    fw::Log::e(fmt::format("ad show failed: {} {} :{}", PlatformName(), TypeName(), m_Config.adUnit),
               fw::LogFlag::Error);
    m_Mgr.Reports().ReportEvent(AdReportEvents::ad_show_failed,
                                EventArgs{{"platform", "max"}, {"type", "reward"}, {"msg", error.message}},
                                EventPlatform::Firebase);
    // The cast is needed because AnswerWaitingCallback is not part of BaseAd; it holds because the
    // unit handed over is this MaxReward.
    OnMainThread([](BaseAd& unit) { static_cast<MaxReward&>(unit).AnswerWaitingCallback(false); });
}

void MaxReward::OnHidden() {
    OnMainThread([](BaseAd& unit) { unit.OnAdClose(); });
}

void MaxReward::OnAdClose() {
    // Read once so that the log and the answer agree: true if the reward arrived before this
    // point, false if the ad was closed without one.
    const bool reward = m_CanReward.load();
    AdsMgr::Log(fmt::format("ad close {} {} reward state: {}", PlatformName(), TypeName(), reward ? "True" : "False"));
    AnswerWaitingCallback(reward);
    m_CanReward = false;
    BaseAd::OnAdClose();
}

void MaxReward::AnswerWaitingCallback(bool reward) {
    if (m_Mgr.onAdReward.Empty()) return;
    const auto waiting = m_Mgr.onAdReward;  // the callback may show the next ad, which replaces the hook
    // Cleared before the call, not after, or a hook installed by the callback for the next ad
    // would be wiped. A second answer for the same display finds the hook empty and returns.
    m_Mgr.onAdReward.Clear();
    waiting.Invoke(reward);
}

}  // namespace sdk
