/*
 * Holds the pairing of C++ types and names in two maps, one per direction, behind one mutex. Add
 * looks in both maps before it writes to either, so a refused pairing leaves them unchanged.
 */
#include "framework/runtime/json_type_registry.h"

#include "engine/core/log.h"

#include <map>

namespace fw {

namespace {

struct NameTable {
    std::mutex mutex;
    // Find hands out a raw pointer to this string after the lock is released, so an entry must not
    // be erased or replaced.
    std::map<std::type_index, std::unique_ptr<const std::string>> byType;
    std::map<std::string, std::type_index, std::less<>> byName;
};

NameTable& Table() {
    static NameTable table;
    return table;
}

}  // namespace

bool JsonTypeNames::Add(std::type_index type, const std::string& name) {
    NameTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto byType = table.byType.find(type);
    auto byName = table.byName.find(name);
    if (byType != table.byType.end() || byName != table.byName.end()) {
        // With type A stored as "a", adding A as "a" again succeeds, while A as "b" or B as "a"
        // fails.
        if (byType != table.byType.end() && byName != table.byName.end() && byName->second == type) return true;
        engine::log::Error("json type name '{}' clashes with an earlier registration", name);
        return false;
    }
    table.byType.emplace(type, std::make_unique<const std::string>(name));
    table.byName.emplace(name, type);
    return true;
}

const std::string* JsonTypeNames::Find(std::type_index type) {
    NameTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.byType.find(type);
    return it == table.byType.end() ? nullptr : it->second.get();
}

}  // namespace fw
