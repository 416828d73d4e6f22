// The platform bridge helper, captures, and the screen and trigger helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/resources/folders.h"
#include "engine/routines/routine.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "framework/helpers/android_native_helper.h"
#include "framework/helpers/camera_size_adjuster.h"
#include "framework/helpers/capture_helper.h"
#include "framework/helpers/position_trigger.h"
#include "framework/helpers/rectranform_ex.h"
#include "framework/helpers/resolution_helper.h"
#include "framework/util/string_hash.h"
#include "framework/util/view_extensions.h"
#include "tests/support/temp_dir.h"

namespace {

// The bridge's lookup answers only LANG and returns nullopt for any other name, so both codes can
// come only from the locale string. "pt_BR.UTF-8" splits into PT and BR with the encoding dropped,
// "de" has a language but no country, and "C" gives neither, just like an empty value.
TEST(AndroidNativeHelperTest, TheDeviceLanguageIsTheLocalesUpperCasedOrEmpty) {
    fw::AndroidNativeHelper& helper = fw::AndroidNativeHelper::S();
    const std::map<std::string, std::pair<std::string, std::string>> cases = {
        {"pt_BR.UTF-8", {"PT", "BR"}}, {"C", {"", ""}}, {"de", {"DE", ""}}, {"", {"", ""}}};
    for (const auto& [lang, expected] : cases) {
        SCOPED_TRACE(lang);
        engine::AndroidBridge bridge([lang](const char* name) -> std::optional<std::string> {
            if (std::string(name) == "LANG") return lang;
            return std::nullopt;
        });
        // The helper is a singleton that outlives the bridge, which dies at the end of each pass,
        // so every pass has to install its own bridge before it queries anything.
        helper.UseBridge(&bridge);
        EXPECT_EQ(helper.GetLanguageFromResources(), expected.first);
        EXPECT_EQ(helper.GetCountryFormResources(), expected.second);
        EXPECT_EQ(helper.GetCountryFromSim(), "");
        EXPECT_THROW(helper.GetAppVersionCode(), engine::PlatformError) << "the version code has no guard";
    }
    helper.InitAndroid();
}

// Gives each capture test a data folder of its own. The constructor body runs after the members
// are built, so m_Data already exists when its path is set; the destructor body runs before they
// are destroyed, so the global folder setting is cleared while the directory is still there.
class CaptureTest : public ::testing::Test {
protected:
    CaptureTest() { engine::folders::SetDataFolder(m_Data.Path()); }
    ~CaptureTest() override { engine::folders::SetDataFolder({}); }

    struct Result {
        int calls = 0;
        bool hasTexture = false;
        std::string path;
    };
    // Starts Capture as a routine on the camera, runs two frames and returns what the listener
    // saw. The listener writes to the local result by reference, so the capture has to finish
    // within those frames. Without a listener an empty function is passed and calls stays 0.
    Result RunCapture(bool autoSave, bool withListener = true) {
        Result result;
        fw::CaptureHelper::CaptureListener listener;
        if (withListener) {
            listener = [&result](engine::TexturePtr texture, const std::string& path) {
                ++result.calls;
                result.hasTexture = texture != nullptr;
                result.path = path;
            };
        }
        engine::StartRoutine(m_Camera, fw::CaptureHelper::Capture(&m_Camera, autoSave, listener));
        m_Runtime.RunFrames(2);
        return result;
    }

