/*
 * Merges the chunk tables into one map at construction and answers word lookups from it. The const
 * lookups treat an absent map as holding no words, while data() builds it on demand.
 */
#include "games/words/dictionary/all_word_data_config.h"

#include "data/dictionary/chunks/all_word_data_chunks.h"

namespace games::dictionary {

AllWordDataConfig::AllWordDataConfig() { Init(); }

std::vector<data::ChunkTable> AllWordDataConfig::GetCheckList() {
    std::vector<data::ChunkTable> chunks;
    const auto builders = data::AllWordDataChunks();
    chunks.reserve(builders.size());
    for (data::ChunkBuilder build : builders) chunks.push_back(build());
    return chunks;
}

void AllWordDataConfig::Init() {
    // Replaces any earlier map, so a repeated Init does not meet its own keys as duplicates.
    mdata.emplace();
    std::vector<data::ChunkTable> chunks = GetCheckList();
    for (const data::ChunkTable& chunk : chunks) {
        for (const auto& [key, record] : chunk) mdata->Add(key, record);
    }
    // Runs only after the merge has taken its share of each record.
    for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk) chunk->Clear();
    chunks.clear();
}

const data::ChunkTable& AllWordDataConfig::data() {
    if (!mdata) Init();
    return *mdata;
}

bool AllWordDataConfig::Check(std::string_view key) const { return mdata && mdata->ContainsKey(key); }

bool AllWordDataConfig::CheckAndGet(std::string_view key, Record& record) const {
    // Overwrites the caller's record on a miss too, so no earlier result lingers.
    record = Get(key);
    return record != nullptr;
}

AllWordDataConfig::Record AllWordDataConfig::Get(std::string_view key) const {
    if (!mdata) return nullptr;
    const Record* found = mdata->Find(key);
    return found ? *found : nullptr;
}

}  // namespace games::dictionary
