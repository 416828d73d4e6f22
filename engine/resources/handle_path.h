#pragma once
// How a template names one of its own objects or components: a path relative to the template's
// root. "." is the root; "Content/Icon" is the first child "Content" then its first child "Icon";
// "#Type" after an object's path names its first component of that registered type (or of a type
// derived from it), "#Type[n]" the n-th (counting from 0): ".#Mover", "Content/Icon#Image[1]".
// Node names holding '/' or '#' cannot be named.

#include <string>
#include <string_view>

namespace engine {

class Object;
class SceneObject;

// The path of `target` (an object or a component in the subtree of `root`), or empty when it lies
// outside, has no registered type, or cannot be reached because an earlier sibling has its name.
std::string HandlePathOf(const SceneObject& root, const Object* target);

// The object or component at `path` below `root`, or nullptr.
Object* ResolveHandlePath(const SceneObject& root, std::string_view path);

}  // namespace engine
