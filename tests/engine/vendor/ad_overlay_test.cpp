#include "engine/app/input_script.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/vendor/ad_overlay.h"
#include "engine/vendor/vendor_ticker.h"
#include "tests/engine/vendor/vendor_fixture.h"

#include <thread>

namespace engine::vendor::testing {
namespace {

constexpr const char* kUnit = "rewarded-unit";

// Installed stand-ins (2 s rewarded countdown), a runtime that ticks them and the overlay.
class AdOverlayTest : public VendorFixture {
protected:
    // The short delays keep runs brief. The SDKs are installed before the runtime creates the
    // services that work with them, and the destructor undoes this in reverse.
    AdOverlayTest() {
        VendorConfig config;
        config.ads.loadDelay = 0.1;
        config.ads.rewardedCountdown = 2.0;
        config.ads.interstitialCountdown = 1.0;
        InstallSdks(std::make_unique<VendorSdks>(m_Folder, config));
        m_Runtime = std::make_unique<Runtime>();
        m_Runtime->Service<EventSystem>();
        m_Runtime->Service<VendorTicker>();
        m_Runtime->Service<AdOverlay>();
        m_Rewards = Sdks().Ads().RewardedEvents().receivedReward.Add(
            [this](const std::string&, const AdReward& r, const AdInfo&) { m_Granted += r.amount; });
        m_Hidden = Sdks().Ads().RewardedEvents().hidden.Add([this](const std::string&, const AdInfo&) { ++m_HiddenCount; });
    }
    // The handlers write to this fixture, so they are ended first. The runtime goes while the SDKs
    // still exist, and clearing the installed set last keeps it from leaking into the next test.
    ~AdOverlayTest() override {
        m_Rewards.Reset();
        m_Hidden.Reset();
        m_Runtime.reset();
        InstallSdks(nullptr);
    }

    Runtime& Rt() { return *m_Runtime; }
    AdOverlay& Overlay() { return Rt().Service<AdOverlay>(); }

    // Loads the rewarded unit and shows it; the overlay is up after the next frame.
    void ShowRewarded() {
        Sdks().Ads().Initialize();
        Rt().Step();
        Sdks().Ads().LoadRewarded(kUnit);
        // Ten frames at 60 per second are about 0.17 s, enough for the 0.1 s load delay.
        Rt().RunFrames(10);
        ASSERT_TRUE(Sdks().Ads().IsRewardedReady(kUnit));
        Sdks().Ads().ShowRewarded(kUnit);
        Rt().Step();
    }

    // Returns null when the overlay is down, the path is absent or the object has no Text, so
    // tests check the pointer before reading through it.
    Text* OverlayText(const char* path) const {
        SceneObject* root = m_Runtime->Service<AdOverlay>().Root();
        SceneObject* node = root ? root->Find(path) : nullptr;
        return node ? node->GetComponent<Text>() : nullptr;
    }

    // Plays `script` (times from now) until it is done.
    void Play(const std::string& script) {
        auto steps = ParseInputScript(script, "test");
        ASSERT_TRUE(steps.Ok()) << steps.Error();
        const double start = Rt().Clocks().unscaledTime;
        // The player compares against the runtime's running clock, so script times are shifted:
        // "at 0.5" played at 3 s becomes 3.5 s. Without this, a second script in one test would
        // find its times already past.
        for (ScriptStep& step : steps.Value()) step.time += start;
        ScriptPlayer player(Rt(), std::move(steps).Value(), [](const std::string&) {});
        while (!player.Finished()) Rt().Step();
        Rt().RunFrames(2);  // the SDK ends the closed display on its next tick
    }

