/*
 * Lets a caller receive a list's elements one at a time, through either a visitor object or a
 * plain callable, with an Accept overload for each.
 */
#pragma once
// Visitor contracts of the in-house list.

#include <functional>

namespace fw {

template <class T>
class IListVisitor {
public:
    virtual ~IListVisitor() = default;
    virtual void Visit(const T& data) = 0;
};

template <class T>
using ListVisitorDelegate = std::function<void(const T&)>;

template <class T>
class IZelList {
public:
    virtual ~IZelList() = default;
    virtual void Accept(IListVisitor<T>& visitor) = 0;
    virtual void Accept(const ListVisitorDelegate<T>& visitor) = 0;
};

}  // namespace fw
