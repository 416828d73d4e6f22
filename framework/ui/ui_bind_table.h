#pragma once
// The binding of a page's "+" child nodes: a per-class ordered table of (path from the page's
// node, component type, field). Apply binds in table order and stops at the first missing node,
// leaving the later fields unbound; a node without the component leaves its field null.
//
//   bool HomePanel::AutoUIInit() {
//       static const fw::UIBindTable<HomePanel> table = fw::UIBindTable<HomePanel>()
//           .Bind("SafeArea/+Back", &HomePanel::Back)
//           .Bind("SafeArea/+Scroll", &HomePanel::Scroll_ScrollRect);
//       return table.Apply(Owner(), *this);
//   }

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace fw {

template <class Owner>
class UIBindTable {
public:
    template <class C, class Base>
    UIBindTable& Bind(std::string path, engine::Ref<C> Base::*field) {
        m_Entries.push_back({std::move(path), [field](engine::SceneObject& node, Owner& owner) {
                                 owner.*field = engine::Ref<C>(node.GetComponent<C>());
                             }});
        return *this;
    }

    // False when a node of the table is missing (the fields from it on stay as they were).
    bool Apply(const engine::SceneObject& root, Owner& owner) const {
        for (const Entry& e : m_Entries) {
            engine::SceneObject* node = root.Find(e.path);
            if (!node) return false;
            e.bind(*node, owner);
        }
        return true;
    }
    std::size_t Size() const { return m_Entries.size(); }

private:
    struct Entry {
        std::string path;
        std::function<void(engine::SceneObject&, Owner&)> bind;
    };
    std::vector<Entry> m_Entries;
};

}  // namespace fw
