/*
 * Writes one bundle record as a single line of text, with its dependencies appended in list order.
 */
#include "framework/resources/ab_unit.h"

#include <fmt/format.h>

namespace fw {

std::string ABUnit::ToString() const {
    std::string text = fmt::format("ABName:{}<{}>-<{}>-<{}B>", abName, md5, buildTime, fileSize);
    for (const std::string& depend : abDepends) text += fmt::format(" #:{}", depend);
    return text;
}

}  // namespace fw
