/*
 * Turns a property name and an object into a pair of closures that read and write the value as a
 * Vector4. Bind walks a shared list of named binders from newest to oldest; a binder returns an
 * access or declines with nullopt, which passes the turn to the next entry of that name. When none
 * binds, a dotted name is tried as a component type and field, which goes through the field table
 * and JSON. The closures hold raw pointers, so a caller checks that the access is alive before
 * each call.
 */
#include "engine/anim/animated_property.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/keyframe.h"
#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::animated_properties {
namespace {

// Names need not be unique: "color" and "alpha" occur several times in the built-in list. The
// position in the list is what ranks entries of one name, and the last one is tried first.
struct Entry {
    std::string name;
    PropertyBinder binder;
};

// Serves position, scale and rotation alike through the member pointers. The w component reads as
// 0 and is dropped on writing.
PropertyAccess TransformAccess(Transform& t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3)) {
    Transform* tr = &t;
    return {Ref<Object>(tr), [tr, get] {
                const Vector3 v = (tr->*get)();
                return Vector4{v.x, v.y, v.z, 0};
            },
            [tr, set](const Vector4& v) { (tr->*set)({v.x, v.y, v.z}); }};
}

// A two-component property of the object's first component of type T.
template <class T>
void AddVector2Binder(std::vector<Entry>& e, std::string name, Vector2 (T::*get)() const, void (T::*set)(Vector2)) {
    // An object without a T makes the binder decline rather than fail, so an older entry of the
    // same name still gets its chance.
    e.push_back({std::move(name), [get, set](SceneObject& o) -> std::optional<PropertyAccess> {
                     T* c = o.GetComponent<T>();
                     if (!c) return std::nullopt;
                     return PropertyAccess{Ref<Object>(c),
                                           [c, get] {
                                               const Vector2 v = (c->*get)();
                                               return Vector4{v.x, v.y, 0, 0};
                                           },
                                           [c, set](const Vector4& v) { (c->*set)({v.x, v.y}); }};
                 }});
}

// "color" (r g b a) and "alpha" (the colour's a) of the object's first component of type T.
template <class T>
void AddColorBinders(std::vector<Entry>& e, Color (T::*get)() const, void (T::*set)(Color)) {
    e.push_back({"color", [get, set](SceneObject& o) -> std::optional<PropertyAccess> {
                     T* c = o.GetComponent<T>();
                     if (!c) return std::nullopt;
                     return PropertyAccess{Ref<Object>(c),
                                           [c, get] {
                                               const Color v = (c->*get)();
                                               return Vector4{v.r, v.g, v.b, v.a};
                                           },
                                           [c, set](const Vector4& v) { (c->*set)({v.x, v.y, v.z, v.w}); }};
                 }});
    // The alpha is copied into all four components on reading, but only x counts on writing.
    e.push_back({"alpha", [get, set](SceneObject& o) -> std::optional<PropertyAccess> {
                     T* c = o.GetComponent<T>();
                     if (!c) return std::nullopt;
                     return PropertyAccess{Ref<Object>(c),
                                           [c, get] {
                                               const float a = (c->*get)().a;
                                               return Vector4{a, a, a, a};
                                           },
                                           [c, get, set](const Vector4& v) {
                                               // The colour is read again at each write, not kept
                                               // from bind time, so the r, g and b that a "color"
                                               // track sets in the meantime survive.
                                               Color colour = (c->*get)();
                                               colour.a = v.x;
                                               (c->*set)(colour);
                                           }};
                 }});
}

std::vector<Entry> BuiltIns() {
    std::vector<Entry> e;
    e.push_back({"position", [](SceneObject& o) -> std::optional<PropertyAccess> {
                     return TransformAccess(o.GetTransform(), &Transform::LocalPosition, &Transform::SetLocalPosition);
                 }});
    e.push_back({"scale", [](SceneObject& o) -> std::optional<PropertyAccess> {
                     return TransformAccess(o.GetTransform(), &Transform::LocalScale, &Transform::SetLocalScale);
                 }});
    e.push_back({"rotation", [](SceneObject& o) -> std::optional<PropertyAccess> {
                     return TransformAccess(o.GetTransform(), &Transform::LocalEulerAngles,
                                            &Transform::SetLocalEulerAngles);
                 }});
    // A flag has no values in between, so an interpolated one switches at the threshold: 0.49
    // makes the object inactive, 0.5 makes it active.
    e.push_back({"active", [](SceneObject& o) -> std::optional<PropertyAccess> {
                     SceneObject* obj = &o;
                     return PropertyAccess{Ref<Object>(obj),
                                           [obj] {
                                               const float a = obj->ActiveSelf() ? 1.0f : 0.0f;
                                               return Vector4{a, a, a, a};
                                           },
                                           [obj](const Vector4& v) { obj->SetActive(v.x >= 0.5f); }};
                 }});
    AddVector2Binder<RectTransform>(e, "anchoredPosition", &RectTransform::AnchoredPosition,
                                    &RectTransform::SetAnchoredPosition);
    AddVector2Binder<RectTransform>(e, "sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
    AddColorBinders<SpriteRenderer>(e, &SpriteRenderer::GetColor, &SpriteRenderer::SetColor);
    // Added after the sprite renderer's binders, so an object with both components has its graphic
    // animated.
    AddColorBinders<Graphic>(e, &Graphic::GetColor, &Graphic::SetColor);
    // Tried before the graphic's: a group's alpha fades the whole subtree.
    e.push_back({"alpha", [](SceneObject& o) -> std::optional<PropertyAccess> {
                     CanvasGroup* g = o.GetComponent<CanvasGroup>();
                     if (!g) return std::nullopt;
                     return PropertyAccess{Ref<Object>(g),
                                           [g] {
                                               const float a = g->Alpha();
                                               return Vector4{a, a, a, a};
                                           },
                                           [g](const Vector4& v) { g->SetAlpha(v.x); }};
                 }});
    return e;
}

// The list is filled with the built-ins on the first call, whoever makes it. A binder added
// through Register therefore always comes after them and takes precedence over a built-in of the
// same name.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries = BuiltIns();
    return entries;
}

