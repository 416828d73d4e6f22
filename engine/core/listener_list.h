#pragma once
// ListenerList<A...>: an ordered list of delegates with value semantics. Invoke walks the list as
// it stood when the call began: listeners added or removed during a call take effect for the next
// one. Copy-on-write, so an invoke costs no allocation. Main thread only.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/delegate.h"

namespace engine {

template <class... A>
class ListenerList {
public:
    using Listener = Delegate<void(A...)>;

    void Add(Listener l) { Edit().push_back(std::move(l)); }
    // Adds unless an equal delegate is listed; returns false when refused.
    bool AddUnique(const Listener& l) {
        if (Contains(l)) return false;
        Add(l);
        return true;
    }
    // Removes the last equal delegate, as the original's "-=" did; false when none was listed.
    bool Remove(const Listener& l) {
        if (!m_List) return false;
        auto& v = *m_List;
        for (auto it = v.rbegin(); it != v.rend(); ++it) {
            if (*it == l) {
                auto& e = Edit();
                e.erase(e.begin() + (std::distance(it, v.rend()) - 1));
                return true;
            }
        }
        return false;
    }
    bool Contains(const Listener& l) const {
        return m_List && std::find(m_List->begin(), m_List->end(), l) != m_List->end();
    }
    void Clear() { m_List.reset(); }
    std::size_t Count() const { return m_List ? m_List->size() : 0; }
    bool Empty() const { return Count() == 0; }

    void Invoke(A... args) const {
        if (!m_List) return;
        const std::shared_ptr<const std::vector<Listener>> snapshot = m_List;
        for (const Listener& l : *snapshot) l(args...);
    }
    void operator()(A... args) const { Invoke(args...); }

    // The listeners as they stand now (a snapshot).
    std::shared_ptr<const std::vector<Listener>> Snapshot() const { return m_List; }

private:
    std::vector<Listener>& Edit() {
        if (!m_List) {
            m_List = std::make_shared<std::vector<Listener>>();
        } else if (m_List.use_count() > 1) {
            m_List = std::make_shared<std::vector<Listener>>(*m_List);
        }
        return *std::const_pointer_cast<std::vector<Listener>>(m_List);
    }
    std::shared_ptr<const std::vector<Listener>> m_List;
};

}  // namespace engine
