/*
 * Runs SpriteAnim on sprites made in memory, where the width of the shown sprite tells which frame
 * is on screen. FrameRes takes that width from the resource name and is registered before any name
 * is given to the animation. The test steps frames, notes each change of width, then empties the
 * name list and checks that the loader is given back while the last sprite stays.
 */
#include "framework/ui/anim/sprite_anim.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "framework/resources/res_factory.h"
#include "framework/resources/res_loader.h"
#include "tests/framework/resources/res_world.h"

namespace {

// "AnimFrame:<n>": a resource whose asset is a sprite n pixels wide.
class FrameRes final : public fw::AbstractRes {
public:
    static void Register() {
        // The static makes the lambda run once per process, so calling Register() from several
        // tests adds the prefix once.
        static const bool registered = [] {
            fw::ResFactory::RegisterResCreate("AnimFrame:", [](const std::string& name) -> fw::ResPtr {
                auto res = std::make_shared<FrameRes>();
                res->SetUp(name);
                return res;
            });
            return true;
        }();
        (void)registered;
    }
    bool LoadSync() override {
        // Takes the digits after the colon: "AnimFrame:20" gives 20. A name without a number there
        // makes stoi throw.
        const int width = std::stoi(std::string(name().substr(name().find(':') + 1)));
        auto asset = std::make_shared<engine::Asset>();
        asset->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(width, 4), {0, 0, static_cast<float>(width), 4},
                                               {0, 0}, 100);
        // The local variable hides the method of the same name, hence "this->". The asset is
        // stored before the state turns to ready, so a ready resource has its sprite.
        this->asset(asset);
        resState(fw::eResState::kReady);
        return true;
    }
};

// Returns 0 when there is no sprite, which cannot be confused with the frames of 10, 20 and 30.
int ShownWidth(const engine::SpriteRenderer& renderer) {
    const engine::SpritePtr sprite = renderer.GetSprite();
    return sprite ? static_cast<int>(sprite->GetRect().width) : 0;
}

TEST(SpriteAnim, ShowsTheSecondSpriteFirstThenCyclesOnScaledTime) {
    tovex_test::ResWorld world;
    FrameRes::Register();
    engine::SceneObject& object = engine::SceneObject::Create("Flame");
    // Kept inactive while duration and names are set, so the animation starts with both in place.
    // The loader count goes up by one on activation.
    object.SetActive(false);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    auto& anim = object.AddComponent<fw::SpriteAnim>();
    anim.m_Duration = 0.1f;
    anim.spriteNames({"AnimFrame:10", "AnimFrame:20", "AnimFrame:30"});
    const int loadersBefore = fw::ResLoader::activeResLoaderCount();
    object.SetActive(true);
    EXPECT_EQ(fw::ResLoader::activeResLoaderCount(), loadersBefore + 1);

    // The frames shown, one change per timer tick (a tick comes on the first frame past 0.1 s).
    std::vector<int> shown{ShownWidth(renderer)};
    // The limit of 60 frames makes a stuck animation fail the comparison below instead of looping
    // forever.
    int frames = 0;
    while (shown.size() < 4 && frames++ < 60) {
        world.Runtime().Step();
        if (ShownWidth(renderer) != shown.back()) shown.push_back(ShownWidth(renderer));
    }
    EXPECT_EQ(shown, (std::vector<int>{20, 30, 10, 20}));
    EXPECT_GE(frames, 18);  // three ticks of at least 6 frames each

    // No names: the loader and the timer are released and the frame stays.
    anim.spriteNames({});
    EXPECT_EQ(fw::ResLoader::activeResLoaderCount(), loadersBefore);
    const int last = ShownWidth(renderer);
    // Half a second would be about five ticks of 0.1 s, so a timer still running would have
    // changed the sprite.
    world.Runtime().Run(0.5);
    EXPECT_EQ(ShownWidth(renderer), last);
}

}  // namespace
