#include "vendor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine::vendor::testing {
namespace {

// Records every callback of the rewarded and interstitial formats as "Kind:unit".
struct Recorder {
    std::vector<std::string> seen;
    // Kept beside the log because the handlers write into it; a subscription that has been reset
    // hears nothing more.
    std::vector<Subscription> subscriptions;

    void Attach(AdMediationSdk& ads) {
        // The outer lambda fixes the label and returns the real handler. The handler's trailing
        // generic pack lets one body serve events that carry an AdInfo, an AdError or a reward. It
        // captures this, so the recorder must stay at the same address once attached.
        auto record = [this](std::string kind) {
            return [this, kind](const std::string& id, const auto&...) { seen.push_back(kind + ":" + id); };
        };
        for (auto [prefix, events] : {std::pair<std::string, FullScreenAdEvents*>{"I.", &ads.InterstitialEvents()},
                                      std::pair<std::string, FullScreenAdEvents*>{"R.", &ads.RewardedEvents()}}) {
            subscriptions.push_back(events->loaded.Add(record(prefix + "loaded")));
            subscriptions.push_back(events->loadFailed.Add(record(prefix + "loadFailed")));
            subscriptions.push_back(events->displayed.Add(record(prefix + "displayed")));
            subscriptions.push_back(events->displayFailed.Add(record(prefix + "displayFailed")));
            subscriptions.push_back(events->hidden.Add(record(prefix + "hidden")));
            subscriptions.push_back(events->revenuePaid.Add(record(prefix + "revenue")));
        }
        subscriptions.push_back(ads.RewardedEvents().receivedReward.Add(record("R.reward")));
        subscriptions.push_back(ads.BannerEvents().loaded.Add(record("B.loaded")));
        subscriptions.push_back(ads.BannerEvents().revenuePaid.Add(record("B.revenue")));
    }
    // Leaves the log empty, so the next comparison covers only what happened since this call.
    std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

// Never closes an ad itself, so a display stays up until the test calls Close. It shares ownership
// of the ad, which keeps the pointer usable after the SDK has let go of it.
class FakePresenter : public AdPresenter {
public:
    void Present(std::shared_ptr<ShownAd> ad) override { shown = std::move(ad); }
    void Dismiss(const ShownAd& ad) override { dismissed.push_back(ad.AdUnitId()); }

    std::shared_ptr<ShownAd> shown;
    std::vector<std::string> dismissed;
};

class AdMediation : public VendorFixture {
protected:
    // The recorder attaches before Initialize so that no later event is missed. Initialisation is
    // completed by a tick, and Tick(0) is enough because no time has to pass.
    AdMediationSdk& Start(AdSimulation simulation = {}) {
        VendorConfig config;
        config.ads = simulation;
        AdMediationSdk& ads = Make(config).Ads();
        recorder.Attach(ads);
        ads.SetSdkKey("sdk-key-0123456789");
        ads.Initialize();
        m_Sdks->Tick(0);
        EXPECT_TRUE(ads.IsInitialized());
        return ads;
    }
    // Advances by exactly the configured load delay, then discards the load event so that tests
    // see only what the display causes. A failed ASSERT here returns from this helper, not from
    // the calling test.
    void LoadRewarded(AdMediationSdk& ads, const std::string& id) {
        ads.LoadRewarded(id);
        m_Sdks->Tick(ads.Simulation().loadDelay);
        ASSERT_TRUE(ads.IsRewardedReady(id));
        recorder.Take();
    }

