#pragma once
// The draw-in-one-line shapes: a built-in table of rows, each one figure written as a path string
// (see svg_utility.h), and the service that hands a level its shape. Level n (from 1, as saved
// and shown) uses row n - 1; a level with no row shows row 0, level 1's shape.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/util/insertion_ordered_map.h"

namespace games::drawoneline {

struct OneLineDataConfigClass {
    OneLineDataConfigClass(std::int32_t id_, std::string pathData_) : id(id_), pathData(std::move(pathData_)) {}
    std::int32_t id;
    std::string pathData;
};

using OneLineDataMap = fw::InsertionOrderedMap<std::int32_t, OneLineDataConfigClass>;

class OneLineDataConfig {
public:
    // A new map of every row by id, in ascending id order.
    OneLineDataMap GetData() const;
    static std::size_t RowCount();
};

// The table, built once on first use and kept for the life of the process.
class OneLineDataMgr {
public:
    static OneLineDataMgr& Instance();

    // Row level - 1's path string, or row 0's when there is no such row (no message).
    const std::string& GetOneLineConfigData(std::int32_t level) const;
    // The id of the row whose shape level `level` shows.
    std::int32_t GetRowId(std::int32_t level) const;
    const OneLineDataMap& configs() const { return _configs; }

private:
    OneLineDataMgr();
    const OneLineDataConfigClass& RowOf(std::int32_t level) const;
    OneLineDataMap _configs;
};

}  // namespace games::drawoneline
