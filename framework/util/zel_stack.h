#pragma once
// Stack on the in-house linked list; the list is created by the first Push.

#include "framework/util/zel_linked_list.h"

#include <memory>
#include <utility>

namespace fw {

template <class T>
class ZelStack {
public:
    void Push(T data) {
        if (!m_List) {
            m_List = std::make_unique<ZelLinkedList<T>>();
        }
        m_List->InsertHead(std::move(data));
    }

    // The top element, removed; the default value when empty.
    T Pop() {
        if (IsEmpty()) {
            return T{};
        }
        T data = m_List->HeadData();
        m_List->RemoveHead();
        return data;
    }

    T Top() const { return IsEmpty() ? T{} : m_List->HeadData(); }

    bool IsEmpty() const { return !m_List || m_List->IsEmpty(); }

private:
    std::unique_ptr<ZelLinkedList<T>> m_List;
};

}  // namespace fw
