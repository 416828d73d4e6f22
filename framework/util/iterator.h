#pragma once
// Forward iteration contracts shared by the in-house list and search tree.

#include <memory>

namespace fw {

template <class T>
class Iterator {
public:
    virtual ~Iterator() = default;
    virtual bool HasNext() = 0;
    // Advances and returns the element; the default value when nothing is left.
    virtual T Next() = 0;
};

template <class T>
class Iteratable {
public:
    virtual ~Iteratable() = default;
    // A new iterator positioned before the first element; the caller owns it.
    virtual std::unique_ptr<fw::Iterator<T>> Iterator() = 0;
};

}  // namespace fw
