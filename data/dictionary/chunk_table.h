#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "data/dictionary/all_word_data_config_class.h"
#include "framework/util/insertion_ordered_map.h"

namespace data {

// One chunk of the word dictionary: word -> record, iterated in the order the words were added.
// Keys compare exactly (case-sensitive) and view constant program text, so no word is copied.
// The records are shared: a merge moves them on while the chunk table is emptied.
using ChunkTable = fw::InsertionOrderedMap<std::string_view, std::shared_ptr<const AllWordDataConfigClass>>;

// A new table of the words in their order, each with a new record. A word given twice throws
// std::invalid_argument naming it.
ChunkTable MakeChunkTable(std::span<const std::string_view> words);

}  // namespace data
