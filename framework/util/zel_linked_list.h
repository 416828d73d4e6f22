#pragma once
// The in-house singly linked list: a head pointer only, so the tail and positions are found by
// walking. Elements compare with their own operator==. Nodes are shared with iterators, which
// read the live chain: elements inserted after an iterator's position are seen, and a node
// removed under an iterator stays valid for it.

#include "framework/util/iterator.h"
#include "framework/util/list_node.h"
#include "framework/util/zel_list.h"

#include <memory>
#include <utility>

namespace fw {

template <class T>
class ZelLinkedList : public IZelList<T>, public Iteratable<T> {
public:
    using Node = ListNode<T>;
    using NodePtr = std::shared_ptr<Node>;

    class LinkedListIterator : public fw::Iterator<T> {
    public:
        // On a non-empty list the iterator starts on a fresh sentinel whose next is the head.
        explicit LinkedListIterator(NodePtr head) : m_HeadNode(std::move(head)) {
            if (m_HeadNode) {
                m_CurrentNode = std::make_shared<Node>(T{});
                m_CurrentNode->Next(m_HeadNode);
            }
        }

        bool HasNext() override { return m_CurrentNode && m_CurrentNode->Next(); }

        T Next() override {
            if (!HasNext()) {
                return T{};
            }
            m_CurrentNode = m_CurrentNode->Next();
            return m_CurrentNode->Data();
        }

    private:
        NodePtr m_HeadNode;
        NodePtr m_CurrentNode;
    };

    ZelLinkedList() = default;
    ZelLinkedList(const ZelLinkedList&) = delete;
    ZelLinkedList& operator=(const ZelLinkedList&) = delete;

    const NodePtr& HeadNode() const { return m_HeadNode; }

    NodePtr TailNode() const {
        NodePtr tail = m_HeadNode;
        while (tail && tail->Next()) {
            tail = tail->Next();
        }
        return tail;
    }

    T HeadData() const { return m_HeadNode ? m_HeadNode->Data() : T{}; }

    T TailData() const {
        NodePtr tail = TailNode();
        return tail ? tail->Data() : T{};
    }

    bool IsEmpty() const { return !m_HeadNode; }

    void InsertHead(T data) {
        auto node = std::make_shared<Node>(std::move(data));
        node->Next(std::move(m_HeadNode));
        m_HeadNode = std::move(node);
    }

    void InsertTail(T data) {
        auto node = std::make_shared<Node>(std::move(data));
        if (!m_HeadNode) {
            m_HeadNode = std::move(node);
            return;
        }
        Node* last = m_HeadNode.get();
        while (last->Next()) {
            last = last->Next().get();
        }
        last->Next(std::move(node));
    }

    void RemoveHead() {
        if (m_HeadNode) {
            m_HeadNode = m_HeadNode->Next();
        }
    }

    // Removes the element at a 0-based position; an index of 0 or below removes the head.
    // False on an empty list or when the list is shorter than index + 1.
    bool RemoveAt(int index) {
        if (!m_HeadNode) {
            return false;
        }
        if (index <= 0) {
            RemoveHead();
            return true;
        }
        Node* before = m_HeadNode.get();
        for (int i = 1; i < index && before; ++i) {
            before = before->Next().get();
        }
        if (!before || !before->Next()) {
            return false;
        }
        before->Next(before->Next()->Next());
        return true;
    }

    // Removes the first element equal to `data`; false when there is none.
    bool Remove(const T& data) {
        Node* previous = nullptr;
        for (Node* node = m_HeadNode.get(); node; node = node->Next().get()) {
            if (node->Data() == data) {
                if (previous) {
                    previous->Next(node->Next());
                } else {
                    RemoveHead();
                }
                return true;
            }
            previous = node;
        }
        return false;
    }

    // The 0-based position of the first element equal to `data`; -1 when none.
    int Query(const T& data) const {
        int index = 0;
        for (const Node* node = m_HeadNode.get(); node; node = node->Next().get(), ++index) {
            if (node->Data() == data) {
                return index;
            }
        }
        return -1;
    }

    void Accept(IListVisitor<T>& visitor) override {
        auto iterator = Iterator();
        while (iterator->HasNext()) {
            visitor.Visit(iterator->Next());
        }
    }

    // An empty delegate visits nothing.
    void Accept(const ListVisitorDelegate<T>& visitor) override {
        if (!visitor) {
            return;
        }
        auto iterator = Iterator();
        while (iterator->HasNext()) {
            visitor(iterator->Next());
        }
    }

    std::unique_ptr<fw::Iterator<T>> Iterator() override {
        return std::make_unique<LinkedListIterator>(m_HeadNode);
    }

private:
    NodePtr m_HeadNode;
};

}  // namespace fw
