/*
 * Builds a word table by adding one new shared record per word, in input order.
 */
#include "data/dictionary/chunk_table.h"

namespace data {

ChunkTable MakeChunkTable(std::span<const std::string_view> words) {
    ChunkTable table;
    for (std::string_view word : words) {
        table.Add(word, std::make_shared<const AllWordDataConfigClass>(word));
    }
    return table;
}

}  // namespace data
