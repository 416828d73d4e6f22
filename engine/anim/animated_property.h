#pragma once
// Animated properties: how a clip track's name ("position", "Image.fillAmount", ...) reaches a
// value on an object. A property is read and written as up to four floats (Vector4).
//
// Built in:
//   "position"  local position (x y z)       "scale"   local scale (x y z)
//   "rotation"  local Euler angles, degrees   "active"  the object's own active flag (x >= 0.5)
//   "Type.field"  the numeric, boolean, vector or colour field `field` of the object's first
//                 component of type `Type` (or derived from it), through its field table.
//   "anchoredPosition", "sizeDelta"  of the object's RectTransform (x y)
//   "color"     r g b a of the object's graphic (Image, Text, ...) or sprite renderer
//   "alpha"     the object's canvas group alpha when it has a group, else the a of that colour
// Modules may register more (Register).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;

// One bound property. `target` is the object written (a component or the scene object itself):
// once it is freed the access is dead and must not be called.
struct PropertyAccess {
    Ref<Object> target;
    std::function<Vector4()> get;
    std::function<void(const Vector4&)> set;
    bool IsAlive() const { return target.IsAlive(); }
};

// Binds a property on an object, or nullopt when the object has nothing it could animate.
using PropertyBinder = std::function<std::optional<PropertyAccess>(SceneObject&)>;

namespace animated_properties {

// Adds a way to animate `name`. Of several binders of one name the newest is tried first and the
// first that binds wins. Main thread only; registration is explicit (module start-up or tests).
void Register(std::string name, PropertyBinder binder);
// Binds `name` on `object`, or nullopt when no binder fits.
std::optional<PropertyAccess> Bind(SceneObject& object, std::string_view name);

}  // namespace animated_properties

}  // namespace engine