    // As a member of the derived class it is destroyed before the base fixture's members, so its
    // subscriptions end first.
    Recorder recorder;
};

TEST_F(AdMediation, RewardedAdClosedBeforeItsCountdownGrantsNothing) {
    AdMediationSdk& ads = Start();
    auto presenter = std::make_shared<FakePresenter>();
    ads.SetPresenter(presenter);
    LoadRewarded(ads, "rw");

    ads.ShowRewarded("rw");
    ASSERT_TRUE(presenter->shown);
    EXPECT_EQ(presenter->shown->Format(), AdFormat::Rewarded);
    // The default rewarded countdown is 15 s, so 14.9 s leaves 0.1 s.
    m_Sdks->Tick(14.9);
    EXPECT_NEAR(presenter->shown->Remaining(), 0.1, 1e-9);
    // Close only marks the ad; the following tick ends the display. That tick is longer than the
    // 0.1 s left, so the close has to win over the countdown, otherwise a reward would appear in
    // the list.
    presenter->shown->Close();
    m_Sdks->Tick(1.0);  // the countdown would have ended during this frame
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"R.displayed:rw", "R.revenue:rw", "R.hidden:rw"}));
    EXPECT_EQ(presenter->dismissed, (std::vector<std::string>{"rw"}));
    EXPECT_FALSE(ads.CurrentAd());
    EXPECT_FALSE(ads.IsRewardedReady("rw"));  // the shown ad is used up

    // Staying open to the end grants once, before the close.
    LoadRewarded(ads, "rw");
    ads.ShowRewarded("rw");
    m_Sdks->Tick(15.0);
    // Three more seconds on an open, finished ad must not grant a second reward.
    m_Sdks->Tick(3.0);
    EXPECT_TRUE(presenter->shown->RewardEarned());
    presenter->shown->Close();
    m_Sdks->Tick(0.0);
    EXPECT_EQ(recorder.Take(),
              (std::vector<std::string>{"R.displayed:rw", "R.revenue:rw", "R.reward:rw", "R.hidden:rw"}));
}

TEST_F(AdMediation, WithoutPresenterAnAdClosesWhenItsCountdownEnds) {
    AdMediationSdk& ads = Start();
    ads.LoadInterstitial("in");
    m_Sdks->Tick(0.5);
    ads.ShowInterstitial("in");
    // The interstitial countdown is 5 s by default: 4.9 s leaves the ad up and the next 0.1 s ends
    // it.
    m_Sdks->Tick(4.9);
    EXPECT_TRUE(ads.CurrentAd());
    m_Sdks->Tick(0.1);
    EXPECT_FALSE(ads.CurrentAd());
    EXPECT_EQ(recorder.Take(),
              (std::vector<std::string>{"I.loaded:in", "I.displayed:in", "I.revenue:in", "I.hidden:in"}));
}

TEST_F(AdMediation, LoadFailureThenSuccess) {
    AdSimulation simulation;
    simulation.loadFailures = 1;
    AdMediationSdk& ads = Start(simulation);
    std::vector<AdError> errors;
    // A second subscription is needed because the recorder drops the AdError. It is declared after
    // the vector it fills, so it ends before that vector is destroyed.
    Subscription failed = ads.RewardedEvents().loadFailed.Add(
        [&](const std::string&, const AdError& e) { errors.push_back(e); });

    ads.LoadRewarded("rw");
    m_Sdks->Tick(0.25);
    EXPECT_TRUE(recorder.seen.empty());  // answered after the load delay
    m_Sdks->Tick(0.25);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"R.loadFailed:rw"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Scripted load failure");
    EXPECT_FALSE(ads.IsRewardedReady("rw"));

    // The single scripted failure was spent on the first request, so the same unit now loads.
    ads.LoadRewarded("rw");
    m_Sdks->Tick(0.5);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"R.loaded:rw"}));
    EXPECT_TRUE(ads.IsRewardedReady("rw"));
}

TEST_F(AdMediation, FillRateAndLoadsBeforeInitialisation) {
    AdSimulation simulation;
    simulation.fillRate = 0.0;
    VendorConfig config;
    config.ads = simulation;
    AdMediationSdk& ads = Make(config).Ads();
    recorder.Attach(ads);
    std::vector<int> codes;
    Subscription failed = ads.InterstitialEvents().loadFailed.Add(
        [&](const std::string&, const AdError& e) { codes.push_back(e.code); });

    ads.LoadInterstitial("in");  // not initialised yet
    ads.Initialize();
    m_Sdks->Tick(0);
    ads.LoadInterstitial("in");
    ads.LoadInterstitial("in");  // ignored while loading
    m_Sdks->Tick(0.5);
    // Three requests give two errors: the early one is answered rather than dropped, the second
    // finds no fill at a rate of 0, and the repeat adds nothing.
    EXPECT_EQ(codes, (std::vector<int>{ad_error::kNotInitialized, ad_error::kNoFill}));
}

