#pragma once
// The template form of a live subtree, written through the same field tables that load and copy
// it: a debug dump of any object, and the reverse of Template::Build. Handles to objects and
// components inside the subtree become paths relative to `root`; handles that point outside it
// (or to nothing) are written as null. Components whose type has no field table are left out,
// with a warning. Main thread only.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;

// Members in the order Template::Build documents them, fields in table order.
nlohmann::ordered_json WriteTemplate(const SceneObject& root);
// WriteTemplate as text, indented by `indent` spaces (-1: one line).
std::string DumpTemplate(const SceneObject& root, int indent = 2);

}  // namespace engine
