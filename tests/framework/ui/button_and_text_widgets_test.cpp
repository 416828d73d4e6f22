// Buttons and text widgets: press tweens and the idle pulse, the click sound, the count label's
// pops, link processing and clicks, the emoji index reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "framework/ui/click_sound.h"
#include "framework/ui/widgets/emoji_index.h"
#include "framework/ui/widgets/emoji_text.h"
#include "framework/ui/widgets/hyper_link_text.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_button_idle.h"
#include "framework/ui/widgets/pop_button.h"
#include "framework/ui/widgets/text_count_changer.h"
#include "framework/ui/widgets/toggle_extend.h"
#include "framework/ui/widgets/ui_click_sound_component.h"
#include "tests/framework/audio/audio_world.h"

namespace {

// Gives the widget tests an audio world with two short clips, a pointer event and a log capture.
// The click hook notes each sound name and then really plays it, so a test can check either the
// names or the audio units that result.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        tovex_test::TestClips::AddClip("button", 0.1f);
        tovex_test::TestClips::AddClip("clip/tick", 0.1f);
        fw::ClickSound::SetHook([this](std::string_view name) {
            sounds.emplace_back(name);
            return fw::AudioMgr::S()->PlaySoundShoot(name);
        });
    }
    // The hook is static and captures this fixture, so it has to be cleared before the fixture
    // goes, or a later click would call into a dead object.
    ~WidgetTest() override { fw::ClickSound::SetHook({}); }

    fw::MyButton& MakeButton(bool idle) {
        engine::SceneObject& o = engine::SceneObject::CreateWith<engine::RectTransform>("button");
        // The button is added while its object is inactive, so buttonIdle is already set when the
        // component wakes and decides whether to start the pulse.
        o.SetActive(false);
        fw::MyButton& b = o.AddComponent<fw::MyButton>();
        b.buttonIdle = idle;
        o.SetActive(true);
        return b;
    }
    float Scale(const fw::MyButton& b) { return b.GetTransform().LocalScale().x; }

    tovex_test::AudioWorld world;
    engine::PointerEventData pointer;
    std::vector<std::string> sounds;
    engine::LogCapture log;
};

TEST_F(WidgetTest, PressScalesDownReleaseBackAndClickPlaysTheButtonSound) {
    fw::MyButton& b = MakeButton(false);
    int clicks = 0;
    b.AddListener([&] { ++clicks; });
    b.OnPointerDown(pointer);
    // Time has to pass because the press is a tween; 0.2 s is enough for it to settle at 0.95.
    world.Runtime().Run(0.2);
    EXPECT_NEAR(Scale(b), 0.95f, 1e-4);
    b.OnPointerUp(pointer);
    b.OnPointerClick(pointer);
    world.Runtime().Run(0.2);
    EXPECT_NEAR(Scale(b), 1.0f, 1e-4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"button"});
}

TEST_F(WidgetTest, ANonInteractableButtonStillScalesAndPlaysButCallsNoHandler) {
    fw::MyButton& b = MakeButton(false);
    // Being non-interactable holds back the listeners alone; the press tween and the click sound
    // go on, and playSound is the switch for the sound.
    b.SetInteractable(false);
    int clicks = 0;
    b.AddListener([&] { ++clicks; });
    b.OnPointerDown(pointer);
    world.Runtime().Run(0.2);
    EXPECT_NEAR(Scale(b), 0.95f, 1e-4);
    b.OnPointerClick(pointer);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"button"});
    b.playSound = false;
    b.OnPointerClick(pointer);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(WidgetTest, PressingAnIdleButtonRemovesThePulseAndCutsThePressAtTheFramesEnd) {
    fw::MyButton& b = MakeButton(true);
    ASSERT_NE(b.idle(), nullptr);
    world.Runtime().Run(0.35);
    EXPECT_LT(Scale(b), 0.999f) << "the pulse runs";
    b.OnPointerDown(pointer);
    // The button forgets the pulse at once, but the component itself is removed by the end of the
    // frame, which is why the lookup below comes after a Step.
    EXPECT_EQ(b.idle(), nullptr);
    world.Runtime().Step();
    EXPECT_EQ(b.Owner().GetComponent<fw::MyButtonIdle>(), nullptr);
    EXPECT_FLOAT_EQ(Scale(b), 1.0f) << "the pulse's removal killed the press tween and reset the scale";
    // Long enough for a press tween to finish, so a scale still at 1 shows that the tween was
    // killed and not merely set back.
    world.Runtime().Run(0.2);
    EXPECT_FLOAT_EQ(Scale(b), 1.0f);

    // A later press tweens as usual; the release brings the pulse back from the scale of that moment.
    b.OnPointerDown(pointer);
    world.Runtime().Run(0.2);
    EXPECT_NEAR(Scale(b), 0.95f, 1e-4);
    b.OnPointerUp(pointer);
    // Releasing creates a new pulse. After one frame it has barely moved, so the scale is still
    // within 0.01 of the pressed 0.95.
    ASSERT_NE(b.idle(), nullptr);
    EXPECT_TRUE(b.idle()->IsPlaying());
    world.Runtime().Step();
    EXPECT_NEAR(Scale(b), 0.95f, 0.01f) << "starting from the pressed scale";
}

