/*
 * Keeps one process-wide map from ui id to panel record, which registration fills and lookups
 * read.
 */
#include "framework/ui/ui_data_table.h"

#include "engine/core/log.h"
#include "framework/util/string_hash.h"

namespace fw {

std::unordered_map<std::int32_t, UIData>& UIDataTable::Map() {
    static std::unordered_map<std::int32_t, UIData> map;
    return map;
}

bool UIDataTable::AddPanelData(std::int32_t uiHashID, std::string uiName, std::optional<std::type_index> pType,
                               bool singleton, int cacheCount) {
    if (uiHashID == kNoPanelID) {
        engine::log::Error("Panel name \"{}\" has the id -1, which means no panel: not registered", uiName);
        return false;
    }
    // An id already present keeps its record and yields false. The id is passed twice, as the key
    // and as UIData's first argument.
    return Map().try_emplace(uiHashID, uiHashID, pType, std::move(uiName), singleton, cacheCount).second;
}

UIData* UIDataTable::Get(std::int32_t uiID) {
    auto it = Map().find(uiID);
    // Pointers to unordered_map elements survive rehashing, so later registrations do not
    // invalidate this one.
    return it == Map().end() ? nullptr : &it->second;
}

std::string UIDataTable::uiName(std::int32_t uiID) {
    const UIData* data = uiID == kNoPanelID ? nullptr : Get(uiID);
    return data ? data->name() : std::string();
}

std::int32_t UIDataTable::IdOf(std::string_view uiName) { return StringHash(uiName); }

}  // namespace fw
