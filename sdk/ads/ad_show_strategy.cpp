/*
 * Chooses which unit of a placement to show, either by priority or by a weighted draw between two
 * platforms. Both strategies ask units in turn whether they are ready, stop at the first that is,
 * show it and return it. A null list or no ready unit gives null.
 */
#include "sdk/ads/ad_show_strategy.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/util/process_random.h"
#include "sdk/ads/base_ad.h"

namespace sdk {
namespace {

void LogShow(std::string_view strategy, const BaseAd& ad) {
    const AdConfig& config = ad.adConfig();
    AdsMgr::Log(fmt::format("{} strategy {} {} {} show", strategy, config.sceneName, config.priority, config.adUnit));
}

std::shared_ptr<BaseAd> FirstReady(const AdList& units) {
    for (const auto& unit : units) {
        if (unit->IsReady()) return unit;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<BaseAd> AdPriorityShowStrategy::ShowAd(AdList* list) {
    if (!list) return nullptr;
    // Reorders the caller's own list: priorities 2, 1, 1 become 1, 1, 2, with the two 1s in their
    // earlier order.
    std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) {
        return a->adConfig().priority < b->adConfig().priority;
    });
    for (const auto& unit : *list) {
        if (!unit->IsReady()) continue;
        LogShow("priority", *unit);
        unit->ShowAd();
        return unit;
    }
    return nullptr;
}

std::shared_ptr<BaseAd> AdPlatformRateShowStrategy::ShowAd(AdList* list) {
    if (!list) return nullptr;
    // A lone unit skips the draw and the platform filter, so a Max unit can be shown here.
    if (list->size() == 1) {
        const auto& unit = list->front();
        if (!unit->IsReady()) return nullptr;
        unit->ShowAd();
        return unit;
    }
    AdList admob;
    AdList tradPlus;
    for (const auto& unit : *list) {
        if (unit->adConfig().platform() == AdPlatform::Admob) admob.push_back(unit);
        else if (unit->adConfig().platform() == AdPlatform::TradPlus) tradPlus.push_back(unit);
    }
    const AdPlatformConfig* admobConfig = m_Mgr.GetPlatformConfig(AdPlatform::Admob);
    // Rate 30 gives 0.3: a draw of 0.25 puts Admob first, 0.3 puts TradPlus first. Without an
    // Admob entry the rate is 0.
    const double rate = admobConfig ? admobConfig->rate / 100.0 : 0.0;
    const double draw = fw::ProcessRandom::Next(1000000) / 1000000.0;
    std::shared_ptr<BaseAd> shown;
    if (draw < rate) {
        AdsMgr::Log("admob first");
        shown = FirstReady(admob);
        if (!shown) shown = FirstReady(tradPlus);
    } else {
        AdsMgr::Log("tradPlus first");
        shown = FirstReady(tradPlus);
        if (!shown) shown = FirstReady(admob);
    }
    if (!shown) return nullptr;
    LogShow("platform rate", *shown);
    shown->ShowAd();
    return shown;
}

}  // namespace sdk
