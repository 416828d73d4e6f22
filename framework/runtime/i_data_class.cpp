/*
 * Flattens only the top level of a JSON object: a nested array or object is printed whole, so
 * {"a":1,"b":[true]} gives [name=a,value=1][name=b,value=[true]], and a value that is not an
 * object gives empty text.
 */
#include "framework/runtime/i_data_class.h"

namespace fw {

std::string IDataClass::MembersText(const JsonValue& members) {
    std::string text;
    if (!members.is_object()) return text;
    for (auto it = members.begin(); it != members.end(); ++it) {
        const JsonValue& value = it.value();
        std::string valueText;
        if (value.is_string()) {
            valueText = value.get_ref<const std::string&>();
        } else if (value.is_boolean()) {
            valueText = value.get<bool>() ? "True" : "False";
        } else {
            valueText = value.dump();
        }
        text += "[name=" + it.key() + ",value=" + valueText + "]";
    }
    return text;
}

}  // namespace fw
