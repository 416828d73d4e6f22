#pragma once
// Reading one open argument by position and type.

#include <any>
#include <cstddef>
#include <optional>

#include "framework/ui/view_event.h"

namespace fw {

// A copy of argument `i` when there is one and it holds a T; none otherwise.
template <class T>
std::optional<T> PanelArg(const PanelArgs& args, std::size_t i) {
    if (i >= args.size()) return std::nullopt;
    if (const T* v = std::any_cast<T>(&args[i])) return *v;
    return std::nullopt;
}

}  // namespace fw
