/*
 * Runs particle emitters on the stepped test runtime and checks births, deaths, drawing and
 * template loading. Burst prepares an emitter that gives one burst and nothing else; a test then
 * changes a few settings, calls Play and moves the clock with Step or RunTo. Results are read from
 * the particle list, from a draw list filled by Collect, or from the pixels of a headless backend.
 * RunTo takes a point on the runtime's clock, not a length of time.
 */
#include "engine/anim/particle_emitter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/anim_types.h"
#include "engine/platform/platform_random.h"
#include "engine/render/camera.h"
#include "engine/render/headless_backend.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_factory.h"
#include "engine/resources/template.h"
#include "tests/engine/anim/anim_fixture.h"

using namespace engine;

namespace {

class ParticleTest : public tovex_test::AnimTest {
protected:
    // Returns an emitter that is stopped and empty, with a one-second cycle, no steady rate and a
    // single burst at time 0. The caller has to call Play. The reference belongs to the component
    // on the object, so it is good only while that component lives.
    ParticleEmitter& Burst(SceneObject& on, int count, MinMaxFloat lifetime) {
        auto& e = on.AddComponent<ParticleEmitter>();
        e.Stop();  // added to an active object, it began playing
        e.Clear();
        e.looping = false;
        e.duration = 1;
        e.rateOverTime = 0;
        e.startLifetime = lifetime;
        e.bursts = {{0, count, 1, 0.01f}};
        return e;
    }
};

TEST_F(ParticleTest, BurstGivesThatManyParticlesThatAllDieAfterTheirLifetime) {
    // Lifetimes are drawn at random between 0.5 and 1.5, so a fixed seed makes each run of the
    // test the same.
    random::Seed(7);
    auto& e = Burst(box, 25, {0.5f, 1.5f});
    e.Play();
    runtime.Step();
    EXPECT_EQ(e.ParticleCount(), 25);
    // The last death depends on the drawn lifetimes, so the test takes the longest one and waits
    // just past it.
    float longest = 0;
    for (const Particle& p : e.Particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.5f);
        longest = std::max(longest, p.lifetime);
    }
    RunTo(0.5);
    EXPECT_EQ(e.ParticleCount(), 25);  // nobody dies before the shortest lifetime
    EXPECT_TRUE(e.IsEmitting());
    RunTo(1.05);
    EXPECT_FALSE(e.IsEmitting());  // a one-second cycle that is over
    // Emitting and alive are separate: the cycle ended at 1 s, but particles with longer lifetimes
    // are still there.
    EXPECT_TRUE(e.IsAlive());
    RunTo(longest + 0.05);
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_FALSE(e.IsAlive());
    EXPECT_TRUE(e.IsStopped());
}

TEST_F(ParticleTest, ReplayingAFinishedBurstWhileItsParticlesLiveAddsANewBurst) {
    auto& e = Burst(box, 10, {3, 3});
    e.Play();
    RunTo(1.5);  // the cycle is over, the particles live on
    ASSERT_FALSE(e.IsEmitting());
    e.Play();
    runtime.Step();
    // The ten old particles live for 3 s, so the ten new ones come on top of them.
    EXPECT_EQ(e.ParticleCount(), 20);
    e.Play();  // emitting: goes on, no new burst
    runtime.Step();
    EXPECT_EQ(e.ParticleCount(), 20);
}

TEST_F(ParticleTest, SeededRunsRepeatAndRateAndCapHold) {
    // Seeds, then fires a burst from a new object and returns the x velocities as a fingerprint of
    // the random draws. The seed is set anew in each call because the generator is shared and
    // earlier calls have moved it on.
    auto run = [&](std::uint32_t seed) {
        random::Seed(seed);
        auto& e = Burst(SceneObject::Create("fx"), 5, {2, 2});
        e.startSpeed = {1, 3};
        e.shapeAngle = 180;
        e.Play();
        runtime.Step();
        std::vector<float> xs;
        for (const Particle& p : e.Particles()) xs.push_back(p.velocity.x);
        return xs;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));

    auto& rate = Burst(lid, 0, {10, 10});
    // Without the burst the rate is the only source of particles. Lifetimes of 10 s keep any from
    // dying while they are counted.
    rate.bursts.clear();
    rate.rateOverTime = 30;
    rate.duration = 10;
    rate.Play();
    // The runs above have already moved the clock, so the target is counted from the present time.
    // One second at 30 per second gives 30, give or take one for the frame edges.
    RunTo(runtime.Clocks().time + 1.0);
    EXPECT_NEAR(rate.ParticleCount(), 30, 1);
    // A second more at this rate would bring about 60; the cap holds the count at 40.
    rate.maxParticles = 40;
    RunTo(runtime.Clocks().time + 1.0);
    EXPECT_EQ(rate.ParticleCount(), 40);
}

