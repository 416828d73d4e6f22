#pragma once
// The closed registry of type names that JSON "$type" members may carry. Only registered names
// are ever turned into objects; a name from a file that is not registered fails the read.
// Registration happens at start-up, before reads; lookups are safe from any thread.

#include "framework/runtime/json_value.h"

#include "engine/core/field_table.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace fw {

// One name per type, one type per name, across every base.
class JsonTypeNames {
public:
    // False (and an error logged) when the type or the name is already taken by another pairing;
    // true when added or already present as the same pairing.
    static bool Add(std::type_index type, const std::string& name);
    // Null when the type has no name. The text lives as long as the process.
    static const std::string* Find(std::type_index type);
};

// The registered types that members declared as pointers to `Base` may hold.
template <class Base>
class JsonDerivedTypes {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Base>()> create;
        // Reads or writes the members of the derived type (not the "$type" member).
        std::function<void(const JsonValue&, Base&)> read;
        std::function<void(const Base&, JsonValue&)> write;
        // Copies the members of the derived type from the first object into the second.
        std::function<void(const Base&, Base&, const engine::CloneMap&)> copy;
    };

    static void Add(Entry entry) {
        std::lock_guard lock(Mutex());
        Entries().push_back(std::make_unique<Entry>(std::move(entry)));
    }
    // Entries live as long as the process; null when not registered.
    static const Entry* FindByName(std::string_view name) {
        std::lock_guard lock(Mutex());
        for (const auto& entry : Entries()) {
            if (entry->name == name) return entry.get();
        }
        return nullptr;
    }
    static const Entry* FindByType(std::type_index type) {
        std::lock_guard lock(Mutex());
        for (const auto& entry : Entries()) {
            if (entry->type == type) return entry.get();
        }
        return nullptr;
    }

private:
    static std::vector<std::unique_ptr<Entry>>& Entries() {
        static std::vector<std::unique_ptr<Entry>> entries;
        return entries;
    }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
};

}  // namespace fw