    tovex_test::TempDir m_Data;
    engine::Runtime m_Runtime;
    // Members are built in declaration order, so the runtime has to stay above this line for the
    // scene object to be created inside it.
    engine::Camera& m_Camera = engine::SceneObject::Create("Main Camera").AddComponent<engine::Camera>();
    engine::LogCapture m_Log;
};

TEST_F(CaptureTest, ASavedCaptureNamesTheWrittenFile) {
    const Result saved = RunCapture(true);
    ASSERT_EQ(saved.calls, 1);
    EXPECT_TRUE(saved.hasTexture);
    ASSERT_FALSE(saved.path.empty());
    EXPECT_TRUE(std::filesystem::exists(saved.path));
    EXPECT_TRUE(saved.path.ends_with(".jpg"));
    EXPECT_TRUE(m_Log.Contains("Success Save Capture to:" + saved.path));
    // A second capture with autoSave off still runs to the end, but hands the listener an empty
    // path.
    EXPECT_EQ(RunCapture(false).path, "") << "without a save there is no path";
}

TEST_F(CaptureTest, ACaptureThatFailsToWriteHandsOnAnEmptyPath) {
    // A plain file takes the name Capture, so no folder of that name can be created and the JPEG
    // cannot be written.
    std::ofstream(m_Data / "Capture") << "a file where the folder should be";
    const Result failed = RunCapture(true);
    // A failed write must not swallow the callback: the listener runs exactly once, and the empty
    // path is how it learns that nothing was saved.
    ASSERT_EQ(failed.calls, 1);
    EXPECT_TRUE(failed.hasTexture) << "the listener still gets the texture";
    EXPECT_EQ(failed.path, "");
    EXPECT_TRUE(m_Log.Contains("cannot write JPEG"));
}

TEST_F(CaptureTest, WithoutAListenerNothingIsWritten) {
    EXPECT_EQ(RunCapture(true, false).calls, 0);
    // Passes when the folder is missing and also when it exists but is empty, so creating the
    // folder early is allowed while leaving a file in it is not.
    EXPECT_FALSE(std::filesystem::exists(m_Data / "Capture") && !std::filesystem::is_empty(m_Data / "Capture"));
}

// The prefix and the application identifier are joined first and hashed as one string, here
// "shotcom.tovex.games". The decimal hash becomes the file name, so the same prefix leads to the
// same path each time.
TEST_F(CaptureTest, APrefixPathIsTheHashOfThePrefixAndTheIdentifier) {
    const std::string expected = fw::CaptureHelper::persistentDataPath4Capture() +
                                 std::to_string(fw::StringHash(std::string("shot") + "com.tovex.games")) + ".jpg";
    EXPECT_EQ(fw::CaptureHelper::GetTextureSavePath("shot"), expected);
}

// The sizes are half heights at 100 pixels per unit. The reference width of 1080 is 10.8 units; on
// a 1080 x 2400 screen the aspect is 0.45, so 10.8 / 0.45 / 2 = 12 keeps that width in view. On
// the reference screen itself the result is 1920 / 200 = 9.6.
TEST(CameraSizeAdjusterTest, HeightModeFitsTheReferenceWidthOnATallScreen) {
    fw::CameraSizeAdjuster adjuster;
    adjuster.m_ReferenceResolution = {1080, 1920};
    EXPECT_FLOAT_EQ(adjuster.SizeFor(1080, 2400), 12.0f);
    EXPECT_FLOAT_EQ(adjuster.SizeFor(1080, 1920), 9.6f);
    // Without fitting, height mode ignores the screen and stays at the reference half height, 1920
    // / 200 = 9.6.
    adjuster.m_NeedFit = false;
    EXPECT_FLOAT_EQ(adjuster.SizeFor(1080, 2400), 9.6f);
    adjuster.m_MatchMode = fw::CameraSizeAdjuster::MatchMode::Width;
    EXPECT_FLOAT_EQ(adjuster.SizeFor(1080, 2400), 12.0f) << "half the screen height in units";
    adjuster.m_NeedFit = true;
    // With fitting on, the wide screen gets the reference half height of 9.6 instead of its own
    // 1080 / 200 = 5.4.
    EXPECT_FLOAT_EQ(adjuster.SizeFor(2400, 1080), 9.6f);
}

TEST(CameraSizeAdjusterTest, TheComponentSetsItsCameraWhenCreated) {
    engine::Runtime runtime;
    engine::SceneObject& object = engine::SceneObject::Create("camera");
    // The object stays inactive while it is put together, so that the reference resolution is in
    // place before activation lets the adjuster set the camera.
    object.SetActive(false);
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    auto& adjuster = object.AddComponent<fw::CameraSizeAdjuster>();
    adjuster.m_ReferenceResolution = {1080, 1920};
    object.SetActive(true);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 9.6f);  // the headless screen is 1080 x 1920