// Walks from the type itself up through its bases, so a component also answers to the name of a
// type it derives from. A null type matches nothing.
bool IsOfType(const TypeInfo* type, std::string_view name) {
    for (; type; type = type->Base()) {
        if (type->Name() == name) return true;
    }
    return false;
}

// "Type.field": the field through its table, written back in the shape it was read in.
std::optional<PropertyAccess> BindField(SceneObject& o, std::string_view typeName, std::string_view fieldName) {
    for (const auto& owned : o.Components()) {
        Component* c = owned.get();
        // Components already marked for destruction are passed over, so a live one of the same
        // type can be bound instead.
        if (c->IsDestroyRequested() || !IsOfType(c->Type(), typeName)) continue;
        // The field is looked up on the component's actual type, not on the type named. The first
        // matching component decides: if it lacks the field, later ones are not tried.
        const FieldInfo<Component>* field = c->Type()->FindField(fieldName);
        if (!field) return std::nullopt;
        nlohmann::json shape;
        // Writes the present value out once, just to learn its JSON shape. A boolean, a number or
        // an array of one to four elements that starts with a number can be animated; strings,
        // objects and longer arrays are refused.
        field->write(*c, shape, nullptr);
        const bool isBool = shape.is_boolean();
        // From here on a size of 0 stands for a plain number, since the check below refuses an
        // empty array.
        const std::size_t size = shape.is_array() ? shape.size() : 0;
        if (!isBool && !shape.is_number() && !(size >= 1 && size <= 4 && shape[0].is_number())) return std::nullopt;
        auto get = [c, field, isBool] {
            nlohmann::json j;
            field->write(*c, j, nullptr);
            if (isBool) {
                const float b = j.get<bool>() ? 1.0f : 0.0f;
                return Vector4{b, b, b, b};
            }
            return ReadAnimValue(j);
        };
        // Rebuilds the shape found at bind time, so the field's reader gets the form its writer
        // produced. With a size of 2, the value (3, 4, 0, 0) becomes [3, 4].
        auto set = [c, field, isBool, size](const Vector4& v) {
            nlohmann::json j;
            if (isBool) {
                j = v.x >= 0.5f;
            } else if (size == 0) {
                j = v.x;
            } else {
                const float parts[4] = {v.x, v.y, v.z, v.w};
                j = nlohmann::json::array();
                for (std::size_t i = 0; i < size; ++i) j.push_back(parts[i]);
            }
            field->read(*c, j, nullptr);
        };
        return PropertyAccess{Ref<Object>(c), std::move(get), std::move(set)};
    }
    return std::nullopt;
}

}  // namespace

void Register(std::string name, PropertyBinder binder) { Registry().push_back({std::move(name), std::move(binder)}); }

std::optional<PropertyAccess> Bind(SceneObject& object, std::string_view name) {
    const auto& entries = Registry();
    // For "alpha" on an object with a graphic but no canvas group, the group's entry is tried
    // first and declines, then the graphic's entry binds. A binder must not call Register, because
    // growing the vector would invalidate these iterators.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->name != name) continue;
        if (auto access = it->binder(object)) return access;
    }
    // Splits at the first dot: "Image.fillAmount" gives the type "Image" and the field
    // "fillAmount". A name that starts with a dot has no type and is refused.
    const auto dot = name.find('.');
    if (dot != std::string_view::npos && dot > 0) {
        // Covers exceptions thrown while binding, such as from the trial write of the field. Those
        // thrown later by the returned closures reach their caller.
        try {
            return BindField(object, name.substr(0, dot), name.substr(dot + 1));
        } catch (const std::exception& e) {
            log::Warning("Cannot animate \"{}\" on {}: {}", name, object.Path(), e.what());
        }
    }
    return std::nullopt;
}

}  // namespace engine::animated_properties
