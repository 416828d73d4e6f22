/*
 * Resolves fields along the chain of base types and maps type names to TypeInfo objects behind a
 * mutex. The map holds bare pointers, so a registered TypeInfo must outlive later lookups.
 */
#include "engine/core/field_table.h"

#include <map>
#include <mutex>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

std::unique_ptr<Component> TypeInfo::Create() const { return m_Create ? m_Create() : nullptr; }

std::vector<const FieldInfo<Component>*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo<Component>*> out;
    // Recursion puts base fields first: a type based on Behaviour lists "enabled" before its own.
    if (m_Base) out = m_Base->AllFields();
    for (const auto& f : m_Table.Fields()) out.push_back(&f);
    return out;
}

const FieldInfo<Component>* TypeInfo::FindField(std::string_view name) const {
    // Starts at the most derived table, so a repeated name hides the base's field, while AllFields
    // lists both.
    for (const TypeInfo* t = this; t; t = t->m_Base) {
        if (const auto* f = t->m_Table.Find(name)) return f;
    }
    return nullptr;
}

namespace {
// Transform is known from the start: every node of a template has one.
struct Registry {
    Registry() { types.emplace(Transform::StaticType().Name(), &Transform::StaticType()); }
    std::mutex mutex;
    std::map<std::string, const TypeInfo*, std::less<>> types;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

void TypeRegistry::Register(const TypeInfo& type) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // emplace keeps the first entry: the same TypeInfo again changes nothing, another under that
    // name is logged and dropped.
    auto [it, added] = r.types.emplace(type.Name(), &type);
    if (!added && it->second != &type) log::Error("Component type {} registered twice", type.Name());
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.types.find(name);
    return it == r.types.end() ? nullptr : it->second;
}

}  // namespace engine
