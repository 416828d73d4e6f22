/*
 * Puts two checks in front of each interstitial, first the stored flag or count, then the time
 * since the last one shown; reward requests skip both. The count outlives a run, the time does
 * not.
 */
#include "hub/ads_helper.h"

#include "framework/runtime/c_secure_prefs.h"
#include "hub/constants.h"
#include "hub/time_utilities.h"
#include "sdk/ads/ads_mgr.h"

namespace hub {
namespace {

constexpr std::string_view kInterPlacement = "inter";
constexpr std::string_view kRewardPlacement = "reward";

}  // namespace

AdsHelper::AdsHelper() : THostedSingleton(engine::kHookNone), m_Ads(&sdk::AdsMgr::S()) {}

void AdsHelper::Init() { engine::StartRoutine(*this, m_Ads->Init("Config/ad_configs"), "AdsMgr.Init"); }

bool AdsHelper::CheckAndUpdateCount() {
    if (fw::CSecurePrefs::GetBool(Constants::KEY_GAME_USER_DAY0_NO_ADS, false, Constants::EncryptionPrefs)) {
        // For a flagged user the day alone decides, and the counter is left untouched.
        return !TimeUtilities::IsFirstDay();
    }
    const int count = fw::CSecurePrefs::GetInt(Constants::KEY_GAME_SHOWED_INTERSTITIAL_COUNT, 0, Constants::EncryptionPrefs);
    if (count >= kRefusedOpportunities) return true;
    // Stored counts of 0, 1 and 2 become 1, 2 and 3 and are refused; from 3 on the count stands
    // still.
    fw::CSecurePrefs::SetInt(Constants::KEY_GAME_SHOWED_INTERSTITIAL_COUNT, count + 1, Constants::EncryptionPrefs);
    return false;
}

void AdsHelper::ShowInterstitial() {
    if (!CheckAndUpdateCount()) return;
    const std::int64_t now = TimeUtilities::CurrentTimeMillis();
    // Before the first one of a run _lastTime is 0, so the difference is far above 60000.
    if (now - _lastTime < kInterstitialSpacingMs) return;
    if (m_Ads->ShowInter(kInterPlacement)) _lastTime = now;
}

bool AdsHelper::ShowReward(std::function<void(bool)> callback) {
    return m_Ads->ShowReward(kRewardPlacement, std::move(callback), false);
}

}  // namespace hub
