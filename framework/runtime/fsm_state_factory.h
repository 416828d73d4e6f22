#pragma once
// Makes the states of FSMStateMachine<T> on demand from creators registered under integer keys
// (integers or enumeration values), and caches them unless told to make a new one on every
// request. The factory shares its cached states with the machines that run them. One thread.

#include "framework/runtime/fsm_key.h"
#include "framework/runtime/fsm_state.h"
#include "framework/util/log.h"

#include "engine/core/log.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace fw {

template <class T>
class FSMStateFactory {
public:
    using StatePtr = std::shared_ptr<FSMState<T>>;
    // Makes a new state; an empty function is a missing creator.
    using StateCreator = std::function<StatePtr()>;

    explicit FSMStateFactory(bool alwaysCreate = false) : m_AlwaysCreate(alwaysCreate) {}

    // An empty creator writes "Can not register null State Creator." to the error log and
    // registers nothing. A key holds one creator: a second one raises std::invalid_argument.
    template <FSMKey K>
    void RegisterCreator(K key, StateCreator creator) {
        if (!creator) {
            engine::log::Error("Can not register null State Creator.");
            return;
        }
        if (!m_CreatorMap) m_CreatorMap.emplace();
        if (!m_CreatorMap->try_emplace(FSMKeyToInt(key), std::move(creator)).second) {
            throw std::invalid_argument("a State Creator is already registered for: " + FSMKeyText(key));
        }
    }

    template <FSMKey K>
    void UnRegisterCreator(K key) {
        if (m_CreatorMap) m_CreatorMap->erase(FSMKeyToInt(key));
    }

    // Caches `state` under the key; nothing for no state or a key already cached.
    template <FSMKey K>
    void RegisterState(K key, StatePtr state) {
        if (!state) return;
        m_StateCache.try_emplace(FSMKeyToInt(key), std::move(state));
    }

    // With `forceCreate` or always-create: a new, uncached state from the key's creator.
    // Otherwise the cached state, else a new one that is cached. None when no creator exists; a
    // warning "Not Find State Creator For: <key>" when creators exist but not for this key.
    template <FSMKey K>
    StatePtr GetState(K key, bool forceCreate = false) {
        const int id = FSMKeyToInt(key);
        const bool cache = !forceCreate && !m_AlwaysCreate;
        if (cache) {
            if (StatePtr cached = GetStateFromCache(id)) return cached;
        }
        if (!m_CreatorMap) return nullptr;
        auto found = m_CreatorMap->find(id);
        if (found == m_CreatorMap->end()) {
            Log::w("Not Find State Creator For: " + FSMKeyText(key));
            return nullptr;
        }
        StatePtr state = found->second();
        if (cache && state) m_StateCache.emplace(id, state);
        return state;
    }

    template <FSMKey K>
    StatePtr GetStateFromCache(K key) const {
        auto found = m_StateCache.find(FSMKeyToInt(key));
        return found == m_StateCache.end() ? nullptr : found->second;
    }

private:
    bool m_AlwaysCreate;
    std::map<int, StatePtr> m_StateCache;
    // Absent until the first registration: a factory that never had creators warns about none.
    std::optional<std::map<int, StateCreator>> m_CreatorMap;
};

}  // namespace fw