    // This object is active from the start, so the adjuster arrives without a reference resolution
    // and has to keep the camera's size of 3.
    engine::SceneObject& other = engine::SceneObject::Create("unset");
    engine::Camera& untouched = other.AddComponent<engine::Camera>();
    untouched.orthographicSize = 3;
    other.AddComponent<fw::CameraSizeAdjuster>();
    EXPECT_FLOAT_EQ(untouched.orthographicSize, 3.0f) << "no reference resolution: left alone";
}

// Normal scales each axis by canvas size over reference size, and KeepRatio uses the smaller
// factor for both. A canvas of 540 x 1920 against 1080 x 1920 would give 0.5 and 1, so KeepRatio
// would be 0.5 twice and turn {100, 100} into {50, 50, 0}.
TEST(ResolutionHelperTest, KeepRatioScalesBothAxesByTheSmallerFactor) {
    engine::Runtime runtime;
    engine::SceneObject& canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
    auto* rect = canvas.GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({540, 1920});
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    fw::ResolutionHelper* helper = fw::ResolutionHelper::S();
    ASSERT_NE(helper, nullptr);
    // The factors need both the canvas rectangle and the scaler's reference resolution, so the
    // scaler is bound before they are asked for.
    helper->Bind(scaler);
    const engine::Vector2 normal = helper->Factors(fw::ResolutionHelper::ResolutionMode::Normal);
    const engine::Vector2 keep = helper->Factors(fw::ResolutionHelper::ResolutionMode::KeepRatio);
    // The expected factors are read from the live rectangle and not from the size set above, so
    // the check holds whatever size the canvas ends up with.
    EXPECT_FLOAT_EQ(normal.x, rect->GetRect().width / 1080);
    EXPECT_FLOAT_EQ(normal.y, rect->GetRect().height / 1920);
    EXPECT_FLOAT_EQ(keep.x, std::min(normal.x, normal.y));
    EXPECT_FLOAT_EQ(keep.y, keep.x);
    const engine::Vector3 scaled = helper->TranslateScale({100, 100}, fw::ResolutionHelper::ResolutionMode::KeepRatio);
    EXPECT_FLOAT_EQ(scaled.x, 100 * keep.x);
    EXPECT_FLOAT_EQ(scaled.y, 100 * keep.x);
    EXPECT_FLOAT_EQ(scaled.z, 0);
}

// The callback returns the distance to the next threshold, and one Update keeps firing until the
// threshold lies beyond the tracked position. At 1 it fires once and moves the threshold from 1 to
// 3. At 8 it fires for 3, 5 and 7 and stops at 9, which makes four calls in all.
TEST(PositionTriggerTest, FiresAtTheThresholdAndOncePerStepPassed) {
    float tracked = 1;
    int fired = 0;
    fw::PositionTrigger trigger;
    trigger.Init({0, 1, 0}, [&] { return engine::Vector3{0, tracked, 0}; },
                 [&] {
                     ++fired;
                     return 2.0f;
                 },
                 fw::PositionTrigger::DirMode::Y);
    trigger.Update();
    EXPECT_EQ(fired, 1) << "equal to the threshold fires";
    EXPECT_FLOAT_EQ(trigger.triggerPosition().y, 3);
    tracked = 8;
    trigger.Update();
    EXPECT_EQ(fired, 4) << "a jump past several steps fires for each";
    EXPECT_FLOAT_EQ(trigger.triggerPosition().y, 9);
}

// The position 10 is already past the threshold 5, and an offset of 0 would leave it there, so a
// loop that went on would never end. Update therefore fires once, logs an error and stops.
TEST(PositionTriggerTest, AnOffsetThatIsNotPositiveStopsTheUpdateWithAnError) {
    engine::LogCapture log;
    int fired = 0;
    fw::PositionTrigger trigger;
    trigger.Init({5, 0, 0}, [] { return engine::Vector3{10, 0, 0}; },
                 [&] {
                     ++fired;
                     return 0.0f;
                 },
                 fw::PositionTrigger::DirMode::X);
    trigger.Update();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(log.Contains("PositionTrigger"));
    fw::PositionTrigger bad;
    // The value 3 names no axis, so both methods that pick an axis must throw. The empty callbacks
    // do no harm because Update is not called on this trigger.
    bad.Init({}, {}, {}, static_cast<fw::PositionTrigger::DirMode>(3));
    EXPECT_THROW(bad.AddTriggerOffset(1), std::out_of_range);
    EXPECT_THROW((void)bad.IsPassTrigger({}), std::out_of_range);
}

