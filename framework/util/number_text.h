#pragma once
// Text of numbers and other format arguments, in the invariant culture, as the original runtime
// wrote them:
// - default text: integers in plain digits; float to 7 significant digits and double to 15, in
//   fixed notation for decimal exponents -5 < e < the digit count, else "1.234568E+08"; "True" and
//   "False"; texts and characters as they are.
// - standard number formats, a letter and an optional precision of up to two digits (upper or
//   lower case): D (integers; zero-padded), X (integers; hexadecimal, negative values as the two's
//   complement of their type), F and N (fixed, N with "," groups; 2 decimals by default), E (one
//   digit, 6 decimals by default, "E+004"), G (significant digits), P (percent, "12.50 %") and R
//   (float and double: the shortest text that reads back to the same value).
// Fixed-decimal formats round the 15 (float: 7) significant digits of the value half away from
// zero, so 2.25 with "F1" is "2.3" and 1.005 with "F2" is "1.01". Infinity and NaN are
// "Infinity", "-Infinity", "NaN". A zero never has a minus sign.

#include <string>
#include <string_view>

#include "framework/util/format_arg.h"
#include "framework/util/format_error.h"

namespace fw {

// Throws FormatError when `format` is not one of the formats above for the value's type (bool,
// text and character values ignore the format).
std::string ToText(const FormatArg& value, std::string_view format = {});

}  // namespace fw
