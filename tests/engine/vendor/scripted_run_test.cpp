// A short headless run of the program: a scene that shows a rewarded ad, a script that waits out
// the countdown and taps the overlay's close button, and the event log it leaves.

#include "engine/app/application.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/png_io.h"
#include "engine/vendor/vendor_sdks.h"
#include "tests/engine/vendor/vendor_fixture.h"

#include <fstream>

namespace engine::vendor::testing {
namespace {

constexpr Color kSky{0.9f, 0.5f, 0.2f, 1};
constexpr const char* kUnit = "run-rewarded";

// Initialises the ads on wake, loads the rewarded unit once initialised, shows it once loaded.
class RewardedAdScene : public Behaviour {
public:
    RewardedAdScene() : Behaviour(kHookNone) {}

protected:
    void Awake() override {
        AdMediationSdk& ads = Sdks().Ads();
        m_Initialized = ads.InitializedEvent().Add([](const SdkConfiguration&) { Sdks().Ads().LoadRewarded(kUnit); });
        m_Loaded = ads.RewardedEvents().loaded.Add(
            [](const std::string& unit, const AdInfo&) { Sdks().Ads().ShowRewarded(unit); });
        ads.Initialize();
    }

private:
    Subscription m_Initialized, m_Loaded;
};

void BuildScene() {
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.backgroundColor = kSky;
    camera.GetTransform().SetPosition({0, 0, -10});
    SceneObject::Create("Ads").AddComponent<RewardedAdScene>();
}

// The pixel of a 540x960 screenshot at a reference point (1080x1920, origin top-left).
Color32 At(const std::filesystem::path& png, Vector2 reference) {
    auto shot = LoadPng(png.string());
    EXPECT_TRUE(shot.Ok()) << shot.Error();
    if (!shot.Ok()) return {};
    const Texture& t = *shot.Value();
    return t.GetPixel(static_cast<int>(reference.x * t.Width() / 1080), static_cast<int>(reference.y * t.Height() / 1920));
}

using VendorScriptedRun = VendorFixture;

TEST_F(VendorScriptedRun, ARewardedAdWatchedToTheEndAndClosedLeavesItsLinesInOrder) {
    std::filesystem::create_directories(m_Folder);
    std::ofstream(m_Folder / VendorConfig::kFileName) << R"({"ads": {"loadDelay": 0.2, "rewardedCountdown": 1}})";
    const std::filesystem::path script = m_Folder / "run.txt";
    std::ofstream(script) << "at 0.8 screenshot \"" << (m_Folder / "ad.png").string() << "\"\n"
                          << "at 1.6 tap AdOverlay/Panel/Close\n"
                          << "at 1.9 screenshot \"" << (m_Folder / "after.png").string() << "\"\n";
    const std::string data = m_Folder.string(), scriptPath = script.string();
    const char* argv[] = {"tovex-games", "--headless", "--data-dir", data.c_str(), "--script", scriptPath.c_str()};
    ASSERT_EQ(RunApplication(6, argv, BuildScene), 0);

    // The ad over the scene: the backdrop darkens the sky, the panel shows.
    const Color32 corner = At(m_Folder / "ad.png", {30, 30});
    EXPECT_LT(corner.r, 60);
    EXPECT_EQ(At(m_Folder / "ad.png", {540, 1100}), Color32::From({0.13f, 0.16f, 0.24f, 1}));
    EXPECT_EQ(At(m_Folder / "after.png", {30, 30}), Color32::From(kSky));

    std::vector<Json> lines = Lines();  // each one parsed as JSON
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["name"], "Start");
    std::vector<std::string> ads;
    std::int64_t displayedAt = 0, hiddenAt = 0, previous = 0;
    for (const Json& line : lines) {
        EXPECT_GE(line["time_ms"].get<std::int64_t>(), previous);
        previous = line["time_ms"].get<std::int64_t>();
        if (line["sdk"] != "ads") continue;
        ads.push_back(line["kind"].get<std::string>() + " " + line["name"].get<std::string>());
        if (line["name"] == "RewardedDisplayed") displayedAt = previous;
        if (line["name"] == "RewardedHidden") hiddenAt = previous;
    }
    EXPECT_EQ(ads, (std::vector<std::string>{"call Initialize", "callback Initialized", "call LoadRewarded",
                                             "callback RewardedLoaded", "call ShowRewarded", "callback RewardedDisplayed",
                                             "callback RewardedRevenuePaid", "callback RewardedReceivedReward",
                                             "callback RewardedHidden"}));
    // Times are the run's virtual clock: the ad was up from about 0.25 s to the tap at 1.6 s.
    EXPECT_GE(hiddenAt - displayedAt, 1300);
    EXPECT_LE(hiddenAt - displayedAt, 1450);
}

}  // namespace
}  // namespace engine::vendor::testing