TEST_F(ParticleTest, LoopingBurstsRepeatEachCycleAndStopLetsParticlesDieOut) {
    auto& e = Burst(box, 4, {0.3f, 0.3f});
    e.looping = true;
    e.duration = 0.5f;
    e.Play();
    runtime.Step();
    EXPECT_EQ(e.ParticleCount(), 4);
    RunTo(0.51);
    EXPECT_EQ(e.ParticleCount(), 4);  // the first four died at 0.3, the next cycle's four were born
    // A plain Stop ends the births only. The second cycle's four were born at about 0.5 and are
    // gone by about 0.8, and no burst comes at 1.0.
    e.Stop();
    EXPECT_TRUE(e.IsAlive());
    RunTo(1.2);
    EXPECT_FALSE(e.IsAlive());
    EXPECT_EQ(e.ParticleCount(), 0);
    // Stop and clear in one go, for a whole effect.
    auto& child = Burst(lid, 3, {5, 5});
    e.Play();
    child.Play();
    runtime.Step();
    EXPECT_TRUE(e.IsAlive());
    // The first argument takes in emitters on child objects, here the one on lid, whose particles
    // would otherwise live for 5 s.
    e.Stop(true, ParticleStopMode::StopEmittingAndClear);
    EXPECT_FALSE(e.IsAlive());  // the child's particles went too
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST_F(ParticleTest, GravityAndColourAndSizeOverLife) {
    auto& e = Burst(box, 1, {1, 1});
    e.startSpeed = 0;
    e.gravityModifier = 1;
    e.startColor = Color{1, 0, 0, 1};
    // The curve colour multiplies the start colour: white keeps the red as it is while alpha falls
    // from 1 to 0.
    e.colorOverLifetime = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
    e.sizeOverLifetime = {{0, {1, 1, 1, 1}}, {1, {3, 3, 3, 3}}};
    e.Play();
    RunTo(0.5);
    ASSERT_EQ(e.ParticleCount(), 1);
    const Particle& p = e.Particles()[0];
    // With no start speed the fall after 0.5 s is about 1.23 units. The wide tolerance allows for
    // motion in whole frames and for the birth one frame late.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.25f, 0.1f);  // about g t² / 2
    const float life = p.Life();  // born at the end of the first frame
    EXPECT_NEAR(life, 0.5f, 0.02f);

    Camera& camera = SceneObject::Create("camera").AddComponent<Camera>();
    e.SetSortingOrder(6);
    DrawList list;
    // Collect is called directly, so the geometry can be checked without a renderer. One particle
    // makes one item with four vertices.
    e.Collect(camera, list);
    ASSERT_EQ(list.Items().size(), 1u);
    const DrawItem& item = list.Items()[0];
    EXPECT_EQ(item.key.sortingOrder, 6);
    ASSERT_EQ(item.mesh->vertices.size(), 4u);
    const Color32 c = item.mesh->vertices[0].color;
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_NEAR(c.a, 255 * (1 - life), 1);  // fading out over its life
    // Vertices 0 and 2 lie on opposite sides of the quad, so their distance in x is its width:
    // about 2 at half of its life.
    const float width = item.mesh->vertices[2].position.x - item.mesh->vertices[0].position.x;
    EXPECT_NEAR(width, 1 + 2 * life, 1e-3);  // size 1 growing to 3
}

TEST_F(ParticleTest, TheRendererDrawsParticlesInTheirOrder) {
    auto backend = std::make_unique<HeadlessBackend>(100, 100);
    // The service takes ownership of the backend, so a plain pointer is kept for reading pixels.
    // It is good only while the service holds that backend.
    HeadlessBackend* screen = backend.get();
    runtime.Service<RenderService>().SetBackend(std::move(backend));
    Camera& camera = SceneObject::Create("camera").AddComponent<Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = Color::Black();
    auto& e = Burst(box, 1, {10, 10});
    // A particle that stands still stays over the middle pixel, which is the one read below.
    e.startSpeed = 0;
    e.startSize = 4;
    e.startColor = Color::Green();
    e.SetSprite(sprites::White());
    e.Play();
    runtime.Step();
    EXPECT_EQ(screen->Surface().GetPixel(50, 50), (Color32{0, 255, 0, 255}));
    box.SetActive(false);  // a disabled emitter draws nothing and forgets its particles
    runtime.Step();
    EXPECT_EQ(screen->Surface().GetPixel(50, 50), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(e.ParticleCount(), 0);
}

TEST_F(ParticleTest, TemplatesCarryEmitterSettings) {
    // Has to come before the template is used, since the template names its component type by
    // text.
    RegisterAnimTypes();
    auto tpl = Template::Parse(R"({"name": "Splash", "components": [{"$type": "ParticleEmitter",
        "looping": false, "duration": 0.5, "rateOverTime": 0, "startLifetime": [0.2, 0.4],
        "startColor": [[1, 1, 1, 0.2], "#000000CC"], "sortingOrder": 3, "simulationSpace": "world",
        "bursts": [{"time": 0, "count": 12}], "colorOverLifetime": [{"time": 1, "color": "#FFFFFF00"}]}]})",
                               "splash.tpl.json");
    ASSERT_TRUE(tpl);
    SceneObject* splash = tpl->Instantiate();
    auto* e = splash->GetComponent<ParticleEmitter>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->SortingOrder(), 3);
    EXPECT_EQ(e->simulationSpace, SimulationSpace::World);
    // A pair in the JSON gives the two ends of a random range. The second colour is in hex, where
    // CC is 204 of 255, or 0.8.
    EXPECT_FLOAT_EQ(e->startColor.min.a, 0.2f);
    EXPECT_FLOAT_EQ(e->startColor.max.a, 0.8f);
    EXPECT_FLOAT_EQ(e->startLifetime.max, 0.4f);
    runtime.Step();  // plays on awake
    EXPECT_EQ(e->ParticleCount(), 12);
    // The burst's particles live 0.4 s at most and the cycle lasts 0.5 s without looping, so all
    // is over by now.
    RunTo(1);
    EXPECT_FALSE(e->IsAlive());
}

}  // namespace
