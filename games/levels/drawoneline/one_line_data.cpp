#include "games/levels/drawoneline/one_line_data.h"

#include <array>
#include <limits>
#include <string_view>
#include <utility>

namespace games::drawoneline {
namespace {

// Rows 8 and 164 are shapes of the full table; the others are starter shapes drawn to the same
// rules (row 3 closes a sub-path with Z, row 7 separates its numbers by spaces only).
constexpr std::array<std::pair<std::int32_t, std::string_view>, 11> kRows{{
        {0, "M60,380L250,380L250,190L60,190L60,380M60,380L155,285L250,190M250,380L155,285L60,190M60,190L155,60L250,190"},
        {1, "M40,100H160H280V300H160H40V100M160,100V300M40,100L160,300"},
        {2, "M155,85C198.64,89.41 233.28,109.41 258.92,145C276.92,185 276.92,225 258.92,265C233.28,300.59 198.64,320.59 155,325C111.36,320.59 76.72,300.59 51.08,265C33.08,225 33.08,185 51.08,145C76.72,109.41 111.36,89.41 155,85M155,85L258.92,265L51.08,265"},
        {3, "M155,30L270,160L200,160L200,390L110,390L110,160L40,160L155,30ZM155,30L110,160M155,30L200,160"},
        {4, "M70,40L240,40M70,40L70,200M240,40L240,200M70,200L240,200M70,200L70,360M240,200L240,360M70,360L240,360M70,200L240,360"},
        {5, "M30,80L155,205L30,330M280,80L155,205L280,330M30,80C70,50 120,45 155,60C190,45 240,50 280,80M30,330L155,350L280,330"},
        {6, "M40,90H155H270V205V320H155H40V205V90M155,90L270,205L155,320L40,205L155,90"},
        {7, "M30 120L100 300L170 120C190 170 220 250 240 300L300 120M30 300L100 300L240 300L300 300M30 120L30 300M300 120L300 300"},
        {8, "M125.8,365L8.05,71.12M236.55,298.55L246.61,226.12M303,188.8L8.12,71.05M302.86,188.9L246.68,226.02M246.56,226.02L8.1,71.07M236.36,298.57L163.18,308.6M162.98,308.5L8.07,71.1M162.98,308.73L125.86,364.9"},
        {9, "M20,390H155H290L220,260L155,130L90,260L20,390M90,260L155,390L220,260M155,130C170,100 140,70 155,40L230,85L155,130"},
        {164, "M107,205.98V109.02V108.98V9H8V206H106.98M107,206.02V303H204.99M107.01,109.02L204.99,302.98M107.01,109H205V205.98M205,206.02V302.98M205.02,206H303V403H205V303"},
}};

}  // namespace

OneLineDataMap OneLineDataConfig::GetData() const {
    OneLineDataMap map;
    map.Reserve(kRows.size());
    for (const auto& [id, path] : kRows) map.Add(id, OneLineDataConfigClass(id, std::string(path)));
    return map;
}

std::size_t OneLineDataConfig::RowCount() { return kRows.size(); }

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
