/*
 * Turns a live object tree into the JSON form that Template reads back. Node walks the tree
 * recursively, Fields writes one component through its type's field table, and the writer passes
 * itself to the field writers so that they can turn handles into paths through PathOf.
 */
#include "engine/resources/template_writer.h"

#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/resources/handle_path.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

class TemplateWriter final : public FieldWriteContext {
public:
    explicit TemplateWriter(const SceneObject& root) : m_Root(root) {}

    // Paths start at the root being written, not at the scene's; a target outside that tree gives
    // an empty path.
    std::string PathOf(const Object* target) const override { return HandlePathOf(m_Root, target); }

    ordered_json Node(const SceneObject& object) const {
        ordered_json node;
        node["name"] = object.Name();
        node["active"] = object.ActiveSelf();
        node["layer"] = object.Layer();
        // Left out when untagged, which is also what a missing "tag" means on loading.
        if (!object.CompareTag(SceneObject::kUntagged)) node["tag"] = object.Tag();
        node["transform"] = Fields(object.GetTransform());
        ordered_json components = ordered_json::array();
        // Starts at 1 because the transform is written under "transform"; the loader refuses
        // transforms among the components.
        for (std::size_t i = 1; i < object.Components().size(); ++i) {
            const Component& c = *object.Components()[i];
            if (c.IsDestroyRequested()) continue;
            if (!c.Type()) {
                log::Warning("Template of {}: a component of {} has no field table and is left out",
                             m_Root.Name(), object.Path());
                continue;
            }
            components.push_back(Fields(c));
        }
        node["components"] = std::move(components);
        ordered_json children = ordered_json::array();
        for (const auto& child : object.Children()) {
            if (!child->IsDestroyRequested()) children.push_back(Node(*child));
        }
        node["children"] = std::move(children);
        return node;
    }

private:
    // Needs a component whose Type() is not null; Node checks this for those in its loop.
    ordered_json Fields(const Component& c) const {
        ordered_json out;
        out["$type"] = c.Type()->Name();
        for (const FieldInfo<Component>* field : c.Type()->AllFields()) {
            nlohmann::json value;
            field->write(c, value, this);
            // Field writers fill a plain json, so the fields keep table order while keys inside an
            // object value are sorted.
            out[field->name] = ordered_json(value);
        }
        return out;
    }

    const SceneObject& m_Root;
};

}  // namespace

nlohmann::ordered_json WriteTemplate(const SceneObject& root) { return TemplateWriter(root).Node(root); }

// A negative `indent` gives a single line.
std::string DumpTemplate(const SceneObject& root, int indent) { return WriteTemplate(root).dump(indent); }

}  // namespace engine
