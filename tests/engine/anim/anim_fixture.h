#pragma once
// A runtime of 1/60 s frames with a root object and two children, for the animation tests.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace tovex_test {

class AnimTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::SceneObject& root = engine::SceneObject::Create("root");
    engine::SceneObject& box = engine::SceneObject::Create("box", &root);
    engine::SceneObject& lid = engine::SceneObject::Create("lid", &box);
    engine::Vector3 Pos(const engine::SceneObject& o) const { return o.GetTransform().LocalPosition(); }
    // Runs whole frames until `seconds` of scaled time have passed since the runtime began.
    void RunTo(double seconds) {
        while (runtime.Clocks().time + 1e-6 < seconds) runtime.Step();
    }
};

}  // namespace tovex_test
