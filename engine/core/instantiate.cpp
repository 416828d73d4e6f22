#include <algorithm>

#include "engine/core/life_cycle.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

// Builds the dormant copy of `src` (not attached anywhere), recording every pair in `map`.
struct Copier {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;

    std::unique_ptr<SceneObject> CopyTree(const SceneObject& src, Scene& scene) {
        std::unique_ptr<SceneObject> dst = MakeObject(src, scene);
        for (const auto& child : src.Children()) {
            if (child->IsDestroyRequested()) continue;
            std::unique_ptr<SceneObject> c = CopyTree(*child, scene);
            AttachChild(*dst, std::move(c));
        }
        return dst;
    }

    std::unique_ptr<SceneObject> MakeObject(const SceneObject& src, Scene& scene);
    static void AttachChild(SceneObject& parent, std::unique_ptr<SceneObject> child);

    static SceneObject& Run(const SceneObject& original, SceneObject* parent, bool keepWorld);
    // Runs the change hook of every transform below `o`, parents before children; their world
    // matrices are stale already (the root's change marked them).
    static void SettleDescendants(SceneObject& o) {
        for (const auto& child : o.m_Children) {
            child->GetTransform().OnTransformChanged();
            SettleDescendants(*child);
        }
    }

    void CopyFields() {
        for (auto [s, d] : pairs) {
            for (const TypeInfo* t = s->Type(); t; t = t->Base()) {
                for (const auto& f : t->Table().Fields()) f.copy(*s, *d, map);
            }
        }
    }
};

std::unique_ptr<SceneObject> Copier::MakeObject(const SceneObject& src, Scene& scene) {
    std::unique_ptr<SceneObject> dst = std::unique_ptr<SceneObject>(new SceneObject(src.Name(), scene));
    SceneObject& d = *dst;
    d.m_ActiveSelf = src.ActiveSelf();
    d.m_Layer = src.Layer();
    d.m_Tag = src.Tag();
    map.Add(&src, &d);
    const Transform& st = src.GetTransform();
    if (st.Type() && &st.StaticType() != st.Type()) {
        std::unique_ptr<Component> made = st.Type()->Create();
        if (auto* t = dynamic_cast<Transform*>(made.get())) {
            made.release();
            std::unique_ptr<Transform> nt(t);
            nt->m_Owner = &d;
            d.m_Transform = nt.get();
            d.m_Components[0] = std::move(nt);
        }
    }
    map.Add(&st, d.m_Transform);
    pairs.emplace_back(&st, d.m_Transform);
    for (std::size_t i = 1; i < src.Components().size(); ++i) {
        const Component& sc = *src.Components()[i];
        if (sc.IsDestroyRequested()) continue;
        const TypeInfo* type = sc.Type();
        std::unique_ptr<Component> made = type ? type->Create() : nullptr;
        if (!made) {
            log::Error("Cannot copy a component of {}: its type has no table", src.Name());
            continue;
        }
        made->m_Owner = &d;
        map.Add(&sc, made.get());
        pairs.emplace_back(&sc, made.get());
        d.m_Components.push_back(std::move(made));
    }
    return dst;
}

void Copier::AttachChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
    child->m_Parent = &parent;
    parent.m_Children.push_back(std::move(child));
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld) {
    return Copier::Run(original, parent, keepWorld);
}

SceneObject& Copier::Run(const SceneObject& original, SceneObject* parent, bool keepWorld) {
    Scene& scene = parent ? parent->OwnerScene() : Runtime::Current().ActiveScene();
    Copier copier;
    std::unique_ptr<SceneObject> copy = copier.CopyTree(original, scene);
    copier.CopyFields();
    SceneObject& c = *copy;
    c.m_Parent = parent;
    if (parent) parent->m_Children.push_back(std::move(copy));
    else scene.m_Roots.push_back(std::move(copy));
    // The copy settles under its new parent first, every transform of it from the root down (a
    // rect transform places itself from its anchors and takes its copied anchored position over
    // the copied local one), then keepWorld moves it back onto the original's world position.
    c.GetTransform().MarkChanged();
    SettleDescendants(c);
    if (keepWorld) {
        const Transform& ot = original.GetTransform();
        Transform& t = c.GetTransform();
        const Vector3 pos = ot.Position();
        const Quaternion rot = ot.Rotation();
        t.SetPosition(pos);
        t.SetRotation(rot);
    }
    const bool parentActive = !parent || parent->ActiveInHierarchy();
    if (c.ActiveSelf() && parentActive) LifeCycle::Activate(c);
    return c;
}

}  // namespace engine
