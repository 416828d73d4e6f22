/*
 * Checks the text paths that lead from a root object to an object or component beneath it. One
 * small tree is built, and each path is tested in both directions, from target to text and back.
 * The failing cases cover targets that have no path and texts that lead nowhere.
 */
#include "engine/resources/handle_path.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/engine/resources/test_components.h"

namespace {

using engine::SceneObject;
using tovex_test::Label;
using tovex_test::Spinner;

TEST(HandlePath, NamesObjectsAndComponentsBothWays) {
    engine::Runtime runtime;
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& a = SceneObject::Create("A", &root);
    SceneObject& b = SceneObject::Create("B", &a);
    SceneObject& twin = SceneObject::Create("A", &root);  // shadowed by the first "A"
    // A slash separates path steps, so an object with one in its name can't be written as a path.
    SceneObject& slash = SceneObject::Create("x/y", &root);
    Spinner& first = b.AddComponent<Spinner>();
    b.AddComponent<Label>();
    // The Label added in between doesn't count: the index runs over components of the named type,
    // so this one is Spinner[1].
    Spinner& second = b.AddComponent<Spinner>();
    // Held as a base reference, yet its path must carry the type it was created with.
    engine::Transform& panel = b.AddComponent<tovex_test::PanelTransform>();
    Spinner& onRoot = root.AddComponent<Spinner>();
    SceneObject& outside = SceneObject::Create("Elsewhere");

    // A dot stands for the root itself, and the first component of a type is written without an
    // index.
    const std::pair<const engine::Object*, const char*> cases[] = {
        {&root, "."},
        {&a, "A"},
        {&b, "A/B"},
        {&first, "A/B#Spinner"},
        {&second, "A/B#Spinner[1]"},
        {&panel, "A/B#PanelTransform"},
        {&onRoot, ".#Spinner"},
    };
    for (const auto& [target, path] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(engine::HandlePathOf(root, target), path);
        EXPECT_EQ(engine::ResolveHandlePath(root, path), target);
    }
    // A derived type answers to its base type's name too.
    EXPECT_EQ(engine::ResolveHandlePath(root, "A/B#Transform"), &panel);
    // The twin's path would resolve to the first "A", so it gets an empty path instead of a
    // misleading one. The last object isn't below the root.
    for (const engine::Object* unreachable : {static_cast<const engine::Object*>(&twin),
                                              static_cast<const engine::Object*>(&slash),
                                              static_cast<const engine::Object*>(&outside)}) {
        EXPECT_EQ(engine::HandlePathOf(root, unreachable), "");
    }
    // A missing child, an unknown type, an index past the two spinners, a negative one, an
    // unclosed bracket and trailing text all resolve to null.
    for (const char* bad : {"A/C", "A/B#Nope", "A/B#Spinner[2]", "A/B#Spinner[-1]", "A/B#Spinner[", "#Spinner[1]x"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(engine::ResolveHandlePath(root, bad), nullptr);
    }
}

}  // namespace
