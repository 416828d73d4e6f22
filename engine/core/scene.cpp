/*
 * Finds and destroys objects through the list of roots that the scene owns. The searches of whole
 * trees share one breadth-first walk, which a callback ends by answering true. Destruction goes
 * through DestroyImmediate, whose hooks may add or remove roots, so both destroying methods avoid
 * iterating over m_Roots across that call.
 */
#include "engine/core/scene.h"

#include <deque>

#include "engine/core/scene_object.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

namespace {

// Visits the active objects breadth-first, roots first, until `visit` answers true.
template <class Visit>
void VisitActive(const std::vector<std::unique_ptr<SceneObject>>& roots, Visit visit) {
    std::deque<const SceneObject*> queue;
    for (const auto& r : roots) queue.push_back(r.get());
    while (!queue.empty()) {
        const SceneObject* o = queue.front();
        queue.pop_front();
        // Skipping before the children are queued leaves out the whole subtree of an inactive
        // object.
        if (!o->ActiveInHierarchy()) continue;
        if (visit(const_cast<SceneObject*>(o))) return;
        for (const auto& c : o->Children()) queue.push_back(c.get());
    }
}

}  // namespace

SceneObject* Scene::FindActive(std::string_view name) const {
    SceneObject* found = nullptr;
    VisitActive(m_Roots, [&](SceneObject* o) { return o->Name() == name ? (found = o, true) : false; });
    return found;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    VisitActive(m_Roots, [&](SceneObject* o) { return o->CompareTag(tag) ? (found = o, true) : false; });
    return found;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    VisitActive(m_Roots, [&](SceneObject* o) {
        if (o->CompareTag(tag)) found.push_back(o);
        return false;
    });
    return found;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : m_Roots) {
        if (r->ActiveInHierarchy() && r->Name() == name) return r.get();
    }
    return nullptr;
}

void Scene::UnloadNonKept() {
    // Handles are gathered first because destroying a root shrinks m_Roots; a root that a hook
    // already destroyed yields null, which DestroyImmediate ignores.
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
        // DestroyImmediate returns early for an object already being destroyed and leaves it in
        // the list; dropping it here lets the loop end.
        if (!m_Roots.empty() && m_Roots.back().get() == last) m_Roots.pop_back();  // never loop
    }
}

}  // namespace engine
