/*
 * Looks up an object's type name; the returned view points into the JSON value, so it must not
 * outlive that value.
 */
#include "framework/runtime/json_mapping.h"

namespace fw::json_detail {

std::string_view TypeNameMember(const JsonValue& object) {
    auto it = object.find(kJsonTypeMember);
    if (it == object.end()) return {};
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        throw JsonMappingError("the type name member is not a type name");
    }
    return it->get_ref<const std::string&>();
}

}  // namespace fw::json_detail
