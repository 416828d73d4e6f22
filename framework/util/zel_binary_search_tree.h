#pragma once
// Unbalanced binary search tree of scored items: smaller scores to the left, equal or larger to
// the right, never rebalanced. It does not own its items (non-owning pointers; each item must
// outlive its stay in the tree). Nodes are shared with iterators, so a node removed while an
// iterator holds it stays valid for that iterator. One thread uses a tree.

#include "framework/util/iterator.h"
#include "framework/util/null_reference_error.h"
#include "framework/util/zel_stack.h"

#include <concepts>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace fw {

class IBinarySearchTreeElement {
public:
    virtual ~IBinarySearchTreeElement() = default;
    virtual float SortScore() const = 0;
};

template <class T>
class ZelBinarySearchTree : public Iteratable<T*> {
public:
    enum class eNodeType : int32_t {
        kLeft = 0,   // the parent's left child
        kRight = 1,  // the parent's right child
        kRoot = 2,   // the root, no parent
    };

    class Node {
    public:
        explicit Node(T* data) : m_Data(data) {}
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        // Releases the subtree without recursing once per level (a tree of sorted input is as
        // deep as it is large). Subtrees still held elsewhere are left to their holders.
        ~Node() {
            std::vector<std::shared_ptr<Node>> pending;
            TakeChildren(*this, pending);
            while (!pending.empty()) {
                std::shared_ptr<Node> node = std::move(pending.back());
                pending.pop_back();
                if (node.use_count() == 1) {
                    TakeChildren(*node, pending);
                }
            }
        }

        bool IsLeaf() const { return !LeftChild && !RightChild; }
        // The parent node (non-owning; the parent owns this node), null for the root.
        Node* Parent() const { return m_Parent; }
        eNodeType NodeType() const { return m_NodeType; }
        void SetParent(Node* parent, eNodeType nodeType) {
            m_Parent = parent;
            m_NodeType = nodeType;
        }
        float SortScore() const { return m_Data->SortScore(); }
        T* Data() const { return m_Data; }

        std::shared_ptr<Node> LeftChild;
        std::shared_ptr<Node> RightChild;

    private:
        static void TakeChildren(Node& node, std::vector<std::shared_ptr<Node>>& pending) {
            if (node.LeftChild) {
                pending.push_back(std::move(node.LeftChild));
            }
            if (node.RightChild) {
                pending.push_back(std::move(node.RightChild));
            }
        }

        Node* m_Parent = nullptr;
        eNodeType m_NodeType = eNodeType::kRoot;
        T* m_Data;
    };

    using DataVisitor = std::function<void(T*)>;

    class BinarySearchTreeIterator : public fw::Iterator<T*> {
    public:
        explicit BinarySearchTreeIterator(std::shared_ptr<Node> head)
            : m_HeadNode(head), m_Current(std::move(head)) {}

        bool HasNext() override { return m_Current || !m_Stack.IsEmpty(); }

        // One in-order step: the next item in ascending score; null when nothing is left.
        T* Next() override {
            while (m_Current) {
                m_Stack.Push(m_Current);
                m_Current = m_Current->LeftChild;
            }
            std::shared_ptr<Node> node = m_Stack.Pop();
            if (!node) {
                return nullptr;
            }
            m_Current = node->RightChild;
            return node->Data();
        }

    private:
        std::shared_ptr<Node> m_HeadNode;
        std::shared_ptr<Node> m_Current;
        ZelStack<std::shared_ptr<Node>> m_Stack;
    };

    ZelBinarySearchTree() = default;
    ZelBinarySearchTree(const ZelBinarySearchTree&) = delete;
    ZelBinarySearchTree& operator=(const ZelBinarySearchTree&) = delete;

    // The root, null when empty (non-owning).
    Node* HeadNode() const { return m_HeadNode.get(); }

    void Insert(T* item) {
        if (item == nullptr) {
            throw NullReferenceError("BinarySearchTree Not Support Insert Null Object");
        }
        auto node = std::make_shared<Node>(item);
        if (!m_HeadNode) {
            m_HeadNode = std::move(node);
            return;
        }
        const float score = item->SortScore();
        Node* parent = m_HeadNode.get();
        for (;;) {
            const bool left = score < parent->SortScore();
            std::shared_ptr<Node>& link = left ? parent->LeftChild : parent->RightChild;
            if (!link) {
                node->SetParent(parent, left ? eNodeType::kLeft : eNodeType::kRight);
                link = std::move(node);
                return;
            }
            parent = link.get();
        }
    }

    // Inserts the items in order; a null item throws at its turn and the ones before it stay.
    void Insert(std::span<T* const> items) {
        for (T* item : items) {
            Insert(item);
        }
    }

    // From `start` down the search path: the first node whose item equals `item` (the item's
    // operator== when it has one, else identity). Null for a null item or when none; the node
    // is valid while it stays in the tree.
    Node* Find(Node* start, const T* item) const {
        if (item == nullptr) {
            return nullptr;
        }
        const float score = item->SortScore();
        for (Node* node = start; node;) {
            if (SameItem(node->Data(), item)) {
                return node;
            }
            node = (score < node->SortScore() ? node->LeftChild : node->RightChild).get();
        }
        return nullptr;
    }

    // Removes the first node on the item's search path that holds it; the in-order sequence of
    // the other items is unchanged. A missing item writes "Not Find DeleteNode" to stdout.
    void Remove(const T* item) {
        if (item == nullptr) {
            return;
        }
        Node* found = Find(m_HeadNode.get(), item);
        if (!found) {
            std::fputs("Not Find DeleteNode\n", stdout);
            return;
        }
        std::shared_ptr<Node>& link = LinkOf(*found);
        std::shared_ptr<Node> removed = link;  // keeps the node alive while it is unlinked
        std::shared_ptr<Node> left = std::move(removed->LeftChild);
        std::shared_ptr<Node> right = std::move(removed->RightChild);
        std::shared_ptr<Node> replacement = right ? right : left;
        if (replacement) {
            replacement->SetParent(removed->Parent(), removed->NodeType());
        }
        link = replacement;
        if (right && left) {
            Node* smallest = GetMinNode(right.get());
            left->SetParent(smallest, eNodeType::kLeft);
            smallest->LeftChild = std::move(left);
        }
    }

    // Calls `visitor` with every item in ascending score (equal scores in insertion order).
    void Accept(const DataVisitor& visitor) {
        if (!visitor) {
            return;
        }
        BinarySearchTreeIterator iterator(m_HeadNode);
        while (iterator.HasNext()) {
            visitor(iterator.Next());
        }
    }

    std::unique_ptr<fw::Iterator<T*>> Iterator() override {
        return std::make_unique<BinarySearchTreeIterator>(m_HeadNode);
    }

    // The leftmost node under `node` (the node itself without a left child); `node` is not null.
    static Node* GetMinNode(Node* node) {
        while (node->LeftChild) {
            node = node->LeftChild.get();
        }
        return node;
    }

private:
    static bool SameItem(const T* stored, const T* item) {
        if constexpr (std::equality_comparable<T>) {
            return *stored == *item;
        } else {
            return stored == item;
        }
    }

    // The link that holds `node`: the root pointer or one of its parent's child links.
    std::shared_ptr<Node>& LinkOf(Node& node) {
        switch (node.NodeType()) {
            case eNodeType::kLeft:
                return node.Parent()->LeftChild;
            case eNodeType::kRight:
                return node.Parent()->RightChild;
            case eNodeType::kRoot:
                break;
        }
        return m_HeadNode;
    }

    std::shared_ptr<Node> m_HeadNode;
};

}  // namespace fw
