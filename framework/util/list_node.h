#pragma once
// One node of the in-house singly linked list. A node shares ownership of the node after it, so
// an iterator that holds a node keeps the rest of its chain alive even when the list drops it.

#include <memory>
#include <utility>

namespace fw {

template <class T>
class ListNode {
public:
    explicit ListNode(T data) : m_Data(std::move(data)) {}
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    // Releases the chain after this node one node at a time, so a long list does not recurse
    // once per node.
    ~ListNode() {
        std::shared_ptr<ListNode> next = std::move(m_Next);
        while (next && next.use_count() == 1) {
            next = std::move(next->m_Next);
        }
    }

    const T& Data() const { return m_Data; }
    T& Data() { return m_Data; }
    void Data(T data) { m_Data = std::move(data); }

    const std::shared_ptr<ListNode>& Next() const { return m_Next; }
    void Next(std::shared_ptr<ListNode> next) { m_Next = std::move(next); }

private:
    T m_Data;
    std::shared_ptr<ListNode> m_Next;
};

}  // namespace fw
