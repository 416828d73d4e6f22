#pragma once
// Thrown when a collection is asked to store a null item or a null array of items.

#include <stdexcept>

namespace fw {

class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace fw
