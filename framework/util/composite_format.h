#pragma once
// Composite formatting of run-time format strings (localised texts carry them): "{index}",
// "{index,alignment}", "{index:format}", "{index,alignment:format}", with "{{" and "}}" for
// literal braces. A positive alignment pads on the left, a negative one on the right, counting
// UTF-16 units; the format is a number format of number_text.h.
//
// Throws FormatError for bad syntax (a lone "}" or "{", an unclosed item) and for an index past
// the arguments.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "framework/util/format_arg.h"
#include "framework/util/format_error.h"
#include "framework/util/number_text.h"

namespace fw {

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return FormatArgs(format, list);
}

}  // namespace fw