TEST_F(AdMediation, RevenueIsPaidOncePerDisplay) {
    AdSimulation simulation;
    simulation.revenue = 0.015;
    simulation.displayFailures = 1;
    AdMediationSdk& ads = Start(simulation);
    std::vector<double> revenues;
    Subscription paid = ads.InterstitialEvents().revenuePaid.Add(
        [&](const std::string&, const AdInfo& info) { revenues.push_back(info.revenue); });

    ads.ShowInterstitial("in");  // not ready: display fails, nothing paid
    ads.LoadInterstitial("in");
    m_Sdks->Tick(0.5);
    ads.ShowInterstitial("in");  // scripted display failure uses the ad up
    m_Sdks->Tick(0);
    EXPECT_FALSE(ads.IsInterstitialReady("in"));
    for (int display = 0; display < 2; ++display) {
        ads.LoadInterstitial("in");
        m_Sdks->Tick(0.5);
        ads.ShowInterstitial("in");
        ads.ShowInterstitial("in");  // a second show during the display fails
        // Ten seconds outlast the 5 s countdown, so the display is over before the next round
        // loads.
        m_Sdks->Tick(10);
    }
    EXPECT_EQ(revenues, (std::vector<double>{0.015, 0.015}));
    std::vector<std::string> seen = recorder.Take();
    // One failure for the unready show, one scripted, and one repeated show in each of two rounds
    // make four. The unready show does not spend the scripted failure, or the next show would have
    // displayed and paid.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "I.displayFailed:in"), 4);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "I.displayed:in"), 2);
}

TEST_F(AdMediation, BannerPaysPerImpressionWhileVisible) {
    AdSimulation simulation;
    simulation.bannerRefresh = 30;
    AdMediationSdk& ads = Start(simulation);
    ads.ShowBanner("bn");  // never created: refused
    ads.CreateBanner("bn", BannerPosition::BottomCenter);
    ads.SetBannerExtraParameter("bn", "adaptive_banner", "true");
    ads.SetBannerBackgroundColor("bn", AdColor{0, 0, 0, 0});
    ads.LoadBanner("bn");
    m_Sdks->Tick(0.5);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"B.loaded:bn"}));  // loaded, not yet seen

    ads.StartBannerAutoRefresh("bn");
    ads.ShowBanner("bn");
    ads.ShowBanner("bn");  // already visible
    m_Sdks->Tick(0);
    // Becoming visible pays for the loaded banner once; the repeated ShowBanner adds no second
    // payment.
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"B.revenue:bn"}));
    // The 30 s refresh starts a new load, which needs another 0.5 s. Because the banner is
    // visible, that load also pays.
    m_Sdks->Tick(30);
    m_Sdks->Tick(0.5);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"B.loaded:bn", "B.revenue:bn"}));
    ads.HideBanner("bn");
    // More than three refresh periods pass, and auto refresh was never stopped: hiding alone halts
    // loads and payments.
    m_Sdks->Tick(100);
    EXPECT_TRUE(recorder.Take().empty());
    ASSERT_TRUE(ads.Banner("bn"));
    EXPECT_FALSE(ads.Banner("bn")->visible);
}

TEST_F(AdMediation, EndedSubscriptionHearsNothing) {
    AdMediationSdk& ads = Start();
    int calls = 0;
    Subscription loaded = ads.InterstitialEvents().loaded.Add([&](const std::string&, const AdInfo&) { ++calls; });
    ads.LoadInterstitial("in");
    loaded.Reset();  // before delivery
    m_Sdks->Tick(0.5);
    EXPECT_EQ(calls, 0);
}

TEST(ShownAd, CountdownCloseAndReward) {
    ShownAd rewarded(AdFormat::Rewarded, "rw", 2.0);
    // Negative time is ignored. Had it been added, 1.5 s would remain after the next tick instead
    // of 0.5 s.
    rewarded.Tick(-1.0);
    rewarded.Tick(1.5);
    EXPECT_DOUBLE_EQ(rewarded.Remaining(), 0.5);
    EXPECT_FALSE(rewarded.RewardEarned());
    rewarded.Tick(1.0);
    EXPECT_TRUE(rewarded.CountdownFinished());
    EXPECT_TRUE(rewarded.RewardEarned());

    ShownAd early(AdFormat::Rewarded, "rw", 2.0);
    early.Close();
    early.Tick(5.0);  // a closed ad no longer counts down
    EXPECT_TRUE(early.Closed());
    EXPECT_FALSE(early.RewardEarned());

    ShownAd interstitial(AdFormat::Interstitial, "in", 1.0);
    // Running past the end finishes the countdown, but an interstitial never earns a reward.
    interstitial.Tick(2.0);
    EXPECT_TRUE(interstitial.CountdownFinished());
    EXPECT_FALSE(interstitial.RewardEarned());
}

}  // namespace
}  // namespace engine::vendor::testing