    std::unique_ptr<Runtime> m_Runtime;
    Subscription m_Rewards, m_Hidden;
    int m_Granted = 0;
    int m_HiddenCount = 0;
};

TEST_F(AdOverlayTest, ARewardedAdPutsUpATopmostOverlayWithItsCountdown) {
    EXPECT_EQ(Overlay().Root(), nullptr);
    ShowRewarded();
    SceneObject* root = Overlay().Root();
    ASSERT_NE(root, nullptr);
    Canvas* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->SortingOrder(), AdOverlay::kSortingOrder);
    ASSERT_NE(OverlayText("Panel/Kind"), nullptr);
    EXPECT_EQ(OverlayText("Panel/Kind")->GetText(), "Rewarded ad");
    ASSERT_NE(OverlayText("Panel/Countdown"), nullptr);
    EXPECT_EQ(OverlayText("Panel/Countdown")->GetText(), "Reward in 2");
    Rt().Run(1.0);
    EXPECT_EQ(OverlayText("Panel/Countdown")->GetText(), "Reward in 1");
    // About 2.1 s have now passed, beyond the 2 s countdown.
    Rt().Run(1.1);
    EXPECT_EQ(OverlayText("Panel/Countdown")->GetText(), "Reward earned");
    // Without a tap on its close button the ad stays up.
    Rt().Run(3.0);
    EXPECT_NE(Overlay().Root(), nullptr);
    EXPECT_EQ(m_HiddenCount, 0);
}

TEST_F(AdOverlayTest, TheCloseButtonClosesTheAdAndGrantsOnlyAfterTheCountdown) {
    struct Case {
        const char* script;
        int granted;
    };
    // The taps fall on either side of the 2 s countdown. Both rounds share one fixture, so the
    // second also shows that the overlay can come up again after a close.
    for (const Case& c : {Case{"at 0.5 tap AdOverlay/Panel/Close\n", 0}, Case{"at 2.2 tap AdOverlay/Panel/Close\n", 1}}) {
        SCOPED_TRACE(c.script);
        m_Granted = 0;
        m_HiddenCount = 0;
        ShowRewarded();
        Play(c.script);
        EXPECT_EQ(m_Granted, c.granted);
        EXPECT_EQ(m_HiddenCount, 1);
        EXPECT_EQ(Overlay().Root(), nullptr);
        EXPECT_EQ(Sdks().Ads().CurrentAd(), nullptr);
        // Nothing more arrives later.
        Rt().Run(3.0);
        // Three seconds exceed the whole countdown, so a closed ad that went on counting would
        // show up here as a late reward.
        EXPECT_EQ(m_Granted, c.granted);
        EXPECT_EQ(m_HiddenCount, 1);
    }
}

TEST_F(AdOverlayTest, TheOverlayTakesTapsMeantForTheUiBelow) {
    // A full-screen button on an ordinary canvas.
    SceneObject& game = SceneObject::CreateWith<RectTransform>("Game");
    game.AddComponent<Canvas>();
    game.AddComponent<GraphicRaycaster>();
    SceneObject& b = SceneObject::CreateWith<RectTransform>("Below", &game);
    static_cast<RectTransform&>(b.GetTransform()).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    b.AddComponent<Image>();
    int clicks = 0;
    b.AddComponent<Button>().onClick.Add([&clicks] { ++clicks; });
    Rt().Step();

    ShowRewarded();
    // Both points lie over the full-screen button, which would count two clicks if the overlay let
    // them through.
    Play("at 0.1 tap 100 100\nat 0.3 tap 540 1700\n");  // a corner of the backdrop, the panel
    EXPECT_EQ(clicks, 0);
    // The closing tap is not passed down either, so the count is 1 and not 2. The second tap
    // repeats an earlier position, proving that the overlay was what blocked it.
    Play("at 0.1 tap AdOverlay/Panel/Close\nat 0.3 tap 100 100\n");
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdOverlayTest, AnAdStillUpWhenTheRuntimeEndsClosesAtTheEndOfItsCountdown) {
    ShowRewarded();
    ASSERT_NE(Overlay().Root(), nullptr);
    m_Runtime.reset();  // the overlay and its objects go; the SDK keeps the ad
    // 150 ticks of 1/60 s make 2.5 s. With the overlay gone nobody can tap Close, so the SDK ends
    // the 2 s ad by itself and still grants the reward.
    for (int i = 0; i < 150; ++i) Sdks().Tick(1.0 / 60);
    EXPECT_EQ(Sdks().Ads().CurrentAd(), nullptr);
    EXPECT_EQ(m_Granted, 1);
    EXPECT_EQ(m_HiddenCount, 1);
}

// Seconds round up, so a counter never reads 0 while time remains: 14.2 gives 15 and 0.01 gives 1.
// Zero and negative values switch to the closing text.
TEST(AdOverlayText, CountsWholeSecondsUp) {
    EXPECT_EQ(AdOverlay::CountdownText(AdFormat::Rewarded, 14.2), "Reward in 15");
    EXPECT_EQ(AdOverlay::CountdownText(AdFormat::Rewarded, 1.0), "Reward in 1");
    EXPECT_EQ(AdOverlay::CountdownText(AdFormat::Rewarded, 0.0), "Reward earned");
    EXPECT_EQ(AdOverlay::CountdownText(AdFormat::Interstitial, 0.01), "Ad ends in 1");
    EXPECT_EQ(AdOverlay::CountdownText(AdFormat::Interstitial, -1), "Ad over");
}

// An ad shown from another thread (a callback on the SDK's worker) reaches the screen through the
// frame loop.
class AdOverlayThreaded : public AdOverlayTest {};

TEST_F(AdOverlayThreaded, AnAdShownOnAnotherThreadAppearsOnTheNextFrame) {
    Sdks().Ads().Initialize();
    Rt().Step();
    Sdks().Ads().LoadInterstitial("inter");
    Rt().RunFrames(10);
    // Joining first means the show call has fully returned, so the missing root below proves that
    // the overlay waits for the frame loop instead of building objects on the calling thread.
    std::thread([] { Sdks().Ads().ShowInterstitial("inter"); }).join();
    EXPECT_EQ(Overlay().Root(), nullptr);
    Rt().Step();
    ASSERT_NE(OverlayText("Panel/Kind"), nullptr);
    EXPECT_EQ(OverlayText("Panel/Kind")->GetText(), "Interstitial ad");
    EXPECT_EQ(OverlayText("Panel/Countdown")->GetText(), "Ad ends in 1");
}

}  // namespace
}  // namespace engine::vendor::testing
