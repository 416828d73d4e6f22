// The settings, help and feedback pages rendered headless: each control is on screen, drawn in its
// own colour at a point inside it and not covered by anything else. The frames are written as
// PNGs into the test's folder (kept when TOVEX_KEEP_SHOTS names a folder to copy them to).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/render/headless_backend.h"
#include "engine/render/png_io.h"
#include "engine/render/render_service.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_root.h"
#include "hub/help/feedback_panel.h"
#include "hub/help/help_panel.h"
#include "hub/settings/setting_panel.h"
#include "tests/hub/settings/side_page_fixture.h"

namespace side_test {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class SidePageRenderTest : public SidePageFixture {
protected:
    SidePageRenderTest() {
        auto backend = std::make_unique<engine::HeadlessBackend>(kWidth, kHeight);
        m_Backend = backend.get();
        Runtime().Service<engine::RenderService>().SetBackend(std::move(backend));
    }
    // Frames until the page's entry motions end, then the frame as a PNG.
    void Shoot(const std::string& name) {
        Advance(0.5f);
        const std::filesystem::path file = m_Dir / (name + ".png");
        ASSERT_TRUE(engine::SavePng(m_Backend->Surface(), file.string()));
        if (const char* keep = std::getenv("TOVEX_KEEP_SHOTS")) {
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    // The control at `path` under the page is active, inside the screen and shows its image's
    // colour at the point (u, v) of its rectangle (0, 0 the lower-left corner, 1, 1 the upper-right).
    void ExpectShown(const engine::SceneObject& page, const std::string& path, float u = 0.05f, float v = 0.1f) {
        const engine::SceneObject* node = page.Find(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_TRUE(node->ActiveInHierarchy()) << path;
        const auto* rect = dynamic_cast<const engine::RectTransform*>(&node->GetTransform());
        const auto* image = node->GetComponent<engine::Image>();
        ASSERT_TRUE(rect && image) << path;
        const auto corners = rect->LocalCorners();
        const engine::Vector3 world = rect->TransformPoint({corners[0].x + (corners[2].x - corners[0].x) * u,
                                                            corners[0].y + (corners[2].y - corners[0].y) * v, 0});
        const engine::Camera* camera = Mgr().uiRoot() ? Mgr().uiRoot()->uiCamera() : nullptr;
        const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world);
        const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << path << " at " << x << "," << y;
        const engine::Color32 want = engine::Color32::From(image->GetColor());
        const engine::Color32 got = m_Backend->Surface().GetPixel(x, kHeight - 1 - y);
        const auto near = [](int a, int b) { return std::abs(a - b) <= 12; };
        EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
            << path << ": drawn " << int(got.r) << "," << int(got.g) << "," << int(got.b) << " want " << int(want.r)
            << "," << int(want.g) << "," << int(want.b);
    }

    engine::HeadlessBackend* m_Backend = nullptr;
};

TEST_F(SidePageRenderTest, TheSettingsPageShowsEveryControl) {
    engine::GetScreen().SetTargetFrameRate(45);
    hub::SettingPanel* panel = Open<hub::SettingPanel>();
    ASSERT_NE(panel, nullptr);
    Shoot("settings");
    // Full volume and 45 of at most 60 frames: both sliders are filled up to their handles.
    for (const char* path : {"SafeArea/Top/+Close", "SafeArea/Content/Volume/+VolumeSlider/Fill",
                             "SafeArea/Content/Volume/+VolumeSlider/Handle", "SafeArea/Content/Music/+MusicChecker/On",
                             "SafeArea/Content/Vibration/+VibrationChecker/On", "SafeArea/Content/MaximumFPS/MaximumFPSCard",
                             "SafeArea/Content/MaximumFPS/+MaximumFPSSlider/Fill",
                             "SafeArea/Content/MaximumFPS/+MaximumFPSSlider/Handle", "SafeArea/Content/Language/+Language"}) {
        ExpectShown(panel->Owner(), path);
    }
    ExpectShown(panel->Owner(), "SafeArea/Content/Dark Mode/+DarkModeChecker/Off", 0.9f, 0.5f);  // the knob is on its left
    ExpectShown(panel->Owner(), "SafeArea/Content/Music/+MusicChecker/Dot", 0.5f, 0.5f);
    EXPECT_EQ(panel->Frame_MyTMP->GetText(), "45");
}

TEST_F(SidePageRenderTest, TheHelpPageShowsGotItOverItsBackground) {
    hub::GameConfig config = Entry(1, "ColorConnect");
    config.gameBackground = "#DDEEFF";
    hub::HelpPanel* panel = Open<hub::HelpPanel>({std::any(config)});
    ASSERT_NE(panel, nullptr);
    Shoot("help");
    ExpectShown(panel->Owner(), "+Background");
    ExpectShown(panel->Owner(), "SafeArea/+GotIt");
}

TEST_F(SidePageRenderTest, TheFeedbackPageShowsItsCardFieldAndButtons) {
    hub::FeedbackPanel* panel = Open<hub::FeedbackPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Input_InputField->SetText("Nice");
    Shoot("feedback");
    for (const char* path : {"+Content", "+Content/+Close", "+Content/+Input", "+Content/+Submit"}) {
        ExpectShown(panel->Owner(), path);
    }
}

}  // namespace
}  // namespace side_test
