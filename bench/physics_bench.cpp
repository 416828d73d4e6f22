// The fruit-merging game's worst case: 300 dynamic circles in a walled box, 60 physics steps
// (transform sync, Box2D step, pose write-back and contact callbacks). Reports ms per step.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using namespace engine;

// Every fruit listens for contacts, as the game's fruits do.
struct Fruit : Behaviour, ICollisionHandler2D {
    Fruit() : Behaviour(kHookNone) {}
    int enters = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
};

void Wall(Vector2 center, Vector2 size) {
    SceneObject& o = SceneObject::Create("Ground");
    o.GetTransform().SetPosition({center.x, center.y, 0});
    o.AddComponent<BoxCollider2D>().SetSize(size);
}

void BM_Physics300Circles(benchmark::State& state) {
    double totalSeconds = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Runtime runtime;
            PhysicsWorld& world = PhysicsWorld::Get();
            world.SetGravity({0, -7});
            // A box the size of the game's: 10 wide, 15 high (world units).
            Wall({0, -0.25f}, {11, 0.5f});
            Wall({-5.25f, 7.5f}, {0.5f, 15});
            Wall({5.25f, 7.5f}, {0.5f, 15});
            for (int i = 0; i < 300; ++i) {
                SceneObject& o = SceneObject::Create("Fruit1");
                const float x = -4.6f + 0.46f * static_cast<float>(i % 20) + 0.01f * static_cast<float>(i / 20);
                o.GetTransform().SetPosition({x, 0.5f + 0.45f * static_cast<float>(i / 20), 0});
                o.AddComponent<Rigidbody2D>();
                o.AddComponent<CircleCollider2D>().SetRadius(0.2f + 0.02f * static_cast<float>(i % 3));
                o.AddComponent<Fruit>();
            }
            // Let the pile form, then time 60 steps of a settling heap.
            for (int i = 0; i < 30; ++i) world.Simulate(FrameTime::kFixedDeltaTime);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 60; ++i) world.Simulate(FrameTime::kFixedDeltaTime);
            totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            steps += 60;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["ms_per_step"] = totalSeconds * 1000.0 / static_cast<double>(steps);
}
BENCHMARK(BM_Physics300Circles)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