TEST_F(WidgetTest, PopButtonSetsTheScaleAtOnce) {
    engine::SceneObject& o = engine::SceneObject::Create("pop");
    fw::PopButton& pop = o.AddComponent<fw::PopButton>();
    pop.OnPointerDown(pointer);
    // No time passes between the press and this check, so the scale must have been set directly
    // and not by a tween.
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().y, 0.95f);
    pop.OnPointerUp(pointer);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().y, 1.0f);
}

TEST_F(WidgetTest, ToggleExtendShowsTheObjectOfTheToggleState) {
    engine::SceneObject& o = engine::SceneObject::CreateWith<engine::RectTransform>("toggle");
    // Inactive while it is put together, so that ToggleExtend wakes with both state roots assigned
    // and can show the right one straight away.
    o.SetActive(false);
    engine::Toggle& toggle = o.AddComponent<engine::Toggle>();
    engine::SceneObject& on = engine::SceneObject::Create("on", &o);
    engine::SceneObject& off = engine::SceneObject::Create("off", &o);
    fw::ToggleExtend& extend = o.AddComponent<fw::ToggleExtend>();
    extend.m_EnableStateRoot = &on;
    extend.m_DisableStateRoot = &off;
    o.SetActive(true);
    EXPECT_EQ(extend.toggle(), &toggle);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    toggle.SetIsOn(false);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    engine::SceneObject& other = engine::SceneObject::Create("other", &o);
    // Swapped while the toggle is off, so the setter must apply the current state itself: it hides
    // the old root and leaves the new one showing.
    extend.SetDisableStateRoot(&other);
    EXPECT_FALSE(off.ActiveSelf());
    EXPECT_TRUE(other.ActiveSelf());
}

TEST_F(WidgetTest, TheClickSoundComponentPlaysItsNameOrLogsWithoutOne) {
    fw::UIClickSoundComponent& c = engine::SceneObject::Create("sound").AddComponent<fw::UIClickSoundComponent>();
    c.PlaySound();
    EXPECT_TRUE(log.Contains("sound name is null!!!"));
    // Without a name no audio unit is started; the log line is the whole effect.
    EXPECT_TRUE(fw::AudioMgr::AudioUnit::RegisteredIDs().empty());
    c.soundName = "clip/tick";
    // The sound plays for false as well, so both directions of a toggle are heard.
    c.PlayToggleSound(false);
    ASSERT_EQ(fw::AudioMgr::AudioUnit::RegisteredIDs().size(), 1u);
    EXPECT_EQ(fw::AudioMgr::AudioUnit::GetAudioUnitByID(fw::AudioMgr::AudioUnit::RegisteredIDs()[0])->audioName(), "clip/tick");
}

TEST_F(WidgetTest, TheCountLabelPopsOnlyAfterAPositiveCount) {
    engine::SceneObject& o = engine::SceneObject::CreateWith<engine::RectTransform>("count");
    engine::Text& label = o.AddComponent<engine::Text>();
    fw::TextCountChanger& changer = o.AddComponent<fw::TextCountChanger>();
    changer.m_Label = &label;
    struct Step {
        int count;
        bool pops;
    };
    // Whether a step pops depends on the count before it: 6 follows 5 and pops, 0 follows 6 and
    // pops, but 3 follows 0 and does not. The first 5 has no positive count before it.
    for (const Step& s : {Step{5, false}, Step{6, true}, Step{0, true}, Step{3, false}}) {
        SCOPED_TRACE(s.count);
        changer.SetCount(s.count, true);
        EXPECT_EQ(label.GetText(), std::to_string(s.count));
        EXPECT_EQ(changer.IsPopping(), s.pops);
        // Longer than the pop lasts, so each step starts from rest and the next IsPopping belongs
        // to its own SetCount.
        world.Runtime().Run(0.6);
        EXPECT_FALSE(changer.IsPopping()) << "a finished pop clears itself";
        EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.0f, 1e-4);
    }
}

