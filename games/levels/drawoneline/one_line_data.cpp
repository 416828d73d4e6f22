#include "games/levels/drawoneline/one_line_data.h"

#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

namespace games::drawoneline {
namespace {

// The shapes, each a figure to draw in one stroke, harder as they go (tools/drawoneline writes
// them and checks them against the parser and the stroke rules).
constexpr std::pair<std::int32_t, std::string_view> kRows[] = {
#include "games/levels/drawoneline/one_line_rows.inc"
};

}  // namespace

OneLineDataMap OneLineDataConfig::GetData() const {
    OneLineDataMap map;
    map.Reserve(std::size(kRows));
    for (const auto& [id, path] : kRows) map.Add(id, OneLineDataConfigClass(id, std::string(path)));
    return map;
}

std::size_t OneLineDataConfig::RowCount() { return std::size(kRows); }

OneLineDataMgr& OneLineDataMgr::Instance() {
    static OneLineDataMgr mgr;
    return mgr;
}

OneLineDataMgr::OneLineDataMgr() : _configs(OneLineDataConfig().GetData()) {}

const OneLineDataConfigClass& OneLineDataMgr::RowOf(std::int32_t level) const {
    const std::int64_t row = static_cast<std::int64_t>(level) - 1;
    if (row >= std::numeric_limits<std::int32_t>::min()) {
        if (const OneLineDataConfigClass* found = _configs.Find(static_cast<std::int32_t>(row))) return *found;
    }
    return _configs.Front().second;
}

const std::string& OneLineDataMgr::GetOneLineConfigData(std::int32_t level) const { return RowOf(level).pathData; }

std::int32_t OneLineDataMgr::GetRowId(std::int32_t level) const { return RowOf(level).id; }

}  // namespace games::drawoneline
