#pragma once
// Digit grouping of a number's text.

#include <string>
#include <string_view>

namespace fw {

class BigIntHelper {
public:
    BigIntHelper() = delete;

    // Each character is copied; after it, when n characters follow with n >= 2 and n a multiple
    // of `offset`, a "," is added. The rule counts characters, not digits: "1234567" with offset 3
    // gives "1,234,567", "1234" with offset 1 gives "1,2,34", a leading "-" counts as one; an
    // offset of 0 adds no comma. Characters are code points of the UTF-8 text.
    static std::string Convert2CurrencyFormat(std::string_view msg, int offset);
};

}  // namespace fw
