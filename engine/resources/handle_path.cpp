/*
 * Converts scene objects and components to text paths relative to a root, and back. UnresolvedPath
 * builds a candidate, and HandlePathOf returns it only if ResolveHandlePath leads back to the same
 * target. A component is its owner's path, '#', its type name and, after earlier matches, an index
 * in brackets. Both directions must count components by the same rule, or indexes would point at
 * the wrong one.
 */
#include "engine/resources/handle_path.h"

#include <charconv>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

// True when `type` is `name` or derives from the type of that name.
bool IsOfType(const TypeInfo* type, std::string_view name) {
    for (const TypeInfo* t = type; t; t = t->Base()) {
        if (t->Name() == name) return true;
    }
    return false;
}

std::string ObjectPath(const SceneObject& root, const SceneObject& object) {
    if (&object == &root) return ".";
    std::vector<const SceneObject*> chain;
    // Climbs from the object to the root, then joins the names in reverse: B under A under the
    // root gives "A/B". Running out of parents means the object is not below this root, and the
    // path is empty.
    for (const SceneObject* o = &object; o != &root; o = o->Parent()) {
        if (!o) return {};
        chain.push_back(o);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

std::string UnresolvedPath(const SceneObject& root, const Object* target) {
    if (const auto* object = dynamic_cast<const SceneObject*>(target)) return ObjectPath(root, *object);
    const auto* component = dynamic_cast<const Component*>(target);
    if (!component || !component->Type()) return {};
    const SceneObject& owner = component->Owner();
    std::string path = ObjectPath(root, owner);
    if (path.empty()) return {};
    const std::string& typeName = component->Type()->Name();
    // Counts the live components before this one that also match the type name, derived types
    // included. If a Sub derived from Base precedes a plain Base, the latter becomes "#Base[1]".
    int index = 0;
    for (const auto& c : owner.Components()) {
        if (c.get() == component) break;
        if (!c->IsDestroyRequested() && IsOfType(c->Type(), typeName)) ++index;
    }
    path += '#';
    path += typeName;
    if (index > 0) path += '[' + std::to_string(index) + ']';
    return path;
}

}  // namespace

std::string HandlePathOf(const SceneObject& root, const Object* target) {
    if (!target) return {};
    std::string path = UnresolvedPath(root, target);
    // A node after a same-named sibling, or a name holding '/' or '#', resolves elsewhere.
    if (path.empty() || ResolveHandlePath(root, path) != target) return {};
    return path;
}

Object* ResolveHandlePath(const SceneObject& root, std::string_view path) {
    const std::size_t hash = path.find('#');
    const std::string_view objectPart = path.substr(0, hash);
    // "#Type" and ".#Type" both mean a component of the root. An empty path resolves to the root
    // too, although HandlePathOf returns an empty one for "no path".
    SceneObject* object = (objectPart.empty() || objectPart == ".") ? const_cast<SceneObject*>(&root)
                                                                      : root.Find(objectPart);
    if (!object || hash == std::string_view::npos) return object;

    std::string_view typeName = path.substr(hash + 1);
    int index = 0;
    if (const std::size_t open = typeName.find('['); open != std::string_view::npos) {
        const std::string_view digits = typeName.substr(open + 1);
        // `digits` still includes the closing bracket, so the shortest valid form has two
        // characters, as in "0]".
        if (digits.size() < 2 || digits.back() != ']') return nullptr;
        // The number must fill the brackets: "[2x]", an overflowing value and a negative one are
        // all refused.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size() - 1, index);
        if (error != std::errc() || end != digits.data() + digits.size() - 1 || index < 0) return nullptr;
        typeName = typeName.substr(0, open);
    }
    for (const auto& c : object->Components()) {
        if (c->IsDestroyRequested() || !IsOfType(c->Type(), typeName)) continue;
        // The index counts down over matches, so 0 returns the first and 2 the third.
        if (index-- == 0) return c.get();
    }
    return nullptr;
}

}  // namespace engine
