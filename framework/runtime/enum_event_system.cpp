#include "framework/runtime/enum_event_system.h"

#include "framework/util/log.h"

namespace fw {

// One listener in a key's doubly linked list. Nodes are shared so that a send keeps the node it
// is calling (and the one it remembered) alive when a listener removes them; a removed node is
// marked unlisted and loses its links.
struct EnumEventSystem::Node {
    OnEvent listener;
    std::shared_ptr<Node> next;
    Node* prev = nullptr;
    bool listed = true;
};

// The listeners of one key. A key keeps its wrap after its last listener left.
class EnumEventSystem::ListenerWrap {
public:
    ~ListenerWrap() { Clear(); }

    const std::shared_ptr<Node>& First() const { return m_First; }

    bool Contains(const OnEvent& fun) const {
        for (Node* n = m_First.get(); n; n = n->next.get()) {
            if (n->listener == fun) return true;
        }
        return false;
    }

    void Append(const OnEvent& fun) {
        auto node = std::make_shared<Node>();
        node->listener = fun;
        node->prev = m_Last;
        if (m_Last) m_Last->next = node;
        else m_First = node;
        m_Last = node.get();
    }

    void RemoveFirst(const OnEvent& fun) {
        for (std::shared_ptr<Node> n = m_First; n; n = n->next) {
            if (n->listener == fun) {
                Unlink(n);
                return;
            }
        }
    }

    // Unlinks every node front to back (iteratively, so long lists never recurse).
    void Clear() {
        while (m_First) {
            const std::shared_ptr<Node> n = m_First;
            Unlink(n);
        }
    }

private:
    void Unlink(const std::shared_ptr<Node>& n) {
        if (n->next) n->next->prev = n->prev;
        else m_Last = n->prev;
        if (n->prev) n->prev->next = n->next;
        else m_First = n->next;
        n->next.reset();
        n->prev = nullptr;
        n->listed = false;
    }

    std::shared_ptr<Node> m_First;
    Node* m_Last = nullptr;
};

EnumEventSystem::EnumEventSystem() { m_AllListenerMap.reserve(50); }

EnumEventSystem::~EnumEventSystem() = default;

bool EnumEventSystem::Contains(int key, const OnEvent& fun) {
    auto& wrap = m_AllListenerMap[key];
    if (!wrap) wrap = std::make_unique<ListenerWrap>();
    return wrap->Contains(fun);
}

void EnumEventSystem::Append(int key, const OnEvent& fun) { m_AllListenerMap[key]->Append(fun); }

void EnumEventSystem::RefuseSecond(const std::string& keyText) {
    Log::Log_FrameWork("Already Register Same Event:" + keyText);
}

void EnumEventSystem::UnRegisterValue(int key, const OnEvent& fun) {
    const auto it = m_AllListenerMap.find(key);
    if (it != m_AllListenerMap.end()) it->second->RemoveFirst(fun);
}

bool EnumEventSystem::SendValue(int key, EventParams param) {
    const auto it = m_AllListenerMap.find(key);
    if (it == m_AllListenerMap.end()) return false;
    std::shared_ptr<Node> node = it->second->First();
    while (node) {
        const std::shared_ptr<Node> remembered = node->next;
        node->listener(key, param);
        if (node->listed) {
            node = node->next;
        } else if (remembered && remembered->listed) {
            node = remembered;  // the listener removed itself: go on with its old successor
        } else {
            node = nullptr;  // its old successor left too: nothing unsubscribed is called
        }
    }
    return true;
}

void EnumEventSystem::OnCacheReset() {
    // Keys are dropped only after their nodes are unlinked, so a send under way stops cleanly.
    for (auto& [key, wrap] : m_AllListenerMap) wrap->Clear();
    m_AllListenerMap.clear();
}

}  // namespace fw
