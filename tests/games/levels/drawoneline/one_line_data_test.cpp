// The draw-in-one-line table: rows in id order and the level to row rule.
#include <gtest/gtest.h>

#include "games/levels/drawoneline/one_line_data.h"

namespace games::drawoneline {
namespace {

TEST(DrawOneLineDataTest, LevelsMapToRowsAndMissingOnesToRowZero) {
    const OneLineDataMgr& mgr = OneLineDataMgr::Instance();
    const OneLineDataMap& rows = mgr.configs();
    EXPECT_EQ(rows.Front().first, 0);
    std::int32_t previous = -1;
    for (const auto& [id, row] : rows) {
        EXPECT_EQ(row.id, id);
        EXPECT_GT(id, previous);
        previous = id;
    }
    EXPECT_EQ(rows.Count(), OneLineDataConfig::RowCount());
    struct Case {
        std::int32_t level;
        std::int32_t row;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{10, 9}, Case{165, 164}, Case{263, 0}, Case{0, 0}, Case{-1, 0},
                         Case{INT32_MIN, 0}, Case{INT32_MAX, 0}, Case{12, 0}}) {
        EXPECT_EQ(&mgr.GetOneLineConfigData(c.level), &rows.At(c.row).pathData) << c.level;
    }
    EXPECT_EQ(OneLineDataConfig().GetData().Count(), rows.Count());  // a new map each call
}

}  // namespace
}  // namespace games::drawoneline
