#pragma once
// Scene: owns the root objects. Roots kept across scenes survive LoadNewScene.

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

struct Copier;

class SceneObject;
class Component;
void DestroyImmediate(SceneObject*);

class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return m_Roots; }
    // The first active object of that name, searching roots and their subtrees (breadth-first);
    // inactive objects are not found.
    SceneObject* FindActive(std::string_view name) const;
    // The first active root of that name.
    SceneObject* FindRoot(std::string_view name) const;
    // The first active object with the tag and every active object with it, in the same
    // breadth-first order as FindActive.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;

    // Destroys every root not kept across scenes (at once, with their hooks).
    void UnloadNonKept();
    // Destroys everything (at once, with hooks); used when the runtime shuts down.
    void DestroyAll();

private:
    friend class SceneObject;
    friend class Runtime;
    friend struct Copier;
    friend void DestroyImmediate(SceneObject*);
    std::vector<std::unique_ptr<SceneObject>> m_Roots;
};

}  // namespace engine
