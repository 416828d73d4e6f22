/*
 * Keeps the list of objects that supply draw items, guarded by a per-object flag so that repeated
 * calls change nothing, and numbers scene objects depth first for sorting.
 */
#include "engine/render/render_source.h"

#include "engine/core/scene_object.h"

namespace engine {

RenderSource::~RenderSource() { UnregisterSource(); }

void RenderSource::RegisterSource() {
    if (m_Registered) return;
    Runtime::Current().Service<RenderRegistry>().Add(this);
    m_Registered = true;
}

void RenderSource::UnregisterSource() {
    if (!m_Registered) return;
    // With no runtime or registry left there is no list to leave.
    if (auto* rt = Runtime::TryCurrent()) {
        if (auto* reg = rt->FindService<RenderRegistry>()) reg->Remove(this);
    }
    m_Registered = false;
}

std::int64_t RenderRegistry::HierarchyOrder(const SceneObject& object) {
    // An object missing from the map was made after the numbering, so the whole scene is walked
    // again; a first root with two childless children gives 0, 1 and 2.
    if (m_HierarchyValid && !m_Hierarchy.contains(&object)) m_HierarchyValid = false;  // made since
    if (!m_HierarchyValid) {
        m_Hierarchy.clear();
        std::int64_t next = 0;
        struct Walk {
            static void Down(const SceneObject& o, std::unordered_map<const SceneObject*, std::int64_t>& out,
                             std::int64_t& n) {
                out[&o] = n++;
                for (const auto& c : o.Children()) Down(*c, out, n);
            }
        };
        for (const auto& root : object.OwnerScene().Roots()) Walk::Down(*root, m_Hierarchy, next);
        m_HierarchyValid = true;
    }
    auto it = m_Hierarchy.find(&object);
    return it == m_Hierarchy.end() ? 0 : it->second;
}

}  // namespace engine
