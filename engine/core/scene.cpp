#include "engine/core/scene.h"

#include <deque>

#include "engine/core/scene_object.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

SceneObject* Scene::FindActive(std::string_view name) const {
    std::deque<const SceneObject*> queue;
    for (const auto& r : m_Roots) queue.push_back(r.get());
    while (!queue.empty()) {
        const SceneObject* o = queue.front();
        queue.pop_front();
        if (!o->ActiveInHierarchy()) continue;
        if (o->Name() == name) return const_cast<SceneObject*>(o);
        for (const auto& c : o->Children()) queue.push_back(c.get());
    }
    return nullptr;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : m_Roots) {
        if (r->ActiveInHierarchy() && r->Name() == name) return r.get();
    }
    return nullptr;
}

void Scene::UnloadNonKept() {
    std::vector<Ref<SceneObject>> doomed;
    for (const auto& r : m_Roots) {
        if (!r->IsKeptAcrossScenes()) doomed.emplace_back(r.get());
    }
    for (auto& d : doomed) DestroyImmediate(d.Get());
}

void Scene::DestroyAll() {
    while (!m_Roots.empty()) {
        SceneObject* last = m_Roots.back().get();
        DestroyImmediate(last);
        if (!m_Roots.empty() && m_Roots.back().get() == last) m_Roots.pop_back();  // never loop
    }
}

}  // namespace engine