TEST(RectranformEXTest, CornerPresetsKeepTheSizeAndSitInTheCorner) {
    engine::Runtime runtime;
    engine::SceneObject& parent = engine::SceneObject::CreateWith<engine::RectTransform>("parent");
    parent.GetComponent<engine::RectTransform>()->SetSizeDelta({1000, 2000});
    engine::SceneObject& child = engine::SceneObject::CreateWith<engine::RectTransform>("child", &parent);
    auto* rect = child.GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 50});
    fw::RectranformEX::SetAnchor(rect, fw::RectranformEX::AnchorType::TopRight);
    EXPECT_EQ(rect->AnchorMin(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{100, 50}));
    // The position is minus half the size of 100 x 50, measured from the parent's top right
    // corner. With the pivot in the middle, the child's own corner then lies exactly on the
    // parent's.
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{-50, -25}));
    fw::RectranformEX::SetAnchor(rect, fw::RectranformEX::AnchorType::StretchTop);
    EXPECT_EQ(rect->AnchorMin(), (engine::Vector2{0, 1}));
    // The pivot moves to the middle of the top edge, so the stretched child hangs down from the
    // parent's top.
    EXPECT_EQ(rect->Pivot(), (engine::Vector2{0.5f, 1}));
    engine::LogCapture log;
    // The value 9 matches no preset and has to end in a logged message. The capture starts just
    // above, so it holds only messages from the calls that follow.
    fw::RectranformEX::SetAnchor(rect, static_cast<fw::RectranformEX::AnchorType>(9));
    EXPECT_TRUE(log.Contains("未知的锚点类型"));
    // There is nothing to check afterwards: a null rectangle only has to be tolerated without a
    // crash.
    fw::RectranformEX::SetAnchor(nullptr, fw::RectranformEX::AnchorType::Stretch);
}

// Android counts 160 dpi as one pixel per density unit. At 320 dpi a unit is two pixels, so 640
// pixels are 320 units, and the second call reverses that.
TEST(ViewExtensionsTest, DensityUnitsFollowTheScreenDpi) {
    engine::Runtime runtime;
    engine::GetScreen().SetDpi(320);
    EXPECT_FLOAT_EQ(fw::Pixel2DP(640), 320);
    EXPECT_FLOAT_EQ(fw::DP2Pixel(320), 640);
}

// Both cameras share one aspect ratio, so only their sizes and positions matter. The scene camera
// shows half as much as the UI camera, so {2, 4} shrinks to {1, 2}, and its x offset of 3 gives
// {4, 2}.
TEST(ViewExtensionsTest, AUIPointMapsToTheSceneCamerasPointAtTheSameViewportPlace) {
    engine::Runtime runtime;
    engine::Camera& ui = engine::SceneObject::Create("ui").AddComponent<engine::Camera>();
    engine::Camera& scene = engine::SceneObject::Create("scene").AddComponent<engine::Camera>();
    ui.orthographicSize = 10;
    scene.orthographicSize = 5;
    scene.GetTransform().SetPosition({3, 0, -10});
    const engine::Vector3 p = fw::UIPosToScenePos(scene, ui, {2, 4, 0});
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_EQ(p.z, 0);
    engine::SceneObject& target = engine::SceneObject::Create("target");
    target.GetTransform().SetPosition({0, 0, 7});
    // The way back subtracts the camera's 3 and doubles: {4, 2} becomes {2, 4}. The target starts
    // at z 7 to show that its local z is reset to 0.
    fw::ScenePosition2UIPosition(scene, ui, {4, 2, 0}, target.GetTransform());
    EXPECT_NEAR(target.GetTransform().Position().x, 2, 1e-4);
    EXPECT_NEAR(target.GetTransform().Position().y, 4, 1e-4);
    EXPECT_EQ(target.GetTransform().LocalPosition().z, 0);
}

}  // namespace
