#pragma once
// Errors raised by the cipher toolbox where the callers are expected to catch them.

#include <stdexcept>
#include <string>

namespace fw {

// A cipher text that does not decode or decrypt, a key text too short for its key, malformed hex.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A required text was absent (null).
class ArgumentNullError : public std::invalid_argument {
public:
    ArgumentNullError() : std::invalid_argument("未将对象引用设置到对象的实例。") {}
};

}  // namespace fw
