#pragma once

#include <stdexcept>

namespace fw {

// A composite format string or a number format specifier that cannot be applied: bad syntax, an
// argument index past the arguments, or a specifier the value's type does not take.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace fw
