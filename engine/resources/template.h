#pragma once
// Template: a tree of scene objects described in JSON (files named *.tpl.json), built once into a
// dormant prototype and copied by Instantiate, exactly as a pool copies an object it holds.
//
//   {
//     "name": "HomePanel", "active": true, "layer": 5, "tag": "Untagged",
//     "transform": {"$type": "RectTransform", "sizeDelta": [1080, 1920]},
//     "components": [{"$type": "Mover", "speed": 2, "target": "Content/Icon#Image"}],
//     "children": [{"name": "Content", "children": [...]}]
//   }
//
// Every member of a node is optional: "name" defaults to "New Object", "active" to true, "layer"
// to the parent's layer (0 at the root), "tag" to "Untagged", "transform" to a plain Transform ("$type" defaults to
// "Transform"). Components are created by their registered type name (TypeRegistry) and their
// fields read through the type's field table, in table order; a missing field keeps its default.
// Handles are written as paths relative to the template's root (handle_path.h) and resolved once
// the whole tree exists. Unknown members, types and fields, and values of the wrong shape, give one
// logged error naming the file and the node path; the rest of the template still loads.
//
// The prototype lives under a hidden, inactive root of the current runtime's scene, kept across
// scenes, so it never runs a hook. It is destroyed with its Template, by Release, or with the
// runtime. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/ref.h"

namespace engine {

class SceneObject;

class Template {
public:
    // Builds the prototype described by `doc` (a node object) under the current runtime's holder.
    // `source` names the file in messages. nullptr, with a logged error, when `doc` is not an
    // object or no runtime exists.
    static std::shared_ptr<Template> Build(const nlohmann::json& doc, std::string source);
    // Parses `text` as JSON (comments allowed), then builds; text that is not JSON gives nullptr
    // and a logged error naming `source`.
    static std::shared_ptr<Template> Parse(std::string_view text, std::string source);

    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Source() const { return m_Source; }
    // The dormant prototype; nullptr once released or once its runtime is gone.
    const SceneObject* Prototype() const { return m_Prototype.Get(); }
    // A copy of the prototype under `parent` (a root of the active scene when null), with the rules
    // of engine::Instantiate: the copy's creation hooks run only if it is active in the hierarchy.
    // nullptr, with a logged error, when there is no prototype.
    SceneObject* Instantiate(SceneObject* parent = nullptr, bool keepWorld = false) const;
    // Destroys the prototype now; copies already made are not touched.
    void Release();

private:
    Template(std::string source, Ref<SceneObject> prototype);
    std::string m_Source;
    Ref<SceneObject> m_Prototype;
};

}  // namespace engine
