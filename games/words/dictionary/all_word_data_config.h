#pragma once
// AllWordDataConfig: the word dictionary, the chunks of data/dictionary merged into one map of
// 38,384 words in chunk order. Keys view the chunks' constant texts, so no word is copied; the
// records are shared with the chunk tables, which are emptied once merged. A word present in two
// chunks makes the merge throw std::invalid_argument naming it (the shipped chunks hold none).
// Built at construction; main thread only.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/dictionary/chunk_table.h"

namespace games::dictionary {

class AllWordDataConfig {
public:
    using Record = std::shared_ptr<const data::AllWordDataConfigClass>;

    AllWordDataConfig();

    // Every chunk's new table in chunk order, chunk 0 first; built anew on every call.
    static std::vector<data::ChunkTable> GetCheckList();
    // Builds the merged map from a new chunk list, then empties the chunk tables, last first.
    void Init();

    // The merged map, built first when there is none.
    const data::ChunkTable& data();

    bool Check(std::string_view key) const;
    // True and the word's record when the map holds `key`; false and null otherwise.
    bool CheckAndGet(std::string_view key, Record& record) const;
    // The word's record, or null.
    Record Get(std::string_view key) const;

private:
    std::optional<data::ChunkTable> mdata;
};

}  // namespace games::dictionary