TEST_F(WidgetTest, ALinkBecomesAColourTagWithIndicesOfVisibleCharacters) {
    fw::HyperLinkText& text = engine::SceneObject::CreateWith<engine::RectTransform>("link").AddComponent<fw::HyperLinkText>();
    EXPECT_EQ(text.GetDealedText("Read <a href=x>terms</a> now"), "Read <color=#0000FFFF>terms</color> now");
    ASSERT_EQ(text.hrefInfos().size(), 1u);
    // Four indices for each visible character: "Read" gives 4 * 4 = 16, its trailing space
    // counting for nothing, and the five letters of "terms" bring the end to 36.
    EXPECT_EQ(text.hrefInfos()[0].startIndex, 16);
    EXPECT_EQ(text.hrefInfos()[0].endIndex, 36);
    EXPECT_EQ(text.hrefInfos()[0].linkUrl, "x");

    text.hyperlinkColor = {1, 0.5f, 0, 1};
    // A second call replaces the stored links instead of adding to them, so two are expected below
    // and not three.
    const std::string two = text.GetDealedText("<b>A</b> <a href=u1>x y</a>\n<a href=u2><i>z</i></a>");
    // The channel is cut, not rounded: 0.5 * 255 = 127.5 becomes 127, which is 7F.
    EXPECT_EQ(two, "<b>A</b> <color=#FF7F00FF>x y</color>\n<color=#FF7F00FF><i>z</i></color>");
    ASSERT_EQ(text.hrefInfos().size(), 2u);
    EXPECT_EQ(text.hrefInfos()[0].startIndex, 4 * 1);
    EXPECT_EQ(text.hrefInfos()[0].endIndex, 4 * 4) << "white space inside the link counts";
    // The line break between the links adds nothing, so the second link starts exactly where the
    // first ended.
    EXPECT_EQ(text.hrefInfos()[1].startIndex, 4 * 4);
    EXPECT_EQ(text.hrefInfos()[1].endIndex, 4 * 5) << "tags inside the link do not";
}

TEST_F(WidgetTest, ClickingALinksCharacterRaisesItsAddressAndOnlyWebAddressesOpen) {
    engine::SceneObject& o = engine::SceneObject::CreateWith<engine::RectTransform>("link");
    o.GetComponent<engine::RectTransform>()->SetSizeDelta({800, 200});
    fw::HyperLinkText& text = o.AddComponent<fw::HyperLinkText>();
    text.SetLinkText("Go <a href=https://example.org/terms>terms</a> or <a href=file:///etc/passwd>this</a>");
    // The click areas come from the laid-out text, so they are read after this call.
    text.Rebuild();
    std::vector<std::string> clicked;
    text.onHrefClick().Add([&](const std::string& url) { clicked.push_back(url); });
    ASSERT_EQ(text.hrefInfos().size(), 2u);
    const auto& areas = text.hrefInfos()[0].clickAreas;
    ASSERT_EQ(areas.size(), 5u) << "one area per character of \"terms\"";
    // The middle letter; clicking its centre must hit the link, while its left edge must not, as
    // the bounds are exclusive.
    const auto& a = areas[2];
    EXPECT_TRUE(text.ClickAt({(a.xMin + a.xMax) / 2, (a.yMin + a.yMax) / 2}));
    EXPECT_FALSE(text.ClickAt({a.xMin, (a.yMin + a.yMax) / 2})) << "the edge is outside";
    const auto& b = text.hrefInfos()[1].clickAreas.at(0);
    EXPECT_TRUE(text.ClickAt({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}));
    // Both clicks reach the listeners with their address. The scheme is checked later, when the
    // link is opened, so the file address is raised and then refused.
    EXPECT_EQ(clicked, (std::vector<std::string>{"https://example.org/terms", "file:///etc/passwd"}));
    EXPECT_TRUE(log.Contains("https://example.org/terms"));
    EXPECT_TRUE(log.Contains("refused to open a link that is not http or https: file:///etc/passwd"));
    EXPECT_TRUE(fw::HyperLinkText::OpenLink("HTTP://example.org"));
    EXPECT_FALSE(fw::HyperLinkText::OpenLink("javascript:alert(1)"));
    EXPECT_FALSE(fw::HyperLinkText::OpenLink("http://"));
}

TEST(EmojiIndexTest, TheReaderSkipsTheHeaderAndParsesInvariantNumbers) {
    // The two rows end differently, one with a carriage return, and both must parse; the last line
    // break must not add an empty row.
    const auto index = fw::EmojiIndex::Parse("name\tkey\tx\ty\tsize\n[smile]\t1\t0.25\t0.5\t0.125\r\n[cat]\t2\t0\t0.75\t0.125\n");
    ASSERT_TRUE(index);
    ASSERT_EQ(index.Value().size(), 2u);
    const fw::EmojiInfo& smile = index.Value().at("[smile]");
    EXPECT_FLOAT_EQ(smile.x, 0.25f);
    EXPECT_FLOAT_EQ(smile.y, 0.5f);
    EXPECT_FLOAT_EQ(smile.size, 0.125f);
    // The length covers the whole key with its brackets: seven characters.
    EXPECT_EQ(smile.len, 7);
    // A comma is not accepted as a decimal point, and one bad row fails the whole parse instead of
    // being skipped. The same goes for a row with too few fields.
    EXPECT_FALSE(fw::EmojiIndex::Parse("header\n[bad]\t1\t0,5\t0\t1\n"));
    EXPECT_FALSE(fw::EmojiIndex::Parse("header\n[short]\t1\n"));

    const auto found = fw::EmojiText::FindEmojis("hi [smile][dog] [cat]", index.Value());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].index, 3);
    // The unknown [dog] is passed over but still takes up its five characters: 3 + 7 + 5 + 1 = 16.
    EXPECT_EQ(found[1].index, 16);
    EXPECT_TRUE(fw::EmojiText::FindEmojis("[smile]", {}).empty());
}

}  // namespace
